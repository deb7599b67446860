// Race scripts: any text is refused with one short, printable message, or
// gives commands in time order (from the start, or from the last waitfor)
// within the longest script.
#include <cstdint>

#include "FuzzSupport.h"
#include "app/RaceScript.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    const auto script = RaceScript::Parse(fuzz::Text(data, size), &error);
    if (!script) {
        fuzz::Expect(!error.empty() && error.size() < 200, "an error is one short line");
        for (char c : error) fuzz::Expect(c >= 0x20 && c < 0x7F, "an error is printable");
        return 0;
    }
    fuzz::Expect(script->Length() >= 0.0f && script->Length() <= RaceScript::MAX_LENGTH_SECONDS, "a script has a bounded length");
    float last = 0.0f;
    for (const ScriptStep& step : script->Steps()) {
        fuzz::Expect(step.time >= last && step.time <= RaceScript::MAX_LENGTH_SECONDS, "commands are in time order");
        last = step.kind == ScriptStep::Kind::WaitFor ? 0.0f : step.time;
    }
    return 0;
}
