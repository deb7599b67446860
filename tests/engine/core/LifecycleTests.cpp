/*
 * Pins down the order in which the engine calls components and modules, and when objects come into
 * being and go. Probe components and a small module write their callbacks into one shared journal,
 * and the tests compare it with the expected sequence after running frames of chosen length. A
 * frame of zero length is used often: it runs starts, updates and deferred destruction without a
 * physics step. Further tests cover templates and their clones, lookups, transforms, scene
 * loading, the lifecycle counter and the engine's module list.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/BlockPool.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"

using namespace engine;

namespace {

// Records every callback as "name:Callback" into a shared journal.
class Probe : public ComponentOf<Probe> {
public:
    explicit Probe(std::vector<std::string>* journal, std::string label) : m_journal(journal), m_label(std::move(label)) {}
    void OnCreate() override { Note("Create"); }
    void OnEnable() override { Note("Enable"); }
    void OnDisable() override { Note("Disable"); }
    void OnStart() override { Note("Start"); }
    void OnPhysicsStep() override { Note("Physics"); }
    void OnUpdate() override { Note("Update"); }
    void OnLateUpdate() override { Note("LateUpdate"); }
    void OnDestroy() override { Note("Destroy"); }
    void Note(const char* what) { m_journal->push_back(m_label + ":" + what); }

private:
    // Not owned. Cloning a component copies this pointer, so a clone's probe writes to the same
    // journal as its template's.
    std::vector<std::string>* m_journal;
    std::string m_label;
};

// Physics-stepping module that logs where in the frame it runs.
class StepModule : public EngineModule {
public:
    explicit StepModule(std::vector<std::string>* journal) : m_journal(journal) {}
    // Called once for each fixed step, after the components' own physics callbacks, which makes
    // the order within a step visible.
    void StepPhysics(float) override { m_journal->push_back("World"); }
    void AdvanceTweens(float, float) override { m_journal->push_back("Tweens"); }
    void Render() override { m_journal->push_back("Render"); }

private:
    std::vector<std::string>* m_journal;
};

struct LifecycleTest : ::testing::Test {
    std::vector<std::string> journal;  // declared first: outlives the engine's last callbacks
    Engine engine;
};

}  // namespace

TEST_F(LifecycleTest, FrameRunsCallbacksInOrderWithPhysicsStepsFromScaledTime) {
    engine.AddModule<StepModule>(&journal);
    GameObject* a = GameObject::Create("A");
    a->AddComponent<Probe>(&journal, "a");
    // Adding to an active object creates and enables the component within the call; OnStart waits
    // for the next frame.
    EXPECT_EQ(journal, (std::vector<std::string>{"a:Create", "a:Enable"}));
    journal.clear();

    // 0.05 s of frame time holds two fixed steps of 0.02 s; the rest carries over.
    engine.RunFrame(0.05f);
    // Start comes once, ahead of the first step. Each step runs the components before the module,
    // and the update, tweens, late update and render follow once per frame.
    EXPECT_EQ(journal, (std::vector<std::string>{"a:Start", "a:Physics", "World", "a:Physics", "World", "a:Update",
                                                 "Tweens", "a:LateUpdate", "Render"}));
    journal.clear();
    engine.RunFrame(0.01f);  // 0.01 carried + 0.01: one step
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "a:Physics"), 1);

    journal.clear();
    Time::SetTimeScale(0.0f);
    // At normal speed 0.1 s would hold five steps. With a time scale of zero no step runs, but the
    // update still comes.
    engine.RunFrame(0.1f);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "a:Physics"), 0);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "a:Update"), 1);
}

TEST_F(LifecycleTest, FrameStepIsCappedAndPhysicsBacklogBounded) {
    GameObject::Create("A")->AddComponent<Probe>(&journal, "a");
    // Uncapped, 5 s would ask for 250 steps of 0.02 s. The frame time is cut to the maximum first,
    // and the number of steps has a bound of its own.
    engine.RunFrame(5.0f);
    EXPECT_FLOAT_EQ(Time::DeltaTime(), Time::MAXIMUM_DELTA_TIME);
    EXPECT_LE(std::count(journal.begin(), journal.end(), "a:Physics"), Engine::MAX_PHYSICS_STEPS);
}

TEST_F(LifecycleTest, ComponentAddedDuringUpdateStartsNextFrameBeforeItsFirstSteps) {
    struct Spawner : ComponentOf<Spawner> {
        std::vector<std::string>* journal = nullptr;
        bool done = false;
        void OnUpdate() override {
            // Spawns once, or the second frame would add another "b" to the journal.
            if (done) return;
            done = true;
            GameObject::Create("B")->AddComponent<Probe>(journal, "b");
        }
    };
    GameObject::Create("A")->AddComponent<Spawner>()->journal = &journal;
    engine.RunFrame(0.0f);
    // The new component was created and enabled inside the update, but gets neither its start nor
    // a late update in this frame.
    EXPECT_EQ(journal, (std::vector<std::string>{"b:Create", "b:Enable"}));
    journal.clear();
    // Long enough for one step, so the journal can show that Start comes before Physics.
    engine.RunFrame(0.02f);
    ASSERT_GE(journal.size(), 3u);
    EXPECT_EQ(journal[0], "b:Start");
    EXPECT_EQ(journal[1], "b:Physics");
}

TEST_F(LifecycleTest, InactiveObjectDefersCreationUntilFirstActivation) {
    GameObject* o = GameObject::Create("A");
    o->SetActive(false);
    // The object is inactive already, so even OnCreate is held back, and running frames does not
    // bring it.
    o->AddComponent<Probe>(&journal, "a");
    engine.RunFrames(2);
    EXPECT_TRUE(journal.empty());
    o->SetActive(true);
    // With no frame time there is no step, which is why "a:Physics" is missing from the list
    // below.
    engine.RunFrame(0.0f);
    o->SetActive(false);
    EXPECT_EQ(journal, (std::vector<std::string>{"a:Create", "a:Enable", "a:Start", "a:Update", "a:LateUpdate",
                                                 "a:Disable"}));
}

TEST_F(LifecycleTest, DisablingParentDisablesChildrenAndReenablingRestoresThem) {
    GameObject* parent = GameObject::Create("P");
    GameObject* child = GameObject::Create("C", parent);
    child->AddComponent<Probe>(&journal, "c");
    journal.clear();
    parent->SetActive(false);
    EXPECT_FALSE(child->ActiveInHierarchy());
    // The child keeps its own flag while the parent holds it inactive, and that flag is what
    // brings it back with the parent. It is enabled again but not created a second time.
    EXPECT_TRUE(child->ActiveSelf());
    parent->SetActive(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"c:Disable", "c:Enable"}));
}

TEST_F(LifecycleTest, TemplateClonesWithComponentsAndChildrenAndRemappedReferences) {
    struct Holder : ComponentOf<Holder> {
        Ref<GameObject> wheel;
        int setting = 0;
        // The copied reference still points at the template's wheel; Remap turns it to the wheel
        // of the same clone.
        void OnCloned(const CloneMap& map) override { map.Remap(wheel); }
    };
    GameObject* tpl = GameObject::CreateTemplate("Car");
    GameObject* wheel = GameObject::Create("Wheel", tpl);
    wheel->GetTransform().SetLocalPosition({1, 0, 2});
    tpl->AddComponent<Probe>(&journal, "car");
    Holder* h = tpl->AddComponent<Holder>();
    h->wheel = wheel;
    h->setting = 7;
    engine.RunFrames(1);
    EXPECT_TRUE(journal.empty()) << "templates get no callbacks";
    EXPECT_EQ(GameObject::Find("Car"), nullptr) << "templates are not in the scene";

    // The root is placed at z = 100 without rotation, so the wheel with local position (1, 0, 2)
    // ends up at (1, 0, 102).
    GameObject* clone = GameObject::Instantiate(*tpl, Vec3(0, 0, 100), Quat(1, 0, 0, 0));
    EXPECT_EQ(journal, (std::vector<std::string>{"car:Create", "car:Enable"}));
    Holder* ch = clone->GetComponent<Holder>();
    ASSERT_NE(ch, nullptr);
    EXPECT_EQ(ch->setting, 7);
    GameObject* clonedWheel = clone->FindChild("Wheel");
    ASSERT_NE(clonedWheel, nullptr);
    // Were the remapping left out, this would be the template's wheel, which is not in the scene.
    EXPECT_EQ(ch->wheel.Get(), clonedWheel);
    EXPECT_EQ(clonedWheel->GetTransform().Position(), Vec3(1, 0, 102));
    journal.clear();
    engine.RunFrame(0.0f);
    EXPECT_EQ(journal.front(), "car:Start");
}

TEST_F(LifecycleTest, DestructionIsDeferredToFrameEndAndEmptiesWeakReferences) {
    GameObject* parent = GameObject::Create("P");
    GameObject* child = GameObject::Create("C", parent);
    Probe* probe = child->AddComponent<Probe>(&journal, "c");
    // Weak references: they do not keep their targets alive, and they test false once the target
    // is gone.
    Ref<GameObject> parentRef(parent), childRef(child);
    Ref<Probe> probeRef(probe);
    // Lets the probe start now, so that its start is not mixed into the journal of the destroying
    // frame.
    engine.RunFrame(0.0f);
    journal.clear();

    struct Killer : ComponentOf<Killer> {
        Ref<GameObject> target;
        bool seenAfterDestroy = false;
        void OnUpdate() override {
            if (!target) return;
            GameObject::Destroy(target.Get());
            // Destroy only queues the object, so the reference is still valid straight after the
            // call.
            seenAfterDestroy = static_cast<bool>(target);
        }
    };
    Killer* k = GameObject::Create("K")->AddComponent<Killer>();
    k->target = parent;
    engine.RunFrame(0.0f);  // K starts and destroys P this frame
    EXPECT_TRUE(k->seenAfterDestroy) << "still exists until the end of the frame";
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(childRef) << "children go with their parent";
    EXPECT_FALSE(probeRef);
    // Disable comes directly before Destroy, and these are the last two entries of the frame.
    EXPECT_EQ(journal.back(), "c:Destroy");
    EXPECT_EQ(journal[journal.size() - 2], "c:Disable");
}

// A root queued with its own child, and an object a destroy callback takes
// down, each go once and in the same frame.
TEST_F(LifecycleTest, OverlappingAndChainedDestructionsEachEndOnce) {
    struct Chain : ComponentOf<Chain> {
        Ref<GameObject> next;
        void OnDestroy() override {
            // Runs while the engine is already working through its destruction queue, so it adds
            // to the queue being emptied.
            if (next) GameObject::Destroy(next.Get());
        }
    };
    GameObject* parent = GameObject::Create("P");
    GameObject* child = GameObject::Create("C", parent);
    child->AddComponent<Probe>(&journal, "c");
    GameObject* other = GameObject::Create("X");
    other->AddComponent<Probe>(&journal, "x");
    child->AddComponent<Chain>()->next = other;
    GameObject* kept = GameObject::Create("K");
    kept->AddComponent<Probe>(&journal, "k");
    Ref<GameObject> otherRef(other);
    engine.RunFrame(0.0f);
    journal.clear();

    const std::uint64_t lifecycle = engine.LifecycleCount();
    // C is queued twice and is also the child of P, and X is added by C's Chain component. That
    // gives four ways to be destroyed for three objects.
    GameObject::Destroy(child);
    GameObject::Destroy(parent);
    GameObject::Destroy(child);
    engine.RunFrame(0.0f);
    // Components are not counted apart from their object here, though C carries two.
    EXPECT_EQ(engine.LifecycleCount() - lifecycle, 3u) << "P, C and X, each counted once";
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "c:Destroy"), 1);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "x:Destroy"), 1);
    EXPECT_FALSE(otherRef) << "destroyed by a destroy callback, in the same frame";
    EXPECT_EQ(engine.ObjectCount(), 1u);
    journal.clear();
    // K has started in an earlier frame, so one step, one update and one late update are all that
    // is due.
    engine.RunFrame(Time::FIXED_DELTA_TIME);
    EXPECT_EQ(journal, (std::vector<std::string>{"k:Physics", "k:Update", "k:LateUpdate"}))
        << "the survivor keeps its place in every phase list";
}

// A component that instantiates a template as it is created: both clones are
// whole, with their references remapped into their own parts.
TEST_F(LifecycleTest, InstantiatingFromACreationCallbackClonesBothTemplatesWhole) {
    struct Holder : ComponentOf<Holder> {
        Ref<GameObject> part;
        // A plain pointer to a template. It is copied as it is and not remapped, so the clone
        // spawns from the same template.
        const GameObject* spawnFrom = nullptr;
        Ref<GameObject> spawned;
        void OnCloned(const CloneMap& map) override { map.Remap(part); }
        // Instantiates while the outer Instantiate is still under way, so the two clonings must
        // not mix up their maps.
        void OnCreate() override {
            if (spawnFrom) spawned = GameObject::Instantiate(*spawnFrom);
        }
    };
    GameObject* inner = GameObject::CreateTemplate("Inner");
    GameObject* innerTemplatePart = GameObject::Create("InnerPart", inner);
    // The part refers to itself, so in a clone the reference must lead to the cloned part and not
    // back to this one.
    innerTemplatePart->AddComponent<Holder>()->part = innerTemplatePart;
    innerTemplatePart->AddComponent<Probe>(&journal, "innerPart");
    GameObject* outer = GameObject::CreateTemplate("Outer");
    Holder* outerHolder = outer->AddComponent<Holder>();
    outerHolder->spawnFrom = inner;
    GameObject* outerPart = GameObject::Create("OuterPart", outer);
    outerPart->AddComponent<Probe>(&journal, "outerPart");
    outerHolder->part = outerPart;

    GameObject* clone = GameObject::Instantiate(*outer);
    Holder* h = clone->GetComponent<Holder>();
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->part.Get(), clone->FindChild("OuterPart"));
    ASSERT_TRUE(h->spawned);
    GameObject* innerPart = h->spawned->FindChild("InnerPart");
    ASSERT_NE(innerPart, nullptr);
    EXPECT_EQ(innerPart->GetComponent<Holder>()->part.Get(), innerPart);
    // The holder sits on the outer root, whose creation comes before that of its child. The inner
    // clone is made within it, so its lines stand ahead of those of "outerPart".
    EXPECT_EQ(journal, (std::vector<std::string>{"innerPart:Create", "innerPart:Enable", "outerPart:Create",
                                                 "outerPart:Enable"}))
        << "the inner clone is created whole, within the outer one's creation";
}

// The clone demand of a template is exactly the blocks its clones then take
// from the scene shelf, size class by size class; the clones give them back
// as they go, and asking for the same room again (the next race) makes none.
TEST_F(LifecycleTest, ClonesTakeExactlyTheBlocksTheirDemandReserved) {
    GameObject* tpl = GameObject::CreateTemplate("Car");
    tpl->AddComponent<Probe>(&journal, "car");
    GameObject* wheels = GameObject::Create("Wheels", tpl);
    // A nested level with components, and below it an object with none, so the demand has to count
    // whole trees of differing objects.
    for (const char* name : {"W1", "W2", "W3"}) GameObject::Create(name, wheels)->AddComponent<Probe>(&journal, name);
    GameObject::Create("Empty", tpl);
    constexpr std::size_t CLONES = 3;
    const auto freeBlocks = [] {
        std::vector<std::size_t> counts;
        // Size classes double from the smallest to the largest, so this gives one count for each
        // class.
        for (std::size_t size = BlockPool::SMALLEST; size <= BlockPool::LARGEST; size *= 2) {
            counts.push_back(BlockPool::FreeBlocks(size, BlockPool::SCENE));
        }
        return counts;
    };
    // Whatever earlier tests left on the shelf is taken first, so that the
    // free lists hold exactly the reserved blocks.
    std::vector<std::pair<void*, std::size_t>> taken;
    for (std::size_t size = BlockPool::SMALLEST; size <= BlockPool::LARGEST; size *= 2) {
        // Taking stops as soon as the list is empty, so no new block is made. The blocks are kept
        // with their sizes and go back to the shelf at the end.
        while (BlockPool::FreeBlocks(size, BlockPool::SCENE) > 0) {
            taken.emplace_back(BlockPool::Take(size, BlockPool::SCENE), size);
        }
    }
    BlockPool::Demand demand;
    // Adds up what CLONES copies of the whole tree will need, and EnsureFree then puts that many
    // blocks on the scene shelf.
    GameObject::AddCloneDemand(*tpl, CLONES, demand);
    BlockPool::EnsureFree(demand, BlockPool::SCENE);
    const std::vector<std::size_t> reserved = freeBlocks();
    std::vector<GameObject*> clones;
    for (std::size_t i = 0; i < CLONES; ++i) clones.push_back(GameObject::Instantiate(*tpl));
    // Anything left over in a class would mean the demand was too large there.
    EXPECT_EQ(freeBlocks(), std::vector<std::size_t>(reserved.size(), 0)) << "every reserved block taken, none more";
    for (GameObject* c : clones) GameObject::Destroy(c);
    engine.RunFrame(0.0f);
    // Finds a demand that was too small: blocks made beyond the reserve would also be given back,
    // and the counts would exceed it.
    EXPECT_EQ(freeBlocks(), reserved);
    // The demand is a level to reach and not an amount to add, so a second call with the same
    // demand changes nothing.
    BlockPool::EnsureFree(demand, BlockPool::SCENE);
    EXPECT_EQ(freeBlocks(), reserved) << "the room is there already";
    for (const auto& [block, size] : taken) BlockPool::Give(block, size, BlockPool::SCENE);
}

TEST_F(LifecycleTest, DelayedDestructionUsesScaledTime) {
    GameObject* o = GameObject::Create("O");
    Ref<GameObject> ref(o);
    GameObject::Destroy(o, 0.5f);
    // 0.45 s of the 0.5 s delay passes. The second at time scale zero does not count, and the last
    // 0.1 s brings the total to 0.55 s.
    engine.RunSeconds(0.45f);
    EXPECT_TRUE(ref);
    Time::SetTimeScale(0.0f);
    engine.RunSeconds(1.0f);
    EXPECT_TRUE(ref);
    Time::SetTimeScale(1.0f);
    engine.RunSeconds(0.1f);
    EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, DestroyingAComponentAloneKeepsItsObject) {
    GameObject* o = GameObject::Create("O");
    Probe* p = o->AddComponent<Probe>(&journal, "p");
    Ref<Probe> ref(p);
    GameObject::Destroy(p);
    // A destroyed component can no longer be looked up straight away; the list of components and
    // the weak reference are checked after the frame that removes it.
    EXPECT_EQ(o->GetComponent<Probe>(), nullptr);
    engine.RunFrame(0.0f);
    EXPECT_FALSE(ref);
    EXPECT_EQ(o->Components().size(), 0u);
    EXPECT_EQ(journal.back(), "p:Destroy");
}

TEST_F(LifecycleTest, FindsObjectsByNamePathTagAndComponentKind) {
    GameObject* road = GameObject::Create("Road");
    GameObject* wp = GameObject::Create("Waypoints", road);
    GameObject* up = GameObject::Create("Up", wp);
    up->SetTag("Marker");
    up->AddComponent<Probe>(&journal, "u");
    EXPECT_EQ(GameObject::Find("Road/Waypoints/Up"), up);
    EXPECT_EQ(road->FindChild("Waypoints/Up"), up);
    // Each part of the path has to match; a missing last part gives null and not the nearest
    // parent.
    EXPECT_EQ(road->FindChild("Waypoints/Down"), nullptr);
    // Takes a bare name and finds it below any level, where FindChild needs the path from this
    // object.
    EXPECT_EQ(road->FindDescendant("Up"), up);
    EXPECT_EQ(GameObject::FindWithTag("Marker"), up);
    EXPECT_EQ(road->GetComponentInChildren<Probe>(), up->GetComponent<Probe>());
    EXPECT_EQ(GameObject::FindObjectOfType<Probe>(), up->GetComponent<Probe>());
    // Makes "Up" inactive through its parent, although its own flag stays set.
    wp->SetActive(false);
    EXPECT_EQ(GameObject::Find("Up"), nullptr) << "Find sees active objects only";
    EXPECT_EQ(road->FindChild("Waypoints/Up"), up) << "child paths include inactive children";
}

TEST_F(LifecycleTest, TransformsConvertBetweenLocalAndWorld) {
    GameObject* parent = GameObject::Create("P");
    parent->GetTransform().SetPosition({10, 0, 0});
    parent->GetTransform().SetEulerAngles({0, 90, 0});  // +z turns towards +x
    GameObject* child = GameObject::Create("C", parent);
    // The parent's turn takes the local +z unit to +x, so the world position is 10 + 1 = 11 along
    // x and 0 along z. InverseTransformPoint has to undo this.
    child->GetTransform().SetLocalPosition({0, 0, 1});
    const Vec3 p = child->GetTransform().Position();
    EXPECT_NEAR(p.x, 11.0f, 1e-5f);
    EXPECT_NEAR(p.z, 0.0f, 1e-5f);
    const Vec3 back = parent->GetTransform().InverseTransformPoint(p);
    EXPECT_NEAR(back.z, 1.0f, 1e-5f);
    // Passing true keeps the world pose: the child stays at x = 11, and the 90 degrees it had from
    // its parent become its own.
    child->SetParent(nullptr, true);
    EXPECT_NEAR(child->GetTransform().Position().x, 11.0f, 1e-5f);
    EXPECT_NEAR(child->GetTransform().EulerAngles().y, 90.0f, 1e-3f);
}

TEST_F(LifecycleTest, SceneLoadKeepsSurvivorsAndActivatesAtFrameEnd) {
    int built = 0;
    SceneManager::Register("TestA", [&] {
        ++built;
        GameObject::Create("FromA");
    });
    GameObject* keeper = GameObject::Create("Keeper");
    keeper->SetSurvivesSceneLoad(true);
    GameObject::Create("Doomed");
    // Load only makes the request. The builder runs at the end of the next frame, which also
    // clears the old objects except those marked as survivors.
    ASSERT_TRUE(SceneManager::Load("TestA"));
    EXPECT_EQ(built, 0);
    engine.RunFrame(0.0f);
    EXPECT_EQ(built, 1);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "TestA");
    EXPECT_NE(GameObject::Find("Keeper"), nullptr);
    EXPECT_EQ(GameObject::Find("Doomed"), nullptr);
    EXPECT_NE(GameObject::Find("FromA"), nullptr);
    // A name that was not registered is refused at once.
    EXPECT_FALSE(SceneManager::Load("NoSuchScene"));
}

TEST_F(LifecycleTest, BackgroundLoadReportsProgressAndHoldsUntilActivationAllowed) {
    int steps = 0;
    // The last function is the loading step, called once a frame. It returns 0.25, 0.5, 0.75 and
    // 1.0 in turn.
    SceneManager::Register(
        "TestB", [] { GameObject::Create("FromB"); }, [&] { return ++steps / 4.0f; });
    auto load = SceneManager::LoadAsync("TestB");
    ASSERT_TRUE(load);
    load->SetAllowActivation(false);
    std::vector<float> progress;
    for (int i = 0; i < 6; ++i) {
        engine.RunFrame(0.0f);
        progress.push_back(load->Progress());
    }
    // Loading fills the first 0.9 of the progress: 0.25 * 0.9 = 0.225 after one frame, and 0.9
    // after the fourth. There it stays while activation is held back.
    EXPECT_FLOAT_EQ(progress[0], 0.225f);
    EXPECT_FLOAT_EQ(progress[3], 0.9f);
    EXPECT_FLOAT_EQ(progress[5], 0.9f);
    EXPECT_FALSE(load->IsDone());
    EXPECT_EQ(GameObject::Find("FromB"), nullptr);
    load->SetAllowActivation(true);
    // The last tenth is the activation: this frame builds the scene and marks the load as done.
    engine.RunFrame(0.0f);
    EXPECT_TRUE(load->IsDone());
    EXPECT_FLOAT_EQ(load->Progress(), 1.0f);
    EXPECT_NE(GameObject::Find("FromB"), nullptr);
}

// Benchmarks tell steady frames by this count: it moves when anything is
// created, started or destroyed, and only then.
TEST_F(LifecycleTest, LifecycleCountMovesOnlyWhenSomethingIsCreatedStartedOrDestroyed) {
    const std::uint64_t start = engine.LifecycleCount();
    GameObject* a = GameObject::Create("A");
    a->AddComponent<Probe>(&journal, "a");
    const std::uint64_t created = engine.LifecycleCount();
    EXPECT_EQ(created, start + 2);  // the object and its component
    engine.RunFrame(0.02f);
    const std::uint64_t started = engine.LifecycleCount();
    // The new component's start. The update and the step in the same frame add nothing.
    EXPECT_EQ(started, created + 1);
    a->SetActive(false);
    a->SetActive(true);
    engine.RunFrame(0.02f);
    EXPECT_EQ(engine.LifecycleCount(), started);  // toggled and stepped, nothing made or ended
    GameObject::Destroy(a);
    engine.RunFrame(0.02f);
    // The object and its component count as one end, though their creation counted as two.
    EXPECT_EQ(engine.LifecycleCount(), started + 1);
}

namespace {

class OtherModule : public EngineModule {};

// Looks itself up while it is being destroyed.
class SelfSeeker : public EngineModule {
public:
    explicit SelfSeeker(const Engine* engine, bool* foundItself) : m_engine(engine), m_found(foundItself) {}
    // Asks the engine while it is taking its modules down. The answer goes to a flag outside the
    // module, which can be read after both are gone.
    ~SelfSeeker() override { *m_found = m_engine->GetModule<SelfSeeker>() != nullptr; }

private:
    const Engine* m_engine;
    bool* m_found;
};

}  // namespace

// Lookups are remembered, so they must follow the list of modules: a module
// added later, an engine that goes, and a new engine made in its place.
TEST(Modules, LookupsFollowTheModulesOfTheEngineAsked) {
    // Starts as true, so the check below also fails if the destructor does not run.
    bool foundWhileDying = true;
    // Raw storage lets two engines live one after the other at the same address. Placement new
    // does not pair with a delete, so the destructors are called by hand.
    alignas(Engine) unsigned char place[sizeof(Engine)];
    auto* first = new (place) Engine();
    // Asks before the module exists, so that a remembered "not there" has to give way once it is
    // added.
    EXPECT_EQ(first->GetModule<OtherModule>(), nullptr);
    auto* other = first->AddModule<OtherModule>();
    EXPECT_EQ(first->GetModule<OtherModule>(), other);
    auto* seeker = first->AddModule<SelfSeeker>(first, &foundWhileDying);
    EXPECT_EQ(first->GetModule<OtherModule>(), other);
    EXPECT_EQ(first->GetModule<SelfSeeker>(), seeker);
    first->~Engine();
    EXPECT_FALSE(foundWhileDying);
    auto* second = new (place) Engine();  // the same address
    // An answer remembered by the engine's address alone would return a module of the first
    // engine, which is destroyed.
    EXPECT_EQ(second->GetModule<OtherModule>(), nullptr);
    EXPECT_EQ(second->GetModule<SelfSeeker>(), nullptr);
    second->~Engine();
}
