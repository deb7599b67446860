// Race scripts: any text is refused with one short, printable message, or
// gives commands in time order within the longest script.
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
    for (const auto& command : script->Pointer()) {
        fuzz::Expect(command.time >= last && command.time <= script->Length(), "commands are in time order");
        last = command.time;
    }
    return 0;
}
