/*
 * Shared constants that give senders and observers one spelling, since the dispatcher matches
 * names by exact text, case included.
 */
#pragma once
// Names of the dispatcher's events.
struct EventName {
    static constexpr const char* SHOW_OR_HIDE_WAIT = "showOrHideWait";
    static constexpr const char* NET_ERROR = "netError";
    static constexpr const char* NO_NET = "noNet";
    static constexpr const char* GAME_OVER = "gameOver";
    static constexpr const char* DIAMOND_CHANGED = "diamondChanged";
    static constexpr const char* CARD_CHANGED = "cardChanged";
    static constexpr const char* SHOW_CAR = "showCar";
};
