/*
 * Drives the frame and the lifetimes of scene objects and components. Registration puts a
 * component into m_live, the lists of the phases it implements and the pending starts; RunFrame
 * walks those lists between module calls, and destruction requests wait in queues for
 * ProcessDestruction. Callbacks may register or destroy while a list is being walked, so lists
 * grow at the back, destroyed entries turn null, and CompactLists drops the nulls afterwards.
 * These lists hold raw pointers: ownership lies in m_objects, m_templates and each object's own
 * component list, so an entry must be cleared before its owner lets go.
 */
#include "engine/core/Engine.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <cstdlib>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"

namespace engine {
namespace {

Engine* g_current = nullptr;
// Absorbs float rounding in the accumulator: 0.019995 s still counts as a full step of 0.02 s.
constexpr float STEP_EPSILON = 1e-5f;
// Bounds OnDestroy callbacks that keep requesting more destruction. What is still queued after the
// last round stays queued for the next frame.
constexpr int MAX_DESTRUCTION_ROUNDS = 32;

}  // namespace

Engine::Engine()
    : m_routines(std::make_unique<RoutineScheduler>()), m_scenes(std::make_unique<SceneManager>()) {
    // Engines nest like a stack: the destructor puts the previous one back, so they must be
    // destroyed in reverse order of creation.
    m_previous = g_current;
    g_current = this;
}

Engine::~Engine() {
    // Roots are enough, since CollectTree reaches the children from them.
    std::vector<GameObject*> roots;
    for (const auto& o : m_objects) {
        if (!o->Parent()) roots.push_back(o.get());
    }
    for (const auto& o : m_templates) {
        if (!o->Parent()) roots.push_back(o.get());
    }
    // Runs while modules, routines and g_current are still in place, because destruction stops
    // routines, notifies modules and calls OnDisable and OnDestroy.
    DestroyNow(std::move(roots), {});
    m_routines.reset();
    while (!m_modules.empty()) {
        // Changed before each pop, so that a GetModule answer cached earlier is not reused while
        // the list shrinks.
        m_modulesVersion = NextModulesVersion();
        m_modules.pop_back();
    }
    m_modulesVersion = NextModulesVersion();
    g_current = m_previous;
}

std::uint64_t Engine::NextModulesVersion() {
    // The first version handed out is 1, so it differs from the 0 an empty GetModule cache starts
    // with.
    static std::uint64_t last = 0;
    return ++last;
}

Engine& Engine::Current() {
    if (!g_current) {
        std::fprintf(stderr, "engine: no engine is running; create an engine::Engine before using scene objects\n");
        std::abort();
    }
    return *g_current;
}

bool Engine::HasCurrent() { return g_current != nullptr; }

void Engine::RunFrames(int count) {
    // A quit is looked at between frames, so the frame that asks for it still runs to its end.
    for (int i = 0; i < count && !m_quitRequested; ++i) RunFrame(HEADLESS_FRAME_TIME);
}

void Engine::RunSeconds(float seconds) {
    // Counted in double and int64: an int cast of the frame count would
    // overflow from about 35.8 million seconds on.
    const double frames = std::floor(static_cast<double>(seconds / HEADLESS_FRAME_TIME + 0.5f));
    // One second gives 60 + 0.5, floored to 60 frames. The negated test also catches NaN, for
    // which each comparison is false.
    if (!(frames > 0.0)) return;
    // As a double the int64 maximum rounds up to 2^63, so a count below it is sure to fit the
    // cast.
    const bool endless = frames >= static_cast<double>(std::numeric_limits<std::int64_t>::max());
    const std::int64_t count = endless ? std::numeric_limits<std::int64_t>::max() : static_cast<std::int64_t>(frames);
    for (std::int64_t i = 0; i < count && !m_quitRequested; ++i) RunFrame(HEADLESS_FRAME_TIME);
}

void Engine::RunFrame(float frameTime, float realDeltaTime) {
    const float unscaled = std::clamp(frameTime, 0.0f, Time::MAXIMUM_DELTA_TIME);
    m_time.unscaledDeltaTime = unscaled;
    m_time.realDeltaTime = std::max(realDeltaTime, 0.0f);
    m_time.deltaTime = unscaled * m_time.timeScale;
    m_time.time += m_time.deltaTime;
    m_time.unscaledTime += unscaled;
    m_time.frameCount++;

    m_scenes->ActivateReadyLoad();
    for (auto& m : m_modules) m->SampleInput();
    RunPendingStarts();
    RunPhysicsSteps();
    RunPendingStarts();
    RunUpdates();
    m_routines->ResumeWaiting(m_time.frameCount, m_time.time, m_time.unscaledTime);
    for (auto& m : m_modules) m->AdvanceTweens(m_time.deltaTime, m_time.unscaledDeltaTime);
    RunLateUpdates();
    for (auto& m : m_modules) m->Render();
    m_routines->ResumeEndOfFrame(m_time.frameCount);
    for (auto& m : m_modules) m->EndOfFrame();
    // Requested destruction waits until the frame's callbacks and rendering are over, so its
    // targets stay allocated for them. Objects go before the scene manager's end-of-frame work.
    ProcessDestruction();
    m_scenes->EndOfFrame();
}

// Starts in the order components became pending; those that cannot start
// yet (disabled, inactive, not created) keep their place after the ones
// created by the starts of this round. The scratch lists keep their capacity,
// so a frame with nothing to start allocates nothing.
void Engine::RunPendingStarts() {
    if (!m_startsDirty) return;
    m_startsDirty = false;  // set again by whatever the starts below change
    for (int round = 0; round < 16 && !m_pendingStart.empty(); ++round) {
        m_startScratch.clear();
        // Swapped out so that components registered by an OnStart land in m_pendingStart, not in
        // the list being walked.
        m_startScratch.swap(m_pendingStart);
        m_waitingScratch.clear();
        for (std::size_t i = 0; i < m_startScratch.size(); ++i) {
            Component* c = m_startScratch[i];
            if (!c) continue;
            if (!c->IsActiveAndEnabled() || !c->m_created) {
                m_waitingScratch.push_back(c);
                continue;
            }
            // Set before the call, so a rebuild of the phase lists from inside OnStart does not
            // queue the component again.
            c->m_started = true;
            ++m_lifecycleCount;
            c->OnStart();
        }
        // Read before the waiting ones are put back; otherwise a single disabled component would
        // keep the loop going for all 16 rounds.
        const bool createdMore = !m_pendingStart.empty();
        m_pendingStart.insert(m_pendingStart.end(), m_waitingScratch.begin(), m_waitingScratch.end());
        if (!createdMore) break;
    }
    m_startScratch.clear();
}

template <class Call>
void Engine::RunPhase(std::vector<Component*>& list, Call call) {
    // By index: callbacks may register components, which append to the list.
    for (std::size_t i = 0; i < list.size(); ++i) {
        Component* c = list[i];
        // Checked at the moment of the call, so a component disabled or deactivated by an earlier
        // callback of the same phase is skipped.
        if (c && c->m_started && c->IsActiveAndEnabled()) call(*c);
    }
}

void Engine::RunPhysicsSteps() {
    // Time left over carries to the next frame. At 1/60 s per frame and time scale 1, the first
    // frame gathers 0.0167 s and takes no step, the second reaches 0.0333 s, takes one and keeps
    // 0.0133 s; six frames make five steps.
    m_time.fixedAccumulator += m_time.deltaTime;
    int steps = 0;
    while (m_time.fixedAccumulator >= Time::FIXED_DELTA_TIME - STEP_EPSILON) {
        if (steps == MAX_PHYSICS_STEPS) {
            m_time.fixedAccumulator = 0.0f;  // drop the backlog instead of spiralling
            break;
        }
        // RunFrame has just run the starts for the first step; later steps need them for
        // components the step before created.
        if (steps > 0) RunPendingStarts();
        m_time.inPhysicsStep = true;
        RunPhase(m_physicsList, [](Component& c) { c.OnPhysicsStep(); });
        for (auto& m : m_modules) m->StepPhysics(Time::FIXED_DELTA_TIME);
        m_time.inPhysicsStep = false;
        m_time.fixedAccumulator -= Time::FIXED_DELTA_TIME;
        ++steps;
    }
    // A step taken within the epsilon leaves a tiny negative rest, such as 0.019995 - 0.02.
    if (m_time.fixedAccumulator < 0.0f) m_time.fixedAccumulator = 0.0f;
}

void Engine::RunUpdates() {
    RunPhase(m_updateList, [](Component& c) { c.OnUpdate(); });
}

void Engine::RunLateUpdates() {
    RunPhase(m_lateList, [](Component& c) { c.OnLateUpdate(); });
}

bool Engine::Runs(const Component& c) const { return m_presenting || !c.IsVisualOnly(); }

void Engine::AddToPhaseLists(Component* c) {
    // A component that does not run here gets no OnStart either, but it stays in m_live, from
    // which RebuildPhaseLists can bring it back.
    if (!Runs(*c)) return;
    if (c->m_phases & Component::PHASE_PHYSICS) m_physicsList.push_back(c);
    if (c->m_phases & Component::PHASE_UPDATE) m_updateList.push_back(c);
    if (c->m_phases & Component::PHASE_LATE_UPDATE) m_lateList.push_back(c);
    if (!c->m_started) {
        m_pendingStart.push_back(c);
        m_startsDirty = true;
    }
}

void Engine::RebuildPhaseLists() {
    m_physicsList.clear();
    m_updateList.clear();
    m_lateList.clear();
    m_pendingStart.clear();
    // m_live is in creation order, so the rebuilt lists are too. Components already started are
    // not queued for a second OnStart.
    for (Component* c : m_live) {
        if (c) AddToPhaseLists(c);
    }
}

void Engine::SetPresentation(bool presenting) {
    if (m_presenting == presenting) return;
    m_presenting = presenting;
    RebuildPhaseLists();
}

// Shifts the entries, so it must not run while RunPhase walks one of these lists by index.
// m_pendingStart is left out because destroyed components are erased from it directly.
void Engine::CompactLists() {
    std::erase(m_live, nullptr);
    std::erase(m_physicsList, nullptr);
    std::erase(m_updateList, nullptr);
    std::erase(m_lateList, nullptr);
}

std::size_t Engine::ComponentCount() const {
    // Nulls stay in m_live between a destruction and the next compaction, so its size would count
    // too many.
    return static_cast<std::size_t>(std::count_if(m_live.begin(), m_live.end(), [](Component* c) { return c; }));
}

void Engine::RegisterObject(std::shared_ptr<GameObject> object) {
    object->m_order = m_nextOrder++;
    ++m_lifecycleCount;
    // Templates stay unregistered, which keeps SetEnabled on their components from notifying the
    // engine.
    if (object->m_isTemplate) {
        m_templates.push_back(std::move(object));
    } else {
        object->m_registered = true;
        m_objects.push_back(std::move(object));
    }
}

void Engine::RegisterComponent(Component* component) {
    component->m_registered = true;
    component->m_order = m_nextOrder++;
    ++m_lifecycleCount;
    m_live.push_back(component);
    AddToPhaseLists(component);
}

void Engine::Activate(Component& c) {
    if (c.m_destroyRequested) return;
    m_startsDirty = true;
    GameObject& o = c.Object();
    if (!c.m_created) {
        // Set before the callback, so an activation triggered inside OnCreate does not run it
        // again. OnCreate does not depend on m_enabled; OnEnable below does.
        c.m_created = true;
        c.OnCreate();
    }
    // Tested after OnCreate, which may itself have disabled the component, deactivated the object
    // or requested destruction.
    if (c.m_enabled && !c.m_enableNotified && o.ActiveInHierarchy() && !c.m_destroyRequested) {
        c.m_enableNotified = true;
        c.OnEnable();
    }
}

void Engine::Deactivate(Component& c) {
    // The flag pairs the callbacks: OnDisable follows only an OnEnable that really ran.
    if (c.m_enableNotified) {
        c.m_enableNotified = false;
        c.OnDisable();
    }
    m_routines->StopAll(&c);
}

void Engine::NotifyActivation(GameObject& object, bool active) {
    // Snapshot: callbacks may add components, which activate themselves. One
    // reused list per nesting level, so toggling objects allocates nothing.
    if (m_activationLists.size() <= m_activationDepth) {
        m_activationLists.push_back(std::make_unique<std::vector<std::shared_ptr<Component>>>());
    }
    // The list sits behind a unique_ptr, so this reference survives a nested call growing
    // m_activationLists.
    std::vector<std::shared_ptr<Component>>& components = *m_activationLists[m_activationDepth];
    components.assign(object.m_components.begin(), object.m_components.end());
    ++m_activationDepth;
    for (auto& c : components) {
        if (active) {
            // A callback may have deactivated the object again; the components left must then not
            // be activated.
            if (!object.ActiveInHierarchy()) break;
            Activate(*c);
        } else {
            Deactivate(*c);
        }
    }
    --m_activationDepth;
    components.clear();
}

void Engine::NotifyEnabled(Component& component, bool enabled) {
    m_startsDirty = true;
    // Nothing to call yet: m_enabled is already stored, and Activate reads it when the object
    // becomes active.
    if (!component.Object().ActiveInHierarchy()) return;
    if (enabled) {
        Activate(component);
    } else if (component.m_enableNotified) {
        // Unlike Deactivate, disabling a single component leaves its routines running.
        component.m_enableNotified = false;
        component.OnDisable();
    }
}

void Engine::RequestDestroy(GameObject* object, float delay) {
    if (object->m_destroyRequested) return;
    if (delay > 0.0f) {
        // Due in scaled game time: a delay of 2 requested at time 5 falls due at the end of the
        // first frame whose time is at least 7. Until then the object is not marked as destroyed.
        m_delayed.push_back({Ref<GameObject>(object), m_time.time + delay});
        return;
    }
    // Marks the whole subtree at once, so a later request for one of its children returns early.
    MarkDestroyRequested(object);
    m_destroyQueue.push_back(object);
}

void Engine::RequestDestroy(Component* component) {
    if (component->m_destroyRequested) return;
    component->m_destroyRequested = true;
    m_componentDestroyQueue.push_back(component);
}

void Engine::ProcessDestruction() {
    for (auto& d : m_delayed) {
        if (d.object && d.time <= m_time.time) {
            // A zero delay goes to m_destroyQueue and never appends to m_delayed, so this loop's
            // iterators stay valid.
            RequestDestroy(d.object.Get(), 0.0f);
            d.object.Reset();
        }
    }
    std::erase_if(m_delayed, [](const DelayedDestroy& d) { return !d.object; });
    for (int round = 0; round < MAX_DESTRUCTION_ROUNDS; ++round) {
        if (m_destroyQueue.empty() && m_componentDestroyQueue.empty()) break;
        // The queues trade places with emptied buffers, so both keep their room.
        m_destroyRoots.clear();
        m_destroyRoots.swap(m_destroyQueue);
        m_destroyComponents.clear();
        m_destroyComponents.swap(m_componentDestroyQueue);
        // Requests made by callbacks in here fall into the emptied queues and are handled in the
        // next round.
        DestroyNow(m_destroyRoots, m_destroyComponents);
    }
    m_destroyRoots.clear();
    m_destroyComponents.clear();
    if (m_liveDirty) {
        CompactLists();
        m_liveDirty = false;
    }
}

void Engine::DestroySceneObjects() {
    std::vector<GameObject*> roots;
    for (const auto& o : m_objects) {
        // The flag is read on roots only; children share their root's fate.
        if (!o->Parent() && !o->m_survivesSceneLoad) roots.push_back(o.get());
    }
    for (const auto& o : m_templates) {
        if (!o->Parent() && !o->m_survivesSceneLoad) roots.push_back(o.get());
    }
    for (GameObject* o : roots) o->m_destroyRequested = true;
    DestroyNow(std::move(roots), {});
    // Objects queued for destruction before the load are gone with it.
    std::erase_if(m_destroyQueue, [this](GameObject* o) {
        // Compares addresses without following them, since a queued object may be gone by now.
        return std::none_of(m_objects.begin(), m_objects.end(), [o](const auto& p) { return p.get() == o; }) &&
               std::none_of(m_templates.begin(), m_templates.end(), [o](const auto& p) { return p.get() == o; });
    });
    if (m_liveDirty) {
        CompactLists();
        m_liveDirty = false;
    }
}

void Engine::MarkDestroyRequested(GameObject* root) {
    root->m_destroyRequested = true;
    for (GameObject* child : root->m_children) MarkDestroyRequested(child);
}

// Depth first, each object once (a root may lie inside another root's tree);
// `mark` tells the objects of this destruction from all others.
void Engine::CollectTree(GameObject* root, std::uint64_t mark, std::vector<GameObject*>& out) {
    if (root->m_destroyMark == mark) return;
    root->m_destroyMark = mark;
    // Parents come before their children, and the callbacks in DestroyNow follow this order.
    out.push_back(root);
    for (GameObject* child : root->m_children) CollectTree(child, mark, out);
}

std::vector<GameObject*>& Engine::DestroyListAt(std::size_t depth) {
    while (m_destroyLists.size() <= depth) m_destroyLists.push_back(std::make_unique<std::vector<GameObject*>>());
    return *m_destroyLists[depth];
}

// Destroy callbacks may destroy (or load a scene) in turn: each nesting level
// collects into its own reused list, and objects and components of this
// destruction are told by their marks rather than by sets, so destroying a
// traffic car asks the heap for nothing.
void Engine::DestroyNow(const std::vector<GameObject*>& roots, const std::vector<Component*>& components) {
    // Marks count up from 1, so the 0 a component starts with never matches.
    const std::uint64_t mark = ++m_destroyMarks;
    std::vector<GameObject*>& all = DestroyListAt(m_destroyDepth);
    all.clear();
    ++m_destroyDepth;
    // Restores the depth and empties the list on every way out, exceptions included.
    struct Leave {
        std::size_t& depth;
        std::vector<GameObject*>& list;
        ~Leave() {
            list.clear();
            --depth;
        }
    } leave{m_destroyDepth, all};
    for (GameObject* root : roots) CollectTree(root, mark, all);
    const auto seen = [mark](const GameObject* o) { return o->m_destroyMark == mark; };

    // Components destroyed on their own (their object lives on).
    for (Component* c : components) {
        // Its object is going too, so the passes over whole objects below take care of it;
        // handling it here as well would repeat the work.
        if (seen(&c->Object())) continue;
        Deactivate(*c);
        if (c->m_created) c->OnDestroy();
        for (auto& m : m_modules) m->OnComponentDestroyed(*c);
        // Entries become null instead of being erased, so positions hold for a phase walking the
        // list by index.
        std::replace(m_live.begin(), m_live.end(), c, static_cast<Component*>(nullptr));
        std::replace(m_physicsList.begin(), m_physicsList.end(), c, static_cast<Component*>(nullptr));
        std::replace(m_updateList.begin(), m_updateList.end(), c, static_cast<Component*>(nullptr));
        std::replace(m_lateList.begin(), m_lateList.end(), c, static_cast<Component*>(nullptr));
        std::erase(m_pendingStart, c);
        m_liveDirty = true;
        // Must come last: dropping this shared pointer may free the component.
        std::erase_if(c->Object().m_components, [c](const auto& p) { return p.get() == c; });
    }

    // Every collected object gets its OnDisable calls before the first OnDestroy below, so these
    // callbacks still find the whole group undestroyed.
    for (GameObject* o : all) {
        for (auto& c : o->m_components) {
            if (c->m_enableNotified) {
                c->m_enableNotified = false;
                c->OnDisable();
            }
        }
    }
    for (GameObject* o : all) {
        for (auto& c : o->m_components) {
            m_routines->StopAll(c.get());
            // m_destroyed keeps a nested destruction that reaches the same component from running
            // OnDestroy twice.
            if (c->m_created && !c->m_destroyed) {
                c->m_destroyed = true;
                c->OnDestroy();
            }
        }
    }
    bool anyDead = false;
    for (GameObject* o : all) {
        for (auto& c : o->m_components) {
            // Modules hear of it after the callbacks, while the memory is still held, so they can
            // drop what they keep for the component.
            for (auto& m : m_modules) m->OnComponentDestroyed(*c);
            c->m_destroyMark = mark;
            anyDead = true;
        }
        for (auto& m : m_modules) m->OnObjectDestroyed(*o);
    }
    if (anyDead) {
        // With the marks set, one pass per list clears all dead components, however many there
        // are.
        const auto dead = [mark](const Component* c) { return c && c->m_destroyMark == mark; };
        for (auto* list : {&m_live, &m_physicsList, &m_updateList, &m_lateList}) {
            for (Component*& c : *list) {
                if (dead(c)) c = nullptr;
            }
        }
        std::erase_if(m_pendingStart, dead);
        m_liveDirty = true;
    }
    for (GameObject* root : roots) {
        GameObject* parent = root->Parent();
        // A surviving parent would keep a dangling child pointer. A parent in the same destruction
        // needs no detaching.
        if (parent && !seen(parent)) std::erase(parent->m_children, root);
    }
    m_lifecycleCount += all.size();
    // Comes before the owners let go below, because seen reads the mark through the queued
    // pointers.
    std::erase_if(m_destroyQueue, seen);
    std::erase_if(m_objects, [&](const auto& p) { return seen(p.get()); });
    std::erase_if(m_templates, [&](const auto& p) { return seen(p.get()); });
}

}  // namespace engine
