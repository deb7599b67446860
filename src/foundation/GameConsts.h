#pragma once
// Constants shared across the game's subsystems.
#include <array>
#include <string_view>

struct GameConsts {
    static constexpr const char* TAG_PLAYER = "Player";
    static constexpr const char* TAG_NPC = "NpcCar";
    static constexpr const char* TAG_COP = "CopCar";
    static constexpr const char* TAG_FAKE_PLAYER = "FakePlayer";  // declared; nothing compares against it
    static constexpr const char* TAG_MOVABLE_PROP = "MovableProp";
    static constexpr const char* TAG_GROUND = "Ground";
    static constexpr const char* PLACEMENT_VIDEO_REWARD_DEFAULT = "videoReward";
    static constexpr const char* PLACEMENT_INTERSTITIAL_GAMEOVER = "gameOver";
    static constexpr float ROAD_LEFT_X = -2.0f;   // centre of the oncoming lane
    static constexpr float ROAD_RIGHT_X = 2.0f;   // centre of the own lane
    static constexpr int DEFAULT_CARD = 10;       // cards of a new profile
    static constexpr int GEM_AD_REWARD = 500;     // diamonds for the currency bar's advertisement
    static constexpr int CARD_AD_REWARD = 1;      // cards for the currency bar's advertisement

    // Shown at random on the level loading screen.
    static constexpr std::array<std::string_view, 9> LOADING_TIPS = {
        "Maintain an overtake streak for maximum payout",
        "Release the gas to return from opposite lane to safety",
        "Missions pay well - complete them to earn faster",
        "Tap to throttle and overtake aggressively",
        "Release throttle to return to safety",
        "Hard race? Try another car",
        "A fast car is not always a good choice",
        "Try different cars for different experience",
        "Pick a suitable car for different road conditions",
    };
};
