#pragma once
// Scenes are built by named builder functions registered at start-up
// ("MainMenu", "Main", "Track1" ...). Loading a scene destroys every object
// not marked to survive scene loads, then runs the builder.
//   Load:      the swap happens at the end of the calling frame.
//   LoadAsync: progress climbs from 0 to 0.9 while the scene's content is
//              prepared (its optional prepare function, called once per frame),
//              holds at 0.9 until activation is allowed, then the scenes swap
//              at the start of a frame and the load reports done.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class SceneLoad {
public:
    explicit SceneLoad(std::string name) : m_name(std::move(name)) {}
    const std::string& Name() const { return m_name; }
    float Progress() const { return m_progress; }
    bool IsDone() const { return m_done; }
    bool AllowActivation() const { return m_allowActivation; }
    void SetAllowActivation(bool allow) { m_allowActivation = allow; }

private:
    friend class SceneManager;
    std::string m_name;
    float m_progress = 0.0f;
    bool m_prepared = false;
    bool m_done = false;
    bool m_allowActivation = true;
};

class SceneManager {
public:
    using Build = std::function<void()>;
    // Returns the preparation's progress in [0, 1]; called once per frame until it reaches 1.
    using Prepare = std::function<float()>;

    static void Register(const std::string& name, Build build, Prepare prepare = nullptr);
    static bool IsRegistered(const std::string& name);
    static std::vector<std::string> RegisteredNames();

    // False (and one error line) for an unknown scene.
    static bool Load(const std::string& name);
    // Null (and one error line) for an unknown scene.
    static std::shared_ptr<SceneLoad> LoadAsync(const std::string& name);
    static const std::string& ActiveSceneName();

    // Engine side.
    void ActivateReadyLoad();  // start of the frame
    void EndOfFrame();         // pending load, background preparation
    // Replaces the scene now: destroys the old objects and runs the builder.
    void LoadNow(const std::string& name);

private:
    std::string m_active;
    std::string m_pending;
    std::shared_ptr<SceneLoad> m_async;
};

}  // namespace engine
