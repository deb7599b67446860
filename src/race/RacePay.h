#pragma once
// Where a race's diamonds came from, as the result panel breaks them down.
struct RacePay {
    int overtakes = 0;    // 5 for each overtake
    int streaks = 0;      // what a streak paid above the 5 of each overtake
    int closePasses = 0;
    int gems = 0;
};
