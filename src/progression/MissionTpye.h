#pragma once
// The kind of a mission: the `type` column of a mission config row, and what
// advances its progress.
enum class MissionTpye : int {
    WatchAD = 1,        // never counted; paid after a rewarded advertisement
    CompleteLevel = 2,  // +1 per won general or chase race
    Overtake = 3,       // +1 per scored overtake
    CollectGems = 4,    // + the diamonds of each won race
    NoDamage = 5,       // +1 per won race finished undamaged
    LowHealth = 6,      // +1 per won race finished with less than a fifth of the health
};
