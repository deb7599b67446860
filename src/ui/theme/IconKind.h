#pragma once
// The procedural icons of the game's look (see Icons).
enum class IconKind {
    Diamond,
    Card,
    Lock,
    Gear,
    Missions,
    Pause,
    Play,
    Restart,
    Home,
    Sound,
    Music,
    Vibration,
    Video,
    Speed,
    Handling,
    Armor,
    Close,
    Star,   // a level's stars
    Check,  // an objective met
    Count
};
