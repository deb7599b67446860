// Track files: any text is refused with a message or builds a road within
// the loader's bounds.
#include <cstdint>

#include "FuzzSupport.h"
#include "road/TrackLoader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static fuzz::World world;
    TrackData track;
    if (!TrackLoader::Parse(fuzz::Text(data, size), "fuzz.json", track)) return 0;
    fuzz::Expect(TrackLoader::TotalLength(track) <= TrackLoader::MAX_ROAD_LENGTH, "a checked road is within bounds");
    engine::Engine engine;  // the road's objects go with it
    fuzz::Expect(TrackLoader::Build(track, false) != nullptr, "a checked track builds");
    return 0;
}
