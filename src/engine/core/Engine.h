#pragma once
// The runtime: owns the scene objects, runs the frame loop, keeps time,
// routines, scenes and the engine modules. One engine is current at a time
// (tests make a fresh one per case); game code reaches it through the static
// helpers of GameObject, Time, SceneManager and friends.
//
// The frame (RunFrame):
//   0. a background scene load allowed to activate swaps in
//   1. modules sample input
//   2. OnStart of components not started yet
//   3. physics steps: scaled time is consumed in fixed steps of 0.02 s (at
//      most MAX_PHYSICS_STEPS per frame); each step runs every OnPhysicsStep
//      in creation order, then the modules' StepPhysics (world + contacts)
//   4. OnStart again for components created since, then every OnUpdate
//   5. routines resume
//   6. tweens advance
//   7. every OnLateUpdate
//   8. modules render, then routines waiting for the end of the frame
//   9. deferred destruction, then a pending scene load
//
// Each per-step phase walks its own list: the components whose type
// implements it, in creation order, kept as components register and are
// destroyed. Start callbacks are only looked for again when something that
// can make a waiting component startable happened (a component registered,
// enabled, or an object's activity changed).
#include <cstdint>
#include <memory>
#include <ranges>
#include <vector>

#include "engine/core/EngineModule.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"

namespace engine {

class GameObject;
class Component;
class SceneManager;

class Engine {
public:
    static constexpr int MAX_PHYSICS_STEPS = 8;
    static constexpr float HEADLESS_FRAME_TIME = 1.0f / 60.0f;

    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Current();
    static bool HasCurrent();

    // One frame with `realDeltaTime` seconds of real time elapsed.
    void RunFrame(float realDeltaTime) { RunFrame(realDeltaTime, realDeltaTime); }
    // One frame of `frameTime` seconds of game time, shown `realDeltaTime`
    // seconds after the previous one (Time::RealDeltaTime): a run that steps
    // fixed frames whatever the clock says.
    void RunFrame(float frameTime, float realDeltaTime);
    // Headless: frames of HEADLESS_FRAME_TIME each.
    void RunFrames(int count);
    // As many frames as fit in `seconds` (rounded); none for NaN or a
    // negative time, frames until a quit for an infinite one.
    void RunSeconds(float seconds);
    // Ends the run after this frame. A non-zero `exitStatus` says the run
    // failed; the first one asked for is kept.
    void RequestQuit(int exitStatus = 0) {
        m_quitRequested = true;
        if (m_exitStatus == 0) m_exitStatus = exitStatus;
    }

    // Whether anything is presented (drawn or heard). Without presentation
    // (headless runs) visual-only components get no callbacks at all. Set it
    // before the scene is built; changing it later re-sorts the lists.
    void SetPresentation(bool presenting);
    bool Presenting() const { return m_presenting; }
    bool QuitRequested() const { return m_quitRequested; }
    int ExitStatus() const { return m_exitStatus; }

    TimeState& GetTimeState() { return m_time; }
    RoutineScheduler& Routines() { return *m_routines; }
    SceneManager& Scenes() { return *m_scenes; }

    template <class T, class... Args>
    T* AddModule(Args&&... args) {
        auto module = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = module.get();
        m_modules.push_back(std::move(module));
        m_modulesVersion = NextModulesVersion();
        return raw;
    }
    // Asked for many times a frame (the screen size, the input state): the
    // answer is kept per module type for as long as the list of modules is
    // the same. Versions are unique across engines, so an engine made at a
    // dead one's address never sees the dead one's modules.
    template <class T>
    T* GetModule() const {
        struct Lookup {
            std::uint64_t version = 0;
            T* module = nullptr;
        };
        static Lookup cache;
        if (cache.version != m_modulesVersion) {
            cache.module = nullptr;
            for (const auto& m : m_modules) {
                if (T* t = dynamic_cast<T*>(m.get())) {
                    cache.module = t;
                    break;
                }
            }
            cache.version = m_modulesVersion;
        }
        return cache.module;
    }

    // Live scene objects in creation order (templates excluded).
    auto SceneObjects() const {
        // The view type rather than std::views::transform, which not every
        // standard library we build with has yet.
        return std::ranges::transform_view(std::ranges::ref_view(m_objects),
                                           [](const std::shared_ptr<GameObject>& p) { return p.get(); });
    }
    std::size_t ObjectCount() const { return m_objects.size(); }
    std::size_t TemplateCount() const { return m_templates.size(); }
    std::size_t ComponentCount() const;
    // Objects and components registered, components started and objects
    // destroyed since the engine began: a frame that leaves it unchanged
    // created, started and ended nothing (benchmarks tell steady frames so).
    std::uint64_t LifecycleCount() const { return m_lifecycleCount; }

    // Destroys every object and template not marked to survive scene loads, at once.
    void DestroySceneObjects();

    // Used by GameObject and Component.
    void RegisterObject(std::shared_ptr<GameObject> object);
    void RegisterComponent(Component* component);
    void RequestDestroy(GameObject* object, float delay);
    void RequestDestroy(Component* component);
    void NotifyActivation(GameObject& root, bool active);
    void NotifyEnabled(Component& component, bool enabled);
    // An object's activity in the hierarchy changed: waiting starts may run.
    void NotifyHierarchyChanged() { m_startsDirty = true; }

private:
    static std::uint64_t NextModulesVersion();
    void RunPendingStarts();
    void RunPhysicsSteps();
    void RunUpdates();
    void RunLateUpdates();
    void ProcessDestruction();
    void DestroyNow(const std::vector<GameObject*>& roots, const std::vector<Component*>& components);
    static void MarkDestroyRequested(GameObject* root);
    static void CollectTree(GameObject* root, std::uint64_t mark, std::vector<GameObject*>& out);
    std::vector<GameObject*>& DestroyListAt(std::size_t depth);
    void ReleaseObject(GameObject* object);
    void Activate(Component& c);
    void Deactivate(Component& c);
    bool Runs(const Component& c) const;
    void AddToPhaseLists(Component* c);
    void RebuildPhaseLists();
    void CompactLists();
    template <class Call>
    void RunPhase(std::vector<Component*>& list, Call call);

    struct DelayedDestroy {
        Ref<GameObject> object;
        float time;
    };

    TimeState m_time;
    std::unique_ptr<RoutineScheduler> m_routines;
    std::unique_ptr<SceneManager> m_scenes;
    std::vector<std::unique_ptr<EngineModule>> m_modules;
    std::uint64_t m_modulesVersion = NextModulesVersion();  // changes with m_modules
    std::vector<std::shared_ptr<GameObject>> m_objects;
    std::vector<std::shared_ptr<GameObject>> m_templates;
    std::vector<Component*> m_live;  // creation order; null where destroyed
    std::vector<Component*> m_physicsList;  // phase lists: creation order; null where destroyed
    std::vector<Component*> m_updateList;
    std::vector<Component*> m_lateList;
    std::vector<Component*> m_pendingStart;
    std::vector<Component*> m_startScratch;
    std::vector<Component*> m_waitingScratch;
    std::vector<std::unique_ptr<std::vector<std::shared_ptr<Component>>>> m_activationLists;
    std::size_t m_activationDepth = 0;
    std::vector<GameObject*> m_destroyQueue;
    std::vector<Component*> m_componentDestroyQueue;
    std::vector<GameObject*> m_destroyRoots;  // the queues' contents while they are destroyed
    std::vector<Component*> m_destroyComponents;
    std::vector<std::unique_ptr<std::vector<GameObject*>>> m_destroyLists;  // one per nesting level
    std::size_t m_destroyDepth = 0;
    std::uint64_t m_destroyMarks = 0;  // the last destruction's mark
    std::vector<DelayedDestroy> m_delayed;
    std::uint64_t m_nextOrder = 1;
    std::uint64_t m_lifecycleCount = 0;
    bool m_quitRequested = false;
    int m_exitStatus = 0;
    bool m_liveDirty = false;
    bool m_startsDirty = false;
    bool m_presenting = true;
    Engine* m_previous = nullptr;
};

}  // namespace engine
