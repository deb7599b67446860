#pragma once
// Short vibrations. On desktop a request rumbles every open game controller
// and otherwise does nothing; on every platform it is counted and written to
// the --events file as a "vibrate" event, so runs and tests can check the
// feedback the game gave.
#include <cstdint>

namespace engine {

class Haptics {
public:
    // The game's one vibration: short and medium strength.
    static constexpr int DEFAULT_DURATION_MS = 50;
    static constexpr std::uint16_t DEFAULT_STRENGTH = 0xA000;  // of 0xFFFF, both motors

    static void Vibrate();
    // Requests since the start of the process or the last ResetCount().
    static std::int64_t Count();
    static void ResetCount();
};

}  // namespace engine
