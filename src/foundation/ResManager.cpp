/*
 * Turns a resource path and a wanted type into a shared asset and remembers the answer, even a
 * null one, so repeat requests read no file while the entry stays cached. Load is the way in: it
 * looks in the map, calls LoadAsset on a miss and appends the path to a list kept in load order.
 * ClearUp evicts from the front of that list, so age since loading decides what goes, not how
 * recently an entry was used.
 */
#include "foundation/ResManager.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "engine/audio/AudioClip.h"
#include "engine/core/Resources.h"
#include "engine/ui/UIPicture.h"

#ifndef KESTROVA_PICTURE_DIR
#define KESTROVA_PICTURE_DIR "pictures"
#endif

namespace {

// Resource folders map onto content folders: "Audio/x" is content/sounds/x.
std::string ContentPathOf(const std::string& path) {
    const std::string audio = "Audio/";
    // Searching backwards from position 0 can match only at the very start, so "Audio/impact3"
    // becomes "sounds/impact3" while "x/Audio/y" is left as it is.
    if (path.rfind(audio, 0) == 0) return engine::Resources::Path("sounds/" + path.substr(audio.size()));
    return engine::Resources::Path(path);
}

}  // namespace

std::string ResManager::PictureFolder() {
    if (const char* env = std::getenv("KESTROVA_PICTURES"); env && *env) return env;
    return KESTROVA_PICTURE_DIR;
}

std::shared_ptr<const void> ResManager::LoadAsset(const std::string& path, std::type_index kind) {
    if (kind == typeid(engine::AudioClip)) return engine::AudioClip::Load(ContentPathOf(path));
    if (kind == typeid(engine::UIPicture)) {
        std::error_code error;
        const auto file = std::filesystem::absolute(PictureFolder() + "/" + path + ".png", error);
        if (error || !std::filesystem::exists(file, error)) return nullptr;  // not generated: no picture
        return engine::UIPicture::Load(file.string());
    }
    return nullptr;
}

const ResManager::ResourceEntry* ResManager::Load(const std::string& path, std::type_index kind) {
    if (path.empty()) return nullptr;
    auto it = m_loadedResourceDict.find(path);
    if (it != m_loadedResourceDict.end()) {
        // The trim runs on hits, not on misses, so a run of new paths can take the list past
        // CAPACITY until a cached path is asked for again.
        ClearUp();
        it = m_loadedResourceDict.find(path);  // the trim may have evicted it
        return it == m_loadedResourceDict.end() ? nullptr : &it->second;
    }
    ResourceEntry entry{LoadAsset(path, kind), path, kind};
    m_listName.push_back(path);
    // Map nodes do not move, so the returned pointer survives later insertions and ends only when
    // this entry is erased.
    return &(m_loadedResourceDict[path] = std::move(entry));
}

void ResManager::UnLoadResource(const std::string& path) {
    if (m_loadedResourceDict.erase(path) == 0) return;
    std::erase(m_listName, path);
}

void ResManager::ClearUp() {
    // Names forgotten by UnLoadAll still count and are dropped as they come up,
    // so the loop always ends.
    while (m_listName.size() > CAPACITY) {
        // This has to be a copy, because erasing the front of the list destroys the string that
        // the map lookup still needs.
        const std::string oldest = m_listName.front();
        m_listName.erase(m_listName.begin());
        m_loadedResourceDict.erase(oldest);
    }
}

void ResManager::UnLoadAll() { m_loadedResourceDict.clear(); }
