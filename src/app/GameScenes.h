#pragma once
// Registers every scene the executable can start.
class GameScenes {
public:
    static void RegisterAll();
};
