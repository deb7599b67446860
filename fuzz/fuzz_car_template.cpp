// Car template files: any text is refused with a message or builds a car
// template from the shipped models and sounds.
#include <cstdint>

#include "FuzzSupport.h"
#include "vehicles/CarTemplateLoader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static fuzz::World world;
    engine::Engine engine;  // the template's objects go with it
    CarTemplateLoader::FromText(fuzz::Text(data, size), "fuzz.json");
    return 0;
}
