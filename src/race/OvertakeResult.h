#pragma once
// The kind of an overtake event of the race controller.
enum class OvertakeResult {
    Success = 0,  // an overtake was scored; the value is the diamonds it paid
    Timeout = 1,  // the streak ran out; value 0
    Broken = 2,   // the streak was broken by hitting an oncoming car; value 0
};

inline const char* OvertakeResultName(OvertakeResult r) {
    switch (r) {
        case OvertakeResult::Success: return "Success";
        case OvertakeResult::Timeout: return "Timeout";
        case OvertakeResult::Broken: return "Broken";
    }
    return "";
}
