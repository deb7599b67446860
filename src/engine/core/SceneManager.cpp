/*
 * Keeps a table of scene builders by name and swaps scenes at fixed points of the frame. Load and
 * LoadAsync only note a request on the engine's SceneManager; EndOfFrame carries out a plain load
 * and advances the preparation of a background one, and ActivateReadyLoad swaps in the prepared
 * scene. Both paths end in LoadNow.
 */
#include "engine/core/SceneManager.h"

#include <algorithm>
#include <map>

#include "engine/core/Engine.h"
#include "engine/core/EventLog.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

struct Builder {
    SceneManager::Build build;
    SceneManager::Prepare prepare;
};

std::map<std::string, Builder>& Registry() {
    // Built on first use, so Register also works from static initialisers that run before this
    // file's own.
    static std::map<std::string, Builder> registry;
    return registry;
}

const Builder* FindBuilder(const std::string& name) {
    auto it = Registry().find(name);
    return it == Registry().end() ? nullptr : &it->second;
}

}  // namespace

void SceneManager::Register(const std::string& name, Build build, Prepare prepare) {
    Registry()[name] = Builder{std::move(build), std::move(prepare)};
}

bool SceneManager::IsRegistered(const std::string& name) { return FindBuilder(name) != nullptr; }

std::vector<std::string> SceneManager::RegisteredNames() {
    std::vector<std::string> names;
    for (const auto& [name, builder] : Registry()) names.push_back(name);
    return names;
}

bool SceneManager::Load(const std::string& name) {
    if (!IsRegistered(name)) {
        Log::Error(Str("no scene named \"", name, "\""));
        return false;
    }
    // One slot only: a second Load in the same frame replaces the first.
    Engine::Current().Scenes().m_pending = name;
    return true;
}

std::shared_ptr<SceneLoad> SceneManager::LoadAsync(const std::string& name) {
    if (!IsRegistered(name)) {
        Log::Error(Str("no scene named \"", name, "\""));
        return nullptr;
    }
    auto load = std::make_shared<SceneLoad>(name);
    // The newest request takes the slot; the handle of an unfinished earlier one then makes no
    // more progress.
    Engine::Current().Scenes().m_async = load;
    return load;
}

const std::string& SceneManager::ActiveSceneName() { return Engine::Current().Scenes().m_active; }

void SceneManager::ActivateReadyLoad() {
    if (!m_async || !m_async->m_prepared || !m_async->m_allowActivation) return;
    // The slot is emptied before the builder runs, so a LoadAsync made by the builder is kept. The
    // local pointer keeps m_name alive during LoadNow.
    std::shared_ptr<SceneLoad> load = std::move(m_async);
    m_async.reset();
    LoadNow(load->m_name);
    load->m_progress = 1.0f;
    load->m_done = true;
}

void SceneManager::EndOfFrame() {
    if (!m_pending.empty()) {
        std::string name = std::move(m_pending);
        // Cleared before the load, so a Load called by the builder waits for the end of the next
        // frame.
        m_pending.clear();
        LoadNow(name);
    }
    if (m_async && !m_async->m_prepared) {
        const Builder* b = FindBuilder(m_async->m_name);
        float p = (b && b->prepare) ? std::clamp(b->prepare(), 0.0f, 1.0f) : 1.0f;
        // Progress never falls, even if prepare reports less than before. A prepare value of 0.5
        // shows as 0.45; a scene without prepare reaches 0.9 at once.
        m_async->m_progress = std::max(m_async->m_progress, 0.9f * p);
        m_async->m_prepared = p >= 1.0f;
    }
}

void SceneManager::LoadNow(const std::string& name) {
    const Builder* b = FindBuilder(name);
    if (!b) {
        Log::Error(Str("no scene named \"", name, "\""));
        return;
    }
    // An unknown name has returned by now with the old scene intact. The old objects go before the
    // builder runs, and m_active is set first so the builder already sees the new name.
    Engine::Current().DestroySceneObjects();
    m_active = name;
    EventLog::Write(EventLine("scene").Str("name", name));
    if (b->build) b->build();
}

}  // namespace engine
