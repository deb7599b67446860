#include "engine/store/StoreSync.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

// The page's profile-store.js defines the handler; a page without it (Node)
// keeps the store in memory.
EM_JS(void, kestrova_profile_committed, (), {
    if (Module.kestrovaProfileCommitted) Module.kestrovaProfileCommitted();
});
#endif

namespace engine::StoreSync {

void Committed() {
#ifdef __EMSCRIPTEN__
    kestrova_profile_committed();
#endif
}

}  // namespace engine::StoreSync
