#pragma once
// A small cache of loaded resources keyed by resource path ("Audio/impact3").
// A missing resource is cached as none and not looked up again. The cache
// trims its oldest paths down to CAPACITY on a cache hit.
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "foundation/Singleton.h"

namespace engine {
class AudioClip;
struct UIPicture;
}

class ResManager : public Singleton<ResManager> {
public:
    static constexpr std::size_t CAPACITY = 50;

    struct ResourceEntry {
        std::shared_ptr<const void> Asset;  // none when the path had no such asset
        std::string AssetName;
        std::type_index kind = typeid(void);
    };

    // The asset of kind T at `path`, or none. Kinds: engine::AudioClip
    // ("Audio/" + name, from content/sounds) and engine::UIPicture (PNG
    // pictures the build renders from the game's models, such as
    // "LevelImgs/levelImg3" and "CarImgs/carImg2", from PictureFolder()).
    template <class T>
    std::shared_ptr<const T> LoadResource(const std::string& path) {
        const ResourceEntry* e = Load(path, typeid(T));
        if (!e || e->kind != typeid(T)) return nullptr;
        return std::static_pointer_cast<const T>(e->Asset);
    }
    void UnLoadResource(const std::string& path);
    void ClearUp();
    void UnLoadAll();

    // Where the generated pictures are kept: $KESTROVA_PICTURES if set, else
    // the build's picture folder.
    static std::string PictureFolder();

    std::size_t CachedCount() const { return m_loadedResourceDict.size(); }
    const std::vector<std::string>& CachedNames() const { return m_listName; }

private:
    const ResourceEntry* Load(const std::string& path, std::type_index kind);
    static std::shared_ptr<const void> LoadAsset(const std::string& path, std::type_index kind);

    std::map<std::string, ResourceEntry> m_loadedResourceDict;
    std::vector<std::string> m_listName;
};
