#pragma once
// Shared set-up of the fuzz targets: an engine (scene objects for the
// singletons and templates), an in-memory profile store, silent logging, and
// a check that stops the run with a message when an invariant fails.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/store/KeyValueStore.h"

namespace fuzz {

struct World {
    engine::Engine engine;
    World() {
        engine::Log::SetConsole(false);
        engine::KeyValueStore::SetCurrent(engine::KeyValueStore::OpenInMemory());
    }
};

inline std::string Text(const std::uint8_t* data, std::size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

// A broken invariant is a finding: abort, so that libFuzzer keeps the input.
inline void Expect(bool condition, std::string_view what) {
    if (condition) return;
    std::fprintf(stderr, "fuzz: invariant broken: %.*s\n", static_cast<int>(what.size()), what.data());
    std::abort();
}

}  // namespace fuzz
