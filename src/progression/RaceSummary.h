#pragma once
// What a race did, as its objectives read it: counted by the race as it
// runs, complete at the finish.
struct RaceSummary {
    bool won = false;
    int overtakes = 0;
    int closePasses = 0;
    int bestStreak = 0;     // the longest run of overtakes without a time-out or a break
    float seconds = 0.0f;   // game time from the start
    float health = 1.0f;    // the player car's health share, 0 to 1
    int gems = 0;           // gems collected
    int gemsTotal = 0;      // gems the road carried
};
