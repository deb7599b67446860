#pragma once
// The kind of a level: the `type` column of a level row.
enum class LevelType : int {
    General = 1,  // an ordinary race
    Chase = 2,    // a police car chases the player
    Bonus = 3,    // gems on the road, no traffic
};
