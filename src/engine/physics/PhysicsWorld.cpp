/*
 * Keeps rigid bodies, colliders and wheels in slot tables and mirrors them into a Bullet world
 * that does the collision and contact solving. The public calls look up a handle, check their
 * input, change a record and pass the change on to the library objects the record owns. A step
 * applies drag, solves the wheels by ray and velocity, lets the library advance, then turns its
 * manifolds into begin, end and trigger events. Records speak of a body's origin while the library
 * speaks of its centre of mass, so poses are converted at that border. Changes to colliders or
 * layers mark the layer counts dirty, and rays and steps recount them first.
 */
#include "engine/physics/PhysicsWorld.h"

// Map of this file:
//   conversions and records       the slot tables behind the handles
//   Impl: filtering               which pairs the library may test
//   Impl: shapes and mass         compounds, centre of mass, inertia
//   Impl: ground and rays         analytic flat ground, library ray tests
//   Impl: stepping                drag, wheels, the step, contacts
//   PhysicsWorld                  the public calls, thin over Impl
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <limits>

#include "engine/core/Log.h"
#include "engine/physics/ContactTracker.h"
#include "engine/physics/DynamicsWorld.h"
#include "engine/physics/LibraryMemory.h"
#include "engine/physics/PlanePairDispatcher.h"
#include "engine/physics/ReservedSolver.h"
#include "engine/physics/WheelModel.h"

namespace engine {

namespace {

// The user index says which table the second user index points into: a body slot for KIND_BODY, a
// collider slot for KIND_COLLIDER. Impl::Ref() reads the pair back.
constexpr int KIND_BODY = 1;      // btCollisionObject user index: a moving body's compound
constexpr int KIND_COLLIDER = 2;  // a collider standing alone (static solids, triggers)
// Each box axis is raised to this before use. AddBox accepts a size of 0, and the floor keeps the
// box's volume above 0, so the divisions by volume in Inertia() stay defined.
constexpr float MIN_BOX_SIZE = 1e-3f;
// The upper limit of a box's collision margin. Thin boxes get less: a fifth of their smallest half
// extent.
constexpr float BOX_MARGIN = 0.04f;
// The radius of the sphere that stands in a compound without solid colliders. It touches nothing,
// because ShouldCollide() refuses a compound whose solids list is empty.
constexpr float PLACEHOLDER_RADIUS = 0.05f;
// The longest difference between a plane's unit normal and straight up at which the plane still
// counts as flat, roughly the tilt in radians.
constexpr float FLAT_TOLERANCE = 1e-5f;
constexpr float DEFAULT_FRICTION = 0.5f;
// Room kept from the start in the per-step lists, for a crowded race: grown
// during one, they would ask the heap at each new peak.
constexpr std::size_t RESERVED_FREE_SLOTS = 512;
constexpr std::size_t RESERVED_CANDIDATES = 256;
constexpr std::size_t RESERVED_WHEELS_PER_BODY = 16;
constexpr std::size_t RESERVED_EVENTS = 256;
constexpr std::size_t RESERVED_EVENT_POINTS = RESERVED_EVENTS * PhysicsWorld::MAX_EVENT_POINTS;

// The library's own pools of contact manifolds and collision algorithms,
// written through when a world is made: its default of 4096 each touches
// 4 MB at every start-up. A race holds a few hundred at most; past the pool
// the library takes more from the pooled library memory.
btDefaultCollisionConstructionInfo PoolSizes() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = 512;
    info.m_defaultMaxCollisionAlgorithmPoolSize = 512;
    return info;
}

btVector3 ToBt(const Vec3& v) { return {v.x, v.y, v.z}; }
Vec3 ToVec(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
btQuaternion ToBt(const Quat& q) { return {q.x, q.y, q.z, q.w}; }
// glm's constructor takes w first while the library's takes it last, so the two quaternion
// conversions differ in argument order.
Quat ToQuat(const btQuaternion& q) { return {q.w(), q.x(), q.y(), q.z()}; }

// glm indexes by column and then row, the library by row and then column, hence the swapped
// indices.
glm::mat3 ToMat(const btMatrix3x3& m) {
    glm::mat3 out;
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) out[c][r] = m[r][c];
    }
    return out;
}

// A rotation followed by a shift. Then() places a pose given relative to this one: with this pose
// at (10, 0, 0) unrotated and a local position of (1, 0, 0), the result stands at (11, 0, 0).
struct Pose {
    Vec3 position{0.0f};
    Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};

    Vec3 Apply(const Vec3& p) const { return position + rotation * p; }
    Pose Then(const Pose& local) const { return {Apply(local.position), rotation * local.rotation}; }
    // The qualified names are needed: inside the struct, this member hides the free functions of
    // the same name.
    btTransform ToBt() const { return btTransform(engine::ToBt(rotation), engine::ToBt(position)); }
};

Pose ToPose(const btTransform& t) { return {ToVec(t.getOrigin()), ToQuat(t.getRotation())}; }

// A layer indexes arrays of 32 entries and is the shift count in LayerBit(), so a value outside
// the range must be stopped here before it reaches either.
bool ValidLayer(int layer) { return layer >= 0 && layer < LAYER_COUNT; }
bool Finite(const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

enum class ShapeKind { Box, Plane };

// A collider takes one of two forms. A solid box on a moving body is only a child shape of the
// body's compound, and `object` stays null; a collider of a static body, or a trigger, has a
// library object of its own. Code tells the two apart by testing `object`.
struct ColliderRec {
    std::uint32_t generation = 0;
    bool alive = false;
    // A bare slot without a generation. It stays valid because DestroyBodySlot() removes the
    // colliders of a body before it releases the body's slot.
    std::uint32_t body = 0;
    ShapeKind kind = ShapeKind::Box;
    Vec3 size{1.0f};
    // Relative to the body's origin, not to its centre of mass. Unused by planes, which carry
    // their position in planeNormal and planeOffset.
    Pose local;
    Vec3 planeNormal{0.0f, 1.0f, 0.0f};
    float planeOffset = 0.0f;
    bool trigger = false;
    bool ownLayer = false;  // false: follows the body's layer
    // The layer in effect. Without an own layer it is a copy of the body's, which SetLayer() must
    // refresh.
    int layer = 0;
    void* user = nullptr;
    bool flat = false;  // a horizontal plane, met analytically by wheels and rays
    // The world height of a flat plane, valid only while `flat` is set and refreshed by
    // PlaceStandalone().
    float flatHeight = 0.0f;
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btCollisionObject> object;  // standalone colliders only
};

// A static body has no library body, only `pose`, and its colliders stand in the world one by one.
// A moving body has `rigid`, whose transform is that of the centre of mass; OriginPose() hides the
// difference.
struct BodyRec {
    std::uint32_t generation = 0;
    bool alive = false;
    BodyType type = BodyType::Dynamic;
    float mass = 1.0f;
    float linearDrag = 0.0f;
    float angularDrag = 0.05f;
    int layer = 0;
    void* user = nullptr;
    // The centre of mass relative to the body's origin. The library's transform and the child
    // transforms depend on it, so changing it alone would shift the body; see PlaceCenterOfMass().
    Vec3 com{0.0f};
    // Once set, it stays set for the life of the body, and RebuildCompound() no longer derives the
    // centre from the boxes.
    bool comExplicit = false;
    Pose pose;  // static bodies; moving bodies live in `rigid`
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btSphereShape> placeholder;
    std::unique_ptr<btRigidBody> rigid;
    // Position i here is child i of the compound. ColliderAt() and the in-place updates rely on
    // it, so both must change together.
    std::vector<std::uint32_t> solids;  // compound children in order (moving bodies)
    std::vector<std::uint32_t> colliders;  // every collider of the body
    std::vector<std::uint32_t> wheels;
    // The motion just before the library's step, kept because the step has already resolved an
    // impact by the time its begin event is made.
    Vec3 preLinear{0.0f};
    Vec3 preAngular{0.0f};
    Vec3 preCom{0.0f};
    // The library's transform of the centre of mass as a pose, kept for as
    // long as the transform stays bit for bit the same (it is asked for many
    // times a step, and turning a matrix into a quaternion is not free).
    mutable btTransform poseOf = btTransform(btMatrix3x3(0, 0, 0, 0, 0, 0, 0, 0, 0), btVector3(0, 0, 0));
    // The matrix in poseOf starts as all zeros, which no rotation has, so the first call of
    // ComPose() converts rather than returning this default.
    mutable Pose comPose;

    // Bit for bit, a word at a time: the browser's C library compares
    // memory a byte at a time, and this runs many times a step.
    static bool SameBits(const btTransform& a, const btTransform& b) {
        // The comparison goes by whole words; a size that is not a multiple of 4 would leave bytes
        // at the end uncompared.
        static_assert(sizeof(btTransform) % sizeof(std::uint32_t) == 0);
        constexpr std::size_t WORDS = sizeof(btTransform) / sizeof(std::uint32_t);
        std::array<std::uint32_t, WORDS> x, y;
        std::memcpy(x.data(), &a, sizeof a);
        std::memcpy(y.data(), &b, sizeof b);
        // Gathers the differing bits of all words and stays 0 only if every word matches.
        // Comparing bits rather than floats treats 0 and -0 as different, which costs no more than
        // one extra conversion, and a NaN as equal to itself.
        std::uint32_t differ = 0;
        for (std::size_t i = 0; i < WORDS; ++i) differ |= x[i] ^ y[i];
        return differ == 0;
    }

    // Needs `rigid`, so callers check for it or know that the body moves. The reference points at
    // the cache and changes with the next call made after the body has moved.
    const Pose& ComPose() const {
        const btTransform& t = rigid->getWorldTransform();
        if (!SameBits(t, poseOf)) {
            poseOf = t;
            comPose = ToPose(t);
        }
        return comPose;
    }

    // True for kinematic bodies too. It also means that the body has a `rigid`: CreateBody() makes
    // one for these types, and SetKinematic() never turns a static body into a moving one or back.
    bool Moving() const { return type != BodyType::Static; }
};

struct WheelRec {
    std::uint32_t generation = 0;
    bool alive = false;
    std::uint32_t body = 0;
    WheelState state;
};

// Empties a slot for its next use. A body's lists keep their room, so a
// traffic car made in a slot that held one before grows none of them.
template <class Rec>
void ClearRec(Rec& r) {
    // This resets the generation and the alive flag too; Allocate() and Release() put back what
    // must survive.
    r = Rec{};
}

template <>
void ClearRec(BodyRec& r) {
    std::vector<std::uint32_t> solids = std::move(r.solids);
    std::vector<std::uint32_t> colliders = std::move(r.colliders);
    std::vector<std::uint32_t> wheels = std::move(r.wheels);
    // Assigning a new record would give up the storage of the three lists along with everything
    // else, so they were moved out first. clear() then drops their contents but keeps their
    // capacity.
    r = BodyRec{};
    solids.clear();
    colliders.clear();
    wheels.clear();
    r.solids = std::move(solids);
    r.colliders = std::move(colliders);
    r.wheels = std::move(wheels);
}

// Takes the slot freed last, or adds one at the end, and gives it the next generation: a slot
// released at generation 3 comes back as 4, so handles holding 3 fail. Adding a slot may move the
// table, so references into it must be taken after this call.
template <class Rec>
std::uint32_t Allocate(std::vector<Rec>& recs, std::vector<std::uint32_t>& free) {
    std::uint32_t index;
    if (!free.empty()) {
        index = free.back();
        free.pop_back();
    } else {
        index = std::uint32_t(recs.size());
        recs.emplace_back();
    }
    std::uint32_t generation = recs[index].generation + 1;
    // After 4294967295 the counter wraps to 0, which marks a null handle, so that value is
    // skipped.
    if (generation == 0) generation = 1;
    ClearRec(recs[index]);
    recs[index].generation = generation;
    recs[index].alive = true;
    return index;
}

// Frees a slot; its generation stays so that old handles keep failing.
template <class Rec>
void Release(std::vector<Rec>& recs, std::vector<std::uint32_t>& free, std::uint32_t index) {
    // Clearing the record also destroys the library objects it owns, so the caller must have taken
    // them out of the world before this point.
    const std::uint32_t generation = recs[index].generation;
    ClearRec(recs[index]);
    recs[index].generation = generation;
    free.push_back(index);
}

// Null for a null handle, an index beyond the table, a freed slot or an older generation. The
// pointer holds only until the table grows.
template <class Rec, class Id>
Rec* Lookup(std::vector<Rec>& recs, Id id) {
    if (id.IsNull() || id.index >= recs.size()) return nullptr;
    Rec& r = recs[id.index];
    return r.alive && r.generation == id.generation ? &r : nullptr;
}

// Which side of a manifold a collision object is, as our records see it.
struct ObjectRef {
    // For a compound, `collider` means nothing until ColliderAt() resolves a child index, and
    // `trigger` stays false, since triggers never join a compound.
    std::uint32_t body = 0;
    std::uint32_t collider = 0;  // standalone collider slot (KIND_COLLIDER)
    bool isCompound = false;
    bool trigger = false;
};

}  // namespace

// The library objects point at each other and at the shapes in the records without owning them, so
// the records own everything and each removal goes world first, memory second.
struct PhysicsWorld::Impl {
    // The pair cache asks this when two bounds start to overlap. While it is installed, the
    // library's own group and mask test is not used.
    struct LayerFilter : btOverlapFilterCallback {
        const Impl* impl = nullptr;
        bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
            return impl->ShouldCollide(*static_cast<const btCollisionObject*>(p0->m_clientObject),
                                       *static_cast<const btCollisionObject*>(p1->m_clientObject));
        }
    };

    std::unique_ptr<btDefaultCollisionConfiguration> config;
    std::unique_ptr<PlanePairDispatcher> dispatcher;
    std::unique_ptr<btDbvtBroadphase> broadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver;
    std::unique_ptr<DynamicsWorld> world;
    LayerFilter filter;

    std::vector<BodyRec> bodies;
    std::vector<ColliderRec> colliders;
    std::vector<WheelRec> wheels;
    std::vector<std::uint32_t> freeBodies, freeColliders, freeWheels;
    std::size_t liveBodies = 0;

    // Row a holds bit b if layers a and b collide. SetLayerCollision() writes both rows, so the
    // table stays symmetric and one lookup is enough.
    std::array<LayerMask, LAYER_COUNT> layerMatrix{};
    std::array<int, LAYER_COUNT> solidsPerLayer{};  // non-flat solid objects, for skipping ray tests
    // Bit l is set if solidsPerLayer[l] is above 0. Rays whose mask misses every set bit need no
    // library query.
    LayerMask occupiedLayers = 0;
    // Set by whatever adds, removes, relayers or tilts a collider. RecountLayers() then does the
    // work once, however many changes came before it.
    bool layerCountsDirty = true;
    std::vector<std::uint32_t> flatGrounds;  // collider slots

    // Keys here are pairs of body slots, the smaller first. The keys of `triggers` are pairs of
    // collider slots, the trigger first. Both go by bare slots, so pairs must be dropped before a
    // slot is released, or its next owner would inherit them.
    ContactTracker contacts;
    ContactTracker triggers;
    std::vector<ContactEvent> contactEvents;
    std::vector<ContactPointData> contactPoints;
    std::vector<TriggerEvent> triggerEvents;
    std::vector<WheelState*> wheelScratch;
    // The keys removed by the latest DropPairs() call; the next call overwrites them.
    std::vector<std::uint64_t> dropped;
    int syncStamp = 0;  // of the step under way; colliders' bounds synced in it carry it

    Impl() {
        UsePooledLibraryMemory();
        // Each part receives raw pointers to the parts made before it, which fixes the order here.
        // The members are declared in the same order, so the world is destroyed before the parts
        // it uses.
        config = std::make_unique<btDefaultCollisionConfiguration>(PoolSizes());
        dispatcher = std::make_unique<PlanePairDispatcher>(config.get());
        broadphase = std::make_unique<btDbvtBroadphase>();
        solver = std::make_unique<ReservedSolver>();
        world = std::make_unique<DynamicsWorld>(dispatcher.get(), broadphase.get(), solver.get(), config.get());
        world->setGravity(btVector3(0, GRAVITY, 0));
        world->setForceUpdateAllAabbs(false);  // static objects update when they move
        filter.impl = this;
        world->getPairCache()->setOverlapFilterCallback(&filter);
        // The table starts as zeros, which would mean that nothing collides; all bits set lets
        // every pair of layers collide.
        layerMatrix.fill(ALL_LAYERS);
        dropped.reserve(ContactTracker::RESERVED_PAIRS);
        ReserveLists();
    }

    void ReserveLists() {
        for (auto* list : {&freeBodies, &freeColliders, &freeWheels}) list->reserve(RESERVED_FREE_SLOTS);
        movingCandidates.reserve(RESERVED_CANDIDATES);
        staticCandidates.reserve(RESERVED_CANDIDATES);
        nearCandidates.reserve(RESERVED_CANDIDATES);
        wheelScratch.reserve(RESERVED_WHEELS_PER_BODY);
        contactEvents.reserve(RESERVED_EVENTS);
        contactPoints.reserve(RESERVED_EVENT_POINTS);
        triggerEvents.reserve(RESERVED_EVENTS);
    }

    // The records are declared after the world and so are destroyed before it. Without this, the
    // world would be left holding pointers to freed objects when its own destructor runs through
    // them.
    ~Impl() {
        for (ColliderRec& c : colliders) {
            if (c.alive && c.object) world->removeCollisionObject(c.object.get());
        }
        for (BodyRec& b : bodies) {
            if (b.alive && b.rigid) world->removeRigidBody(b.rigid.get());
        }
    }

    // ---- records -------------------------------------------------------------

    BodyId BodyHandle(std::uint32_t slot) const { return {slot, bodies[slot].generation}; }
    ColliderId ColliderHandle(std::uint32_t slot) const { return {slot, colliders[slot].generation}; }

    ObjectRef Ref(const btCollisionObject& o) const {
        ObjectRef r;
        if (o.getUserIndex() == KIND_BODY) {
            r.body = std::uint32_t(o.getUserIndex2());
            r.isCompound = true;
        } else {
            r.collider = std::uint32_t(o.getUserIndex2());
            // A standalone collider's object knows only its own slot; the body comes from the
            // record.
            r.body = colliders[r.collider].body;
            r.trigger = colliders[r.collider].trigger;
        }
        return r;
    }

    // The collider behind a manifold point on side `o` (compound children by index).
    std::uint32_t ColliderAt(const ObjectRef& r, int childIndex, bool& found) const {
        found = true;
        if (!r.isCompound) return r.collider;
        const BodyRec& b = bodies[r.body];
        // Such a compound holds only the placeholder, which stands for no collider.
        if (b.solids.empty()) {
            found = false;
            return 0;
        }
        // An index outside the list falls back to the first solid, so that the contact still names
        // a collider of the right body.
        if (childIndex < 0 || std::size_t(childIndex) >= b.solids.size()) return b.solids.front();
        return b.solids[std::size_t(childIndex)];
    }

    // Undoes the offset of the centre of mass: origin = centre - rotation * com. With com (0,
    // -0.5, 0) and an upright body whose centre is at height 1, the origin is at height 1.5.
    Pose OriginPose(const BodyRec& b) const {
        if (!b.rigid) return b.pose;
        const Pose& com = b.ComPose();
        return {com.position - com.rotation * b.com, com.rotation};
    }

    // ---- filtering -----------------------------------------------------------

    bool ShouldCollide(const btCollisionObject& o0, const btCollisionObject& o1) const {
        const ObjectRef a = Ref(o0);
        const ObjectRef b = Ref(o1);
        // Keeps a trigger from reacting to the body that carries it, and the colliders of one
        // static body from each other.
        if (a.body == b.body) return false;
        if (a.trigger && b.trigger) return false;
        const BodyRec& ba = bodies[a.body];
        const BodyRec& bb = bodies[b.body];
        if ((a.isCompound && ba.solids.empty()) || (b.isCompound && bb.solids.empty())) return false;
        const bool aDynamic = ba.type == BodyType::Dynamic;
        const bool bDynamic = bb.type == BodyType::Dynamic;
        // A trigger notices whatever moves, kinematic bodies included, so one moving side is
        // enough. A solid pair needs a dynamic side, as neither a static nor a kinematic body can
        // be pushed and a contact between them would have no effect.
        if (a.trigger || b.trigger) {
            if (!ba.Moving() && !bb.Moving()) return false;
        } else if (!aDynamic && !bDynamic) {
            return false;
        }
        return LayersCollide(LayerOf(a), LayerOf(b));
    }

    // The whole compound is one library object with one layer, so its solid boxes are filtered by
    // the body's layer even if they were given their own.
    int LayerOf(const ObjectRef& r) const {
        return r.isCompound ? bodies[r.body].layer : colliders[r.collider].layer;
    }

    // Both layers must be in range; the public method of the same name checks them first.
    bool LayersCollide(int a, int b) const { return (layerMatrix[std::size_t(a)] & LayerBit(b)) != 0; }

    // Discards the collision algorithms cached for the object's pairs, and their contact manifolds
    // with them. An object that is not in the world has no proxy and needs nothing.
    void RefreshPairs(btCollisionObject& o) {
        if (btBroadphaseProxy* proxy = o.getBroadphaseHandle()) {
            world->getPairCache()->cleanProxyFromPairs(proxy, dispatcher.get());
        }
    }

    void RefreshAllPairs() {
        for (BodyRec& b : bodies) {
            if (b.alive && b.rigid) RefreshPairs(*b.rigid);
        }
        for (ColliderRec& c : colliders) {
            if (c.alive && c.object) RefreshPairs(*c.object);
        }
    }

    void RecountLayers() {
        if (!layerCountsDirty) return;
        solidsPerLayer.fill(0);
        flatGrounds.clear();
        for (const BodyRec& b : bodies) {
            // A moving body counts once however many solids it has. NeedsRayTest() relies on this
            // when it discounts the body casting the ray.
            if (b.alive && b.Moving() && !b.solids.empty()) ++solidsPerLayer[std::size_t(b.layer)];
        }
        for (std::uint32_t i = 0; i < colliders.size(); ++i) {
            const ColliderRec& c = colliders[i];
            // Rays pass through triggers, and the solids of moving bodies were counted with their
            // body above.
            if (!c.alive || c.trigger || bodies[c.body].Moving()) continue;
            // Flat planes go into a list of their own and add nothing to the counts. If a mask's
            // layers hold nothing but flat ground, a ray over them never enters the library.
            if (c.flat) {
                flatGrounds.push_back(i);
            } else {
                ++solidsPerLayer[std::size_t(c.layer)];
            }
        }
        occupiedLayers = 0;
        for (int l = 0; l < LAYER_COUNT; ++l) {
            if (solidsPerLayer[std::size_t(l)] > 0) occupiedLayers |= LayerBit(l);
        }
        layerCountsDirty = false;
    }

    // ---- shapes and mass -----------------------------------------------------

    static std::unique_ptr<btBoxShape> MakeBox(const Vec3& size) {
        const Vec3 half = glm::max(size, Vec3(MIN_BOX_SIZE)) * 0.5f;
        auto box = std::make_unique<btBoxShape>(ToBt(half));
        // The margin stays well inside thin boxes. For a size of (2, 0.1, 4) the smallest half
        // extent is 0.05, and a fifth of it is 0.01, below the limit of 0.04; a unit cube would
        // allow 0.1 and gets 0.04.
        box->setMargin(std::min(BOX_MARGIN, 0.2f * std::min(half.x, std::min(half.y, half.z))));
        return box;
    }

    // Changes the shape in place, so the compound or object pointing at it stays valid. The caller
    // still has to refresh bounds and mass.
    static void ResizeBox(btBoxShape& box, const Vec3& size) {
        const Vec3 half = glm::max(size, Vec3(MIN_BOX_SIZE)) * 0.5f;
        const float margin = std::min(BOX_MARGIN, 0.2f * std::min(half.x, std::min(half.y, half.z)));
        // The margin must come first: setMargin() adjusts the stored dimensions to keep the outer
        // size, and would alter values set before it.
        box.setMargin(margin);
        // The library stores the half extents without the margin: a half extent of 0.5 with a
        // margin of 0.04 is stored as 0.46.
        box.setImplicitShapeDimensions(ToBt(half - Vec3(margin)));
    }

    // The mean of the box centres, weighted by volume: a box of volume 1 at x = 0 and one of
    // volume 3 at x = 4 give x = 3. Without solids the result is the body's origin.
    Vec3 AutoCenterOfMass(const BodyRec& b) const {
        Vec3 sum(0.0f);
        float volume = 0.0f;
        for (std::uint32_t s : b.solids) {
            const ColliderRec& c = colliders[s];
            const Vec3 size = glm::max(c.size, Vec3(MIN_BOX_SIZE));
            const float v = size.x * size.y * size.z;
            sum += c.local.position * v;
            volume += v;
        }
        return volume > 0.0f ? sum / volume : Vec3(0.0f);
    }

    // Diagonal inertia of the solid boxes about the centre of mass, mass spread by volume.
    btVector3 Inertia(const BodyRec& b) const {
        // Without boxes there is no volume to share the mass over, and a zero inertia would mean
        // to the library that the body cannot be turned. A solid ball has 2/5 * m * r * r: a mass
        // of 10 gives 1.
        if (b.solids.empty()) {
            const float i = 0.4f * b.mass * 0.25f;  // a ball of radius 0.5
            return {i, i, i};
        }
        float volume = 0.0f;
        for (std::uint32_t s : b.solids) {
            const Vec3 size = glm::max(colliders[s].size, Vec3(MIN_BOX_SIZE));
            volume += size.x * size.y * size.z;
        }
        glm::mat3 total(0.0f);
        for (std::uint32_t s : b.solids) {
            const ColliderRec& c = colliders[s];
            const Vec3 size = glm::max(c.size, Vec3(MIN_BOX_SIZE));
            // Each box takes the share of the mass that its volume has of the total. Overlapping
            // boxes count their common part twice.
            const float m = b.mass * (size.x * size.y * size.z) / volume;
            const Vec3 sq = size * size;
            // The inertia of a solid box about its own centre and axes: a twelfth of its mass
            // times the sum of the squares of the two sizes across each axis.
            const glm::mat3 own(glm::vec3(m / 12.0f * (sq.y + sq.z), 0, 0), glm::vec3(0, m / 12.0f * (sq.x + sq.z), 0),
                                glm::vec3(0, 0, m / 12.0f * (sq.x + sq.y)));
            const glm::mat3 r = glm::mat3_cast(c.local.rotation);
            const Vec3 d = c.local.position - b.com;
            // Turns the box's inertia into the body's axes and moves it to the common centre by
            // the parallel axis theorem. A mass of 2 at d = (0, 0, 3) adds 2 * 9 = 18 about x and
            // y, and nothing about z, as it lies on that axis.
            total += r * own * glm::transpose(r) + m * (glm::dot(d, d) * glm::mat3(1.0f) - glm::outerProduct(d, d));
        }
        // The library takes only a diagonal, so the mixed terms are dropped. The floor matters
        // because it reads a 0 as an axis that cannot turn.
        return {std::max(total[0][0], 1e-6f), std::max(total[1][1], 1e-6f), std::max(total[2][2], 1e-6f)};
    }

    // Call it after anything that changes the mass, the boxes, the centre of mass or the type. A
    // static body has no library body to update.
    void UpdateMass(BodyRec& b) {
        if (!b.rigid) return;
        if (b.type == BodyType::Dynamic) {
            b.rigid->setMassProps(b.mass, Inertia(b));
        } else {
            // A mass of 0 is how the library marks a body that nothing can push. b.mass keeps its
            // value, so the body gets it back when it turns dynamic again.
            b.rigid->setMassProps(0.0f, btVector3(0, 0, 0));
        }
        // Recomputes the inverse inertia in world axes, which ReadSolverBody() hands to the wheel
        // solver.
        b.rigid->updateInertiaTensor();
    }

    // Rebuilds the compound's children (their order is b.solids) around the
    // centre of mass, keeping the origin where it is.
    void RebuildCompound(BodyRec& b) {
        // Both values must be read before b.com changes: OriginPose() derives the origin from the
        // present centre, and PlaceCenterOfMass() needs the old one to carry the velocity over.
        const Pose origin = OriginPose(b);
        const Vec3 oldComWorld = origin.Apply(b.com);
        if (!b.comExplicit) b.com = AutoCenterOfMass(b);
        btCompoundShape& compound = *b.compound;
        while (compound.getNumChildShapes() > 0) compound.removeChildShapeByIndex(compound.getNumChildShapes() - 1);
        // The placeholder keeps the compound from being empty, so the body always has a shape with
        // finite bounds.
        if (b.solids.empty()) {
            compound.addChildShape(btTransform::getIdentity(), b.placeholder.get());
        }
        for (std::uint32_t s : b.solids) {
            ColliderRec& c = colliders[s];
            compound.addChildShape(ChildTransform(b, c), c.shape.get());
        }
        // Placing comes before the mass, since UpdateMass() computes the world inertia from the
        // transform set here.
        PlaceCenterOfMass(b, origin, oldComWorld);
        UpdateMass(b);
    }

    // The library's body frame lies at the centre of mass, so children are given relative to it: a
    // box at height 1 with the centre at 0.4 becomes a child at 0.6.
    btTransform ChildTransform(const BodyRec& b, const ColliderRec& c) const {
        return btTransform(ToBt(c.local.rotation), ToBt(c.local.position - b.com));
    }

    // Moves the library body so that the origin stays at `origin` with the
    // current centre of mass, carrying the velocity over to the new point.
    void PlaceCenterOfMass(BodyRec& b, const Pose& origin, const Vec3& oldComWorld) {
        const btTransform t = Pose{origin.Apply(b.com), origin.rotation}.ToBt();
        const Vec3 shift = origin.Apply(b.com) - oldComWorld;
        const Vec3 w = ToVec(b.rigid->getAngularVelocity());
        // The velocity of a point is v + w x shift. With w = (0, 2, 0) and the centre moved by (1,
        // 0, 0), (0, 0, -2) is added. Without it, moving the centre of a spinning body would
        // change its motion.
        b.rigid->setLinearVelocity(b.rigid->getLinearVelocity() + ToBt(glm::cross(w, shift)));
        b.rigid->setWorldTransform(t);
        // The library derives a kinematic body's velocity from the difference between the two
        // transforms, so both are set, or the shift would look like motion.
        b.rigid->setInterpolationWorldTransform(t);
        if (b.rigid->getBroadphaseHandle()) world->updateSingleAabb(b.rigid.get());
    }

    // A new body has no solids yet, so it starts with the placeholder, the inertia of a ball and
    // its centre at the origin. AddBox() rebuilds all of this with the first solid.
    void CreateRigid(BodyRec& b, std::uint32_t slot, const Pose& origin) {
        b.compound = std::make_unique<btCompoundShape>();
        b.placeholder = std::make_unique<btSphereShape>(PLACEHOLDER_RADIUS);
        b.compound->addChildShape(btTransform::getIdentity(), b.placeholder.get());
        // No motion state is given: poses are read from and written to the body's transform
        // directly.
        btRigidBody::btRigidBodyConstructionInfo info(b.type == BodyType::Dynamic ? b.mass : 0.0f, nullptr,
                                                      b.compound.get(), Inertia(b));
        info.m_friction = DEFAULT_FRICTION;
        info.m_startWorldTransform = Pose{origin.Apply(b.com), origin.rotation}.ToBt();
        b.rigid = std::make_unique<btRigidBody>(info);
        b.rigid->setUserIndex(KIND_BODY);
        b.rigid->setUserIndex2(int(slot));
        // Must come before the body is added, because the library sorts bodies by their static and
        // kinematic flags as they enter the world.
        ApplyKind(b);
        world->addRigidBody(b.rigid.get());
        b.rigid->setGravity(btVector3(0, GRAVITY, 0));
    }

    // Brings the library body in line with b.type and the wheel list. Needed whenever either
    // changes, and used for new bodies too. A kinematic body loses its velocities here.
    void ApplyKind(BodyRec& b) {
        btRigidBody& r = *b.rigid;
        int flags = r.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
        if (b.type == BodyType::Kinematic) {
            flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
            r.setLinearVelocity(btVector3(0, 0, 0));
            r.setAngularVelocity(btVector3(0, 0, 0));
        }
        r.setCollisionFlags(flags);
        // Kinematic bodies must be sampled in each step, and SolveWheelsOf() writes velocities
        // without waking the body, so neither kind may fall asleep. The state is forced because
        // the library's plain setter refuses to leave DISABLE_DEACTIVATION, which happens when the
        // last wheel goes.
        r.forceActivationState(b.type == BodyType::Kinematic || !b.wheels.empty() ? DISABLE_DEACTIVATION
                                                                                  : ACTIVE_TAG);
        // After setCollisionFlags(), because setting the mass also sets or clears the static flag,
        // and the flags read above would overwrite that.
        UpdateMass(b);
        r.setGravity(btVector3(0, GRAVITY, 0));
    }

    // Standalone colliders: where they stand in the world.
    void PlaceStandalone(const BodyRec& b, ColliderRec& c) { PlaceStandalone(OriginPose(b), c); }

    void PlaceStandalone(const Pose& origin, ColliderRec& c) {
        if (!c.object) return;
        // A plane's normal and offset are part of its shape, so its object takes the body's origin
        // as it is, while a box adds its local pose.
        c.object->setWorldTransform(c.kind == ShapeKind::Plane ? origin.ToBt() : origin.Then(c.local).ToBt());
        // The world does not refresh the bounds of objects that sleep, so a moved static collider
        // has to do it here. Before the object is added there is no proxy and nothing to update.
        if (c.object->getBroadphaseHandle()) world->updateSingleAabb(c.object.get());
        if (c.kind == ShapeKind::Plane) {
            const Vec3 n = glm::normalize(origin.rotation * c.planeNormal);
            const bool wasFlat = c.flat;
            c.flat = glm::length(n - Vec3(0, 1, 0)) < FLAT_TOLERANCE;
            // With the normal pointing up, the offset is a height: a body at y = 2 with an offset
            // of 0.5 gives ground at 2.5.
            c.flatHeight = origin.position.y + c.planeOffset;
            // Only a change between flat and tilted moves the plane between the ray lists. A new
            // height needs no recount, since the rays read it from the record.
            if (wasFlat != c.flat) layerCountsDirty = true;
        }
    }

    // Needs c.shape to be set. Used for every collider of a static body and for the triggers of
    // moving bodies.
    void AddStandalone(BodyRec& b, std::uint32_t slot) {
        ColliderRec& c = colliders[slot];
        c.object = std::make_unique<btCollisionObject>();
        c.object->setCollisionShape(c.shape.get());
        c.object->setUserIndex(KIND_COLLIDER);
        c.object->setUserIndex2(int(slot));
        c.object->setFriction(DEFAULT_FRICTION);
        int flags = btCollisionObject::CF_STATIC_OBJECT;
        // The library still finds the contacts, which become trigger events, but pushes nothing
        // apart.
        if (c.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        c.object->setCollisionFlags(flags);
        // Placed before it is added, so that it enters the broadphase at the right spot and is not
        // paired with what lies near the world's origin.
        PlaceStandalone(b, c);
        // The two filter arguments decide nothing here, as LayerFilter replaces the test that
        // would use them.
        world->addCollisionObject(c.object.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
        // Static solids sleep so that the world skips their bounds; triggers on
        // moving bodies stay awake to be tested against sleeping bodies.
        c.object->forceActivationState(b.Moving() ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    }

    // Right before the world step. The bounds are updated here, not left to
    // the step: that would change the order in which the broadphase finds
    // pairs, and with it the solver's results. The step's stamp tells the
    // world that these bounds are current.
    void SyncAttachedTriggers() {
        // Wraps to 1 instead of overflowing.
        syncStamp = syncStamp == std::numeric_limits<int>::max() ? 1 : syncStamp + 1;
        world->KeepBoundsStamped(syncStamp);
        for (BodyRec& b : bodies) {
            // Static bodies have no `rigid` and are skipped: their colliders move only through
            // SetPose(), which places them itself.
            if (!b.alive || !b.rigid) continue;
            if (b.colliders.empty()) continue;
            const Pose origin = OriginPose(b);
            for (std::uint32_t s : b.colliders) {
                ColliderRec& c = colliders[s];
                // Solids have no object, as they move with the compound. What is left are the
                // triggers carried by this body.
                if (!c.object) continue;
                PlaceStandalone(origin, c);
                c.object->setUserIndex3(syncStamp);
            }
        }
    }

    void RemoveColliderSlot(std::uint32_t slot) {
        ColliderRec& c = colliders[slot];
        BodyRec& b = bodies[c.body];
        // No event is sent for these pairs, since triggers report only entering. Contacts are kept
        // by body, so they outlive a single collider.
        DropPairs(triggers, [slot](std::uint64_t key) {
            return ContactTracker::First(key) == slot || ContactTracker::Second(key) == slot;
        });
        std::erase(b.colliders, slot);
        if (c.object) world->removeCollisionObject(c.object.get());
        const bool wasSolid = std::find(b.solids.begin(), b.solids.end(), slot) != b.solids.end();
        std::erase(b.solids, slot);
        // Must run before Release(): the compound still points at this collider's shape, which
        // Release() frees. The slot has already left b.solids, so the rebuilt compound no longer
        // includes it.
        if (wasSolid) RebuildCompound(b);
        Release(colliders, freeColliders, slot);
        layerCountsDirty = true;
    }

    // Makes the tracker forget the matching pairs and leaves their keys in `dropped` for the
    // caller.
    template <class Pred>
    void DropPairs(ContactTracker& tracker, Pred pred) {
        dropped.clear();
        tracker.Forget(pred, dropped);
    }

    void DestroyBodySlot(std::uint32_t slot) {
        BodyRec& b = bodies[slot];
        // Comes first, while the record is whole: the end events copy the body's handle and user
        // data. They wait in contactEvents and must be read before the next Step(), which clears
        // the list.
        DropPairs(contacts, [slot](std::uint64_t key) {
            return ContactTracker::First(key) == slot || ContactTracker::Second(key) == slot;
        });
        for (std::uint64_t key : dropped) AppendEndEvent(key);
        for (std::uint32_t w : b.wheels) Release(wheels, freeWheels, w);
        b.wheels.clear();
        if (b.rigid) world->removeRigidBody(b.rigid.get());
        b.solids.clear();  // so that removing colliders rebuilds nothing
        while (!b.colliders.empty()) RemoveColliderSlot(b.colliders.back());
        // Only now, with the library body out of the world and the colliders gone, does nothing
        // refer to the slot any more.
        Release(bodies, freeBodies, slot);
        --liveBodies;
        layerCountsDirty = true;
    }

    // ---- ground and rays -----------------------------------------------------

    // Rays use the library's broadphase to find candidates and meet our two
    // shapes exactly: boxes by slabs, planes by one division. (The library's
    // general convex ray cast loses precision on large boxes.)
    struct BroadphaseRay : btBroadphaseRayCallback {
        const Impl& impl;
        Vec3 origin;
        Vec3 dir;
        LayerMask mask;
        BodyId ignore;
        bool found = false;
        RayHit hit;

        // `d` must have unit length, so that distances along the ray are plain lengths. The
        // inverse direction and signs feed the broadphase's bounds test, with a huge number in
        // place of a division by 0.
        BroadphaseRay(const Impl& i, const Vec3& o, const Vec3& d, float maxDistance, LayerMask m, BodyId ig)
            : impl(i), origin(o), dir(d), mask(m), ignore(ig) {
            for (int k = 0; k < 3; ++k) {
                m_rayDirectionInverse[k] = d[k] == 0.0f ? btScalar(BT_LARGE_FLOAT) : 1.0f / d[k];
                m_signs[k] = m_rayDirectionInverse[k] < 0.0f;
            }
            m_lambda_max = maxDistance;
        }

        // Returns true throughout, so that the search visits every candidate. The closest hit wins
        // because Take() shortens m_lambda_max and later tests refuse anything beyond it.
        bool process(const btBroadphaseProxy* proxy) override {
            const auto& o = *static_cast<const btCollisionObject*>(proxy->m_clientObject);
            const ObjectRef r = impl.Ref(o);
            if (r.trigger || (!ignore.IsNull() && r.body == ignore.index)) return true;
            if (!(mask & LayerBit(impl.LayerOf(r)))) return true;
            if (r.isCompound) {
                TestCompound(r.body);
            } else {
                TestStandalone(o, r.body, r.collider);
            }
            return true;
        }

        void TestCompound(std::uint32_t body) {
            const BodyRec& b = impl.bodies[body];
            const Pose& com = b.ComPose();
            // Each solid is tested at its exact pose, rebuilt from the body's present transform,
            // so a ray between steps sees bodies that were just moved.
            for (std::uint32_t s : b.solids) {
                const ColliderRec& c = impl.colliders[s];
                TestBox(com.Then({c.local.position - b.com, c.local.rotation}), c, body, s);
            }
        }

        void TestStandalone(const btCollisionObject& o, std::uint32_t body, std::uint32_t collider) {
            const ColliderRec& c = impl.colliders[collider];
            if (c.kind == ShapeKind::Plane) {
                // Flat planes have already been met by CastFlatGrounds().
                if (!c.flat) TestPlane(ToPose(o.getWorldTransform()), c, body, collider);
            } else {
                TestBox(ToPose(o.getWorldTransform()), c, body, collider);
            }
        }

        // Does not compare distances: the caller must have checked t against m_lambda_max.
        void Take(float t, const Vec3& normal, std::uint32_t body, std::uint32_t collider) {
            found = true;
            m_lambda_max = t;
            hit = RayHit{origin + dir * t, normal, t, impl.BodyHandle(body), impl.ColliderHandle(collider)};
        }

        // Turns the ray into the box's frame and cuts it with the three pairs of faces. For a box
        // of half extent 1 at the origin and a ray from (-5, 0, 0) along +x, the x faces give 4
        // and 6 and the other axes set no limit: hit at 4, normal (-1, 0, 0).
        void TestBox(const Pose& pose, const ColliderRec& c, std::uint32_t body, std::uint32_t collider) {
            const Quat inv = glm::conjugate(pose.rotation);
            const Vec3 o = inv * (origin - pose.position);
            const Vec3 d = inv * dir;
            const Vec3 half = glm::max(c.size, Vec3(MIN_BOX_SIZE)) * 0.5f;
            float tMin = -INFINITY;
            float tMax = m_lambda_max;
            int axis = -1;
            for (int k = 0; k < 3; ++k) {
                // The ray runs along this pair of faces: it either misses the box for good or is
                // not limited by this axis. Dividing by such a small number would be useless.
                if (std::fabs(d[k]) < 1e-9f) {
                    if (std::fabs(o[k]) > half[k]) return;
                    continue;
                }
                float t1 = (-half[k] - o[k]) / d[k];
                float t2 = (half[k] - o[k]) / d[k];
                if (t1 > t2) std::swap(t1, t2);
                // The last pair of faces to be entered is where the ray gets into the box, so its
                // axis gives the normal.
                if (t1 > tMin) {
                    tMin = t1;
                    axis = k;
                }
                tMax = std::min(tMax, t2);
                // Entering one pair after leaving another means a miss. As tMax starts at the
                // closest hit so far, this also drops boxes farther away than that.
                if (tMin > tMax) return;
            }
            // The whole box lies behind the ray's start.
            if (tMax < 0.0f) return;
            // Reported at distance 0 with a normal facing back along the ray, as no face was
            // crossed.
            if (tMin < 0.0f || axis < 0) {  // the ray starts inside the box
                Take(0.0f, -dir, body, collider);
                return;
            }
            Vec3 n(0.0f);
            n[axis] = d[axis] > 0.0f ? -1.0f : 1.0f;
            Take(tMin, pose.rotation * n, body, collider);
        }

        void TestPlane(const Pose& pose, const ColliderRec& c, std::uint32_t body, std::uint32_t collider) {
            const Vec3 n = glm::normalize(pose.rotation * c.planeNormal);
            const float along = glm::dot(dir, n);
            // Planes are one-sided: only a ray going against the normal can hit. The test also
            // keeps the divisor below away from 0.
            if (along >= -1e-9f) return;  // parallel, or leaving the solid side
            // For a plane at height 0 and a ray straight down from height 3, `along` is -1 and the
            // upper term -3, so t = 3. A start below the plane gives a negative t and no hit.
            const float t = (glm::dot(pose.position + n * c.planeOffset - origin, n)) / along;
            if (t >= 0.0f && t <= m_lambda_max) Take(t, n, body, collider);
        }
    };

    // Whether anything the library must ray-test lies on the mask's layers,
    // apart from the body casting the ray.
    bool NeedsRayTest(LayerMask mask, const BodyRec* self) const {
        LayerMask m = mask & occupiedLayers;
        // If the casting body's layer counts exactly one object, that object is the body itself,
        // and the layer can be left out.
        if (self && self->Moving() && !self->solids.empty() && solidsPerLayer[std::size_t(self->layer)] == 1) {
            m &= ~LayerBit(self->layer);
        }
        return m != 0;
    }

    // Flat grounds are met analytically: the closest one within `best` along
    // the ray becomes `hit` and shortens `best`.
    bool CastFlatGrounds(const Vec3& origin, const Vec3& dir, LayerMask mask, float& best, RayHit& hit) const {
        bool found = false;
        for (std::uint32_t s : flatGrounds) {
            const ColliderRec& c = colliders[s];
            // Only rays going down can meet the ground from above. The limit also keeps the
            // division below from blowing up for level rays.
            if (!(mask & LayerBit(c.layer)) || dir.y > -1e-6f) continue;
            // The height above the ground divided by the drop per unit of length: from height 5 to
            // ground at 1 with dir.y = -0.5, t is 8.
            const float t = (origin.y - c.flatHeight) / -dir.y;
            if (t < 0.0f || t > best) continue;
            best = t;
            found = true;
            hit = RayHit{origin + dir * t, Vec3(0, 1, 0), t, BodyHandle(c.body), ColliderHandle(s)};
        }
        return found;
    }

    bool CastRay(const Vec3& origin, const Vec3& dir, float maxDistance, LayerMask mask, BodyId ignore,
                 RayHit& hit) {
        // Colliders may have changed since the last step, and both tests below depend on the
        // lists.
        RecountLayers();
        float best = maxDistance;
        bool found = CastFlatGrounds(origin, dir, mask, best, hit);
        const BodyRec* self = ignore.IsNull() ? nullptr : Lookup(bodies, ignore);
        if (!NeedsRayTest(mask, self)) return found;
        // The library's search starts with the distance already cut to the ground hit, so what it
        // finds is no farther than the ground and may replace `hit`.
        BroadphaseRay ray(*this, origin, dir, best, mask, ignore);
        broadphase->rayTest(ToBt(origin), ToBt(origin + dir * best), ray);
        if (ray.found) hit = ray.hit;
        return found || ray.found;
    }

    // Wheel rays: the flat grounds are met analytically; everything else a
    // wheel could stand on is listed once per step with its bounding box
    // (moving bodies sorted along z, static solids apart), so a car's wheels
    // test exact shapes only where a box is near them, without a broadphase query.
    struct Aabb {
        Vec3 min{0.0f};
        Vec3 max{0.0f};
        bool Overlaps(const Aabb& o) const {
            return min.x <= o.max.x && o.min.x <= max.x && min.y <= o.max.y && o.min.y <= max.y && min.z <= o.max.z &&
                   o.min.z <= max.z;
        }
    };
    struct RayCandidate {
        Aabb box;
        std::uint32_t body = 0;
        std::uint32_t collider = 0;  // standalone collider; unused for a compound
        bool compound = false;
        int layer = 0;
    };
    std::vector<RayCandidate> movingCandidates;  // sorted by box.min.z
    std::vector<RayCandidate> staticCandidates;
    std::vector<const RayCandidate*> nearCandidates;  // of the car being solved
    float movingExtentZ = 0.0f;  // the longest moving box along z

    // The extent along each world axis is the sum of what the box's three turned axes reach there.
    // A box with half extents (1, 1, 2) turned a quarter about y gets (2, 1, 1).
    static Aabb BoxBounds(const Pose& pose, const Vec3& size) {
        const Vec3 half = glm::max(size, Vec3(MIN_BOX_SIZE)) * 0.5f;
        const glm::mat3 r = glm::mat3_cast(pose.rotation);
        const Vec3 extent = glm::abs(r[0]) * half.x + glm::abs(r[1]) * half.y + glm::abs(r[2]) * half.z;
        return {pose.position - extent, pose.position + extent};
    }

    // Valid until the library's step: in between, drag and wheels change velocities but no poses.
    void ListRayCandidates() {
        movingCandidates.clear();
        staticCandidates.clear();
        movingExtentZ = 0.0f;
        for (std::uint32_t slot = 0; slot < bodies.size(); ++slot) {
            const BodyRec& b = bodies[slot];
            if (!b.alive || !b.Moving() || b.solids.empty()) continue;
            const Pose& com = b.ComPose();
            // The first solid starts the bounds and the loop adds the others; the test above made
            // sure there is one.
            RayCandidate c{BoxBounds(com.Then({colliders[b.solids.front()].local.position - b.com,
                                               colliders[b.solids.front()].local.rotation}),
                                     colliders[b.solids.front()].size),
                           slot, 0, true, b.layer};
            for (std::size_t i = 1; i < b.solids.size(); ++i) {
                const ColliderRec& s = colliders[b.solids[i]];
                const Aabb more = BoxBounds(com.Then({s.local.position - b.com, s.local.rotation}), s.size);
                c.box.min = glm::min(c.box.min, more.min);
                c.box.max = glm::max(c.box.max, more.max);
            }
            movingExtentZ = std::max(movingExtentZ, c.box.max.z - c.box.min.z);
            movingCandidates.push_back(c);
        }
        std::sort(movingCandidates.begin(), movingCandidates.end(),
                  [](const RayCandidate& a, const RayCandidate& b) { return a.box.min.z < b.box.min.z; });
        for (std::uint32_t i = 0; i < colliders.size(); ++i) {
            const ColliderRec& c = colliders[i];
            // Leaves the solid boxes and tilted planes of static bodies. Flat ones are met by
            // CastFlatGrounds().
            if (!c.alive || c.trigger || c.flat || !c.object || bodies[c.body].Moving()) continue;
            Aabb box{Vec3(-INFINITY), Vec3(INFINITY)};  // a tilted plane reaches everywhere
            // The object's transform already includes the collider's local pose.
            if (c.kind == ShapeKind::Box) box = BoxBounds(ToPose(c.object->getWorldTransform()), c.size);
            staticCandidates.push_back({box, c.body, i, false, c.layer});
        }
    }

    // The candidates whose boxes meet `query`, on the mask's layers, but `self`.
    void FindNearCandidates(const Aabb& query, LayerMask mask, std::uint32_t self) {
        // The list points into the two candidate lists, so it must not be used after they are
        // refilled.
        nearCandidates.clear();
        // The boxes are sorted by where they begin, not where they end. One reaching the query
        // cannot begin earlier than the longest box's length before it: with the query starting at
        // z = 10 and the longest box 5 long, the search starts at z = 5.
        const auto first = std::lower_bound(
            movingCandidates.begin(), movingCandidates.end(), query.min.z - movingExtentZ,
            [](const RayCandidate& c, float z) { return c.box.min.z < z; });
        for (auto it = first; it != movingCandidates.end() && it->box.min.z <= query.max.z; ++it) {
            if (it->body != self && (mask & LayerBit(it->layer)) && it->box.Overlaps(query)) nearCandidates.push_back(&*it);
        }
        for (const RayCandidate& c : staticCandidates) {
            if (c.body != self && (mask & LayerBit(c.layer)) && c.box.Overlaps(query)) nearCandidates.push_back(&c);
        }
    }

    // The closest hit of a wheel's ray: flat grounds, then the near candidates.
    bool CastWheelRay(const Vec3& origin, const Vec3& dir, float maxDistance, LayerMask mask, RayHit& hit) {
        // Does not recount the layers, as Step() has just done so, and relies on
        // FindNearCandidates() having left out the car itself.
        float best = maxDistance;
        bool found = CastFlatGrounds(origin, dir, mask, best, hit);
        if (nearCandidates.empty()) return found;
        // Only the exact tests and the closest-hit bookkeeping of this object are used; no
        // broadphase search takes place.
        BroadphaseRay ray(*this, origin, dir, best, mask, BodyId{});
        for (const RayCandidate* c : nearCandidates) {
            if (c->compound) {
                ray.TestCompound(c->body);
            } else {
                ray.TestStandalone(*colliders[c->collider].object, c->body, c->collider);
            }
        }
        if (ray.found) hit = ray.hit;
        return found || ray.found;
    }

    void FindGround(const BodyRec& self, std::uint32_t selfSlot, WheelState& w) {
        // From the mount to the lowest point of the tyre with the suspension fully extended.
        const float length = w.settings.suspensionTravel + w.settings.radius;
        // Reset first, so that a miss does not leave last step's ground behind.
        w.ground = WheelGround{};
        RayHit hit;
        if (!CastWheelRay(w.mountWorld, w.down, length, w.settings.groundMask, hit)) return;
        (void)self;
        (void)selfSlot;
        w.ground.hit = true;
        w.ground.point = hit.point;
        w.ground.normal = hit.normal;
        w.ground.distance = hit.distance;
        w.ground.bodyId = hit.body;
        w.ground.colliderId = hit.collider;
        const BodyRec& g = bodies[hit.body.index];
        if (g.rigid) {
            // A copy of the ground body's motion for this wheel alone. ApplyGroundReactions()
            // later compares it with the body to find the push.
            w.ground.body = ReadSolverBody(g);
            w.ground.moving = true;
            w.ground.dynamic = g.type == BodyType::Dynamic;
        }
    }

    // The inverse mass is 0 for a kinematic body, which tells a solver that it cannot be pushed.
    static SolverBody ReadSolverBody(const BodyRec& b) {
        SolverBody s;
        const btRigidBody& r = *b.rigid;
        s.centerOfMass = ToVec(r.getCenterOfMassPosition());
        s.linearVelocity = ToVec(r.getLinearVelocity());
        s.angularVelocity = ToVec(r.getAngularVelocity());
        s.inverseMass = r.getInvMass();
        s.inverseInertia = ToMat(r.getInvInertiaTensorWorld());
        return s;
    }

    // ---- stepping ------------------------------------------------------------

    void ApplyDrag(float dt) {
        // Divides instead of subtracting, so even a huge drag slows a body towards 0 and never
        // reverses it. A speed of 10 with drag 0.5 and a step of 0.02 becomes 10 / 1.01, about
        // 9.9.
        for (BodyRec& b : bodies) {
            if (!b.alive || b.type != BodyType::Dynamic) continue;
            if (b.linearDrag > 0.0f) b.rigid->setLinearVelocity(b.rigid->getLinearVelocity() / (1.0f + b.linearDrag * dt));
            if (b.angularDrag > 0.0f) {
                b.rigid->setAngularVelocity(b.rigid->getAngularVelocity() / (1.0f + b.angularDrag * dt));
            }
        }
    }

    // Bodies go in slot order, and each one's result is written back before the next is solved, so
    // the order affects cars that stand on each other. Kinematic bodies are left out, as wheels
    // could not move them.
    void SolveWheels(float dt) {
        for (std::uint32_t slot = 0; slot < bodies.size(); ++slot) {
            BodyRec& b = bodies[slot];
            if (!b.alive || b.wheels.empty() || b.type != BodyType::Dynamic) continue;
            SolveWheelsOf(b, slot, dt);
        }
    }

    void SolveWheelsOf(BodyRec& b, std::uint32_t slot, float dt) {
        const Pose origin = OriginPose(b);
        wheelScratch.clear();
        // Starts inside out, so that the first wheel sets both corners.
        Aabb reach{Vec3(INFINITY), Vec3(-INFINITY)};
        LayerMask mask = 0;
        const Vec3 down = -(origin.rotation * Vec3(0, 1, 0));
        for (std::uint32_t wi : b.wheels) {
            WheelState& w = wheels[wi].state;
            w.mountWorld = origin.Apply(w.settings.mount);
            w.down = down;
            const Vec3 end = w.mountWorld + w.down * (w.settings.suspensionTravel + w.settings.radius);
            reach.min = glm::min(reach.min, glm::min(w.mountWorld, end));
            reach.max = glm::max(reach.max, glm::max(w.mountWorld, end));
            mask |= w.settings.groundMask;
            // Points into the wheel table, which does not grow during a step.
            wheelScratch.push_back(&w);
        }
        // One search for the whole car, with the box around all its wheel rays and the layers of
        // all its wheels together.
        FindNearCandidates(reach, mask, slot);
        // All grounds are found before anything is solved, so every wheel starts from the same
        // state of the car.
        for (WheelState* w : wheelScratch) FindGround(b, slot, *w);
        SolverBody body = ReadSolverBody(b);
        WheelModel::Solve(body, origin.rotation, wheelScratch, dt, Vec3(0, GRAVITY, 0));
        b.rigid->setLinearVelocity(ToBt(body.linearVelocity));
        b.rigid->setAngularVelocity(ToBt(body.angularVelocity));
        ApplyGroundReactions();
    }

    // Wheels standing on dynamic bodies push them back. Each wheel worked on
    // its own copy of the ground's motion; the changes add up.
    void ApplyGroundReactions() {
        const bool any = std::any_of(wheelScratch.begin(), wheelScratch.end(),
                                     [](const WheelState* w) { return w->ground.hit && w->ground.dynamic; });
        if (!any) return;
        // The first 16 wheels of a body take part; a fixed array avoids the heap.
        std::array<std::pair<Vec3, Vec3>, 16> deltas{};
        const std::size_t n = std::min(wheelScratch.size(), deltas.size());
        // Two passes are needed when wheels share a ground body. If it moves at 1 and two wheels
        // left their copies at 1.2 and 1.3, the deltas are 0.2 and 0.3 and the result is 1.5.
        // Applying each at once would measure the second against 1.2 and end at 1.3.
        for (std::size_t i = 0; i < n; ++i) {
            const WheelGround& g = wheelScratch[i]->ground;
            if (!g.hit || !g.dynamic) continue;
            const SolverBody start = ReadSolverBody(bodies[g.bodyId.index]);
            deltas[i] = {g.body.linearVelocity - start.linearVelocity, g.body.angularVelocity - start.angularVelocity};
        }
        for (std::size_t i = 0; i < n; ++i) {
            const WheelGround& g = wheelScratch[i]->ground;
            if (!g.hit || !g.dynamic) continue;
            btRigidBody& r = *bodies[g.bodyId.index].rigid;
            r.setLinearVelocity(r.getLinearVelocity() + ToBt(deltas[i].first));
            r.setAngularVelocity(r.getAngularVelocity() + ToBt(deltas[i].second));
            // A sleeping body would not be moved by its new velocity.
            r.activate();
        }
    }

    void RecordPreStepMotion() {
        for (BodyRec& b : bodies) {
            if (!b.alive || !b.rigid) continue;
            b.preLinear = ToVec(b.rigid->getLinearVelocity());
            b.preAngular = ToVec(b.rigid->getAngularVelocity());
            b.preCom = ToVec(b.rigid->getCenterOfMassPosition());
        }
    }

    // The velocity of the body's point at world position p, spin included. Static bodies have
    // none.
    Vec3 PreVelocityAt(const BodyRec& b, const Vec3& p) const {
        if (!b.rigid) return Vec3(0.0f);
        return b.preLinear + glm::cross(b.preAngular, p - b.preCom);
    }

    // The order matters: triggers follow their bodies before contacts are found, drag acts before
    // the wheels read velocities, and the motion is recorded after the wheels have changed it but
    // before the library resolves impacts.
    void Step(float dt) {
        ClearEvents();
        // Written as a negated comparison so that NaN is refused too. Events of the step before
        // are gone even then.
        if (!(dt > 0.0f) || !std::isfinite(dt)) return;
        RecountLayers();
        SyncAttachedTriggers();
        ApplyDrag(dt);
        ListRayCandidates();
        SolveWheels(dt);
        RecordPreStepMotion();
        // With 0 substeps the library advances once by exactly dt, instead of cutting time into
        // fixed steps of its own and carrying a rest over.
        world->stepSimulation(dt, 0);
        CollectPairs();
    }

    void ClearEvents() {
        contactEvents.clear();
        contactPoints.clear();
        triggerEvents.clear();
    }

    void CollectPairs() {
        contacts.BeginStep();
        triggers.BeginStep();
        const int count = dispatcher->getNumManifolds();
        for (int i = 0; i < count; ++i) {
            const btPersistentManifold& m = *dispatcher->getManifoldByIndexInternal(i);
            // The library keeps a manifold while two bounds overlap, even if the shapes do not
            // touch.
            if (m.getNumContacts() == 0) continue;
            const ObjectRef r0 = Ref(*m.getBody0());
            const ObjectRef r1 = Ref(*m.getBody1());
            if (r0.trigger || r1.trigger) {
                ObserveTrigger(m, r0, r1, std::uint32_t(i));
            } else {
                float closest = m.getContactPoint(0).getDistance();
                // The smallest distance of all points; below 0 the shapes overlap.
                for (int j = 1; j < m.getNumContacts(); ++j) closest = std::min(closest, m.getContactPoint(j).getDistance());
                // The smaller slot goes first, so a pair has one key whichever side the library
                // puts each body on. Several manifolds may share a key, for example a car touching
                // two colliders of one static body. The manifold's index is passed along for
                // AppendBeginEvent(), which runs before the manifolds can change.
                contacts.Observe(ContactTracker::Key(std::min(r0.body, r1.body), std::max(r0.body, r1.body)), closest,
                                 std::uint32_t(i));
            }
        }
        contacts.EndStep();
        triggers.EndStep();
        // Read only after EndStep(), when all observations of the step are in.
        for (const ContactTracker::Range& range : contacts.Begun()) AppendBeginEvent(range);
        for (std::uint64_t key : contacts.Ended()) AppendEndEvent(key);
        for (const ContactTracker::Range& range : triggers.Begun()) AppendTriggerEvent(range.key);
    }

    void ObserveTrigger(const btPersistentManifold& m, const ObjectRef& r0, const ObjectRef& r1, std::uint32_t source) {
        // At most one side is a trigger, as the filter refuses pairs of two.
        const bool triggerIs0 = r0.trigger;
        const ObjectRef& t = triggerIs0 ? r0 : r1;
        const ObjectRef& o = triggerIs0 ? r1 : r0;
        // Goes point by point because a compound can touch the trigger with several solids, and
        // each of them is a pair of its own.
        for (int j = 0; j < m.getNumContacts(); ++j) {
            const btManifoldPoint& p = m.getContactPoint(j);
            bool known = false;
            const std::uint32_t other = ColliderAt(o, triggerIs0 ? p.m_index1 : p.m_index0, known);
            // The trigger goes first whatever the slot numbers are; AppendTriggerEvent() relies on
            // that order.
            if (known) triggers.Observe(ContactTracker::Key(t.collider, other), p.getDistance(), source);
        }
    }

    void AppendBeginEvent(const ContactTracker::Range& range) {
        const std::uint32_t a = ContactTracker::First(range.key);
        const std::uint32_t b = ContactTracker::Second(range.key);
        ContactEvent e = MakeEvent(true, a, b);
        e.firstPoint = std::uint32_t(contactPoints.size());
        float deepest = INFINITY;
        const auto& seen = contacts.Observations();
        // Runs over all manifolds of the pair, so the points of several colliders share one event,
        // up to MAX_EVENT_POINTS.
        for (std::uint32_t i = range.first; i < range.first + range.count; ++i) {
            const btPersistentManifold& m = *dispatcher->getManifoldByIndexInternal(int(seen[i].source));
            const ObjectRef r0 = Ref(*m.getBody0());
            const bool aIs0 = r0.body == a;
            for (int j = 0; j < m.getNumContacts() && e.pointCount < MAX_EVENT_POINTS; ++j) {
                const btManifoldPoint& p = m.getContactPoint(j);
                // The library's normal points from its second body to its first. Events want it
                // from b to a, so it is turned round if a is the second.
                const Vec3 n = ToVec(p.m_normalWorldOnB) * (aIs0 ? 1.0f : -1.0f);
                // Halfway between the two surfaces, which lie apart or overlap slightly.
                contactPoints.push_back({ToVec(p.getPositionWorldOnA() + p.getPositionWorldOnB()) * 0.5f, n});
                ++e.pointCount;
                if (p.getDistance() < deepest) {  // the deepest point goes first
                    deepest = p.getDistance();
                    // With distances -0.01 and then -0.03, the second point moves to the front and
                    // the first takes its place. The event's colliders change along with it.
                    std::swap(contactPoints[e.firstPoint], contactPoints.back());
                    SetEventColliders(e, m, p, aIs0);
                }
            }
        }
        // There is a point to read, as CollectPairs() passes on no manifold without contacts.
        const Vec3 at = contactPoints[e.firstPoint].point;
        e.relativeVelocity = PreVelocityAt(bodies[b], at) - PreVelocityAt(bodies[a], at);
        contactEvents.push_back(e);
    }

    void SetEventColliders(ContactEvent& e, const btPersistentManifold& m, const btManifoldPoint& p, bool aIs0) {
        bool known0 = false;
        bool known1 = false;
        const std::uint32_t c0 = ColliderAt(Ref(*m.getBody0()), p.m_index0, known0);
        const std::uint32_t c1 = ColliderAt(Ref(*m.getBody1()), p.m_index1, known1);
        const ColliderId id0 = known0 ? ColliderHandle(c0) : ColliderId{};
        const ColliderId id1 = known1 ? ColliderHandle(c1) : ColliderId{};
        // The library's sides are matched to the event's, so colliderA always belongs to body a. A
        // side whose collider is not known gets a null handle.
        e.colliderA = aIs0 ? id0 : id1;
        e.colliderB = aIs0 ? id1 : id0;
        e.colliderUserA = e.colliderA.IsNull() ? nullptr : colliders[e.colliderA.index].user;
        e.colliderUserB = e.colliderB.IsNull() ? nullptr : colliders[e.colliderB.index].user;
    }

    ContactEvent MakeEvent(bool begin, std::uint32_t a, std::uint32_t b) const {
        ContactEvent e;
        e.begin = begin;
        e.a = BodyHandle(a);
        e.b = BodyHandle(b);
        // Copied now, so that the receiver can still tell whom the event concerns after a body has
        // been destroyed.
        e.userA = bodies[a].user;
        e.userB = bodies[b].user;
        return e;
    }

    void AppendEndEvent(std::uint64_t key) {
        const std::uint32_t a = ContactTracker::First(key);
        const std::uint32_t b = ContactTracker::Second(key);
        ContactEvent e = MakeEvent(false, a, b);
        // pointCount stays 0, so the range is empty. With no contact point left, the velocity is
        // that of the centres as they move now, without spin.
        e.firstPoint = std::uint32_t(contactPoints.size());
        const auto velocity = [](const BodyRec& r) {
            return r.rigid ? ToVec(r.rigid->getLinearVelocity()) : Vec3(0.0f);
        };
        e.relativeVelocity = velocity(bodies[b]) - velocity(bodies[a]);
        contactEvents.push_back(e);
    }

    void AppendTriggerEvent(std::uint64_t key) {
        const std::uint32_t t = ContactTracker::First(key);
        const std::uint32_t o = ContactTracker::Second(key);
        TriggerEvent e;
        e.trigger = ColliderHandle(t);
        e.other = ColliderHandle(o);
        e.triggerBody = BodyHandle(colliders[t].body);
        e.otherBody = BodyHandle(colliders[o].body);
        e.triggerUser = colliders[t].user;
        e.otherUser = colliders[o].user;
        triggerEvents.push_back(e);
    }
};

// ---- PhysicsWorld ------------------------------------------------------------

PhysicsWorld::PhysicsWorld() : m_impl(std::make_unique<Impl>()) {}
// Defined here because the unique_ptr can only destroy Impl where its definition is known.
PhysicsWorld::~PhysicsWorld() = default;

BodyId PhysicsWorld::CreateBody(const BodySettings& s) {
    // The negated form refuses NaN along with zero, negative and infinite masses.
    if (s.type == BodyType::Dynamic && !(s.mass > 0.0f && std::isfinite(s.mass))) {
        Log::Error(Str("Physics: a dynamic body needs a mass above 0 (got ", s.mass, "); the body stays inert"));
        return {};
    }
    if (!ValidLayer(s.layer)) {
        Log::Error(Str("Physics: layer ", s.layer, " is outside 0..31; the body stays inert"));
        return {};
    }
    Impl& m = *m_impl;
    const std::uint32_t slot = Allocate(m.bodies, m.freeBodies);
    // Taken after Allocate(), which may have moved the table.
    BodyRec& b = m.bodies[slot];
    b.type = s.type;
    b.mass = s.type == BodyType::Dynamic ? s.mass : std::max(s.mass, 0.0f);
    b.linearDrag = std::max(s.linearDrag, 0.0f);
    b.angularDrag = std::max(s.angularDrag, 0.0f);
    b.layer = s.layer;
    b.user = s.user;
    // Normalised because the rotation is later turned into a matrix and back, and a scaled
    // quaternion would not rotate cleanly.
    const Pose origin{s.position, glm::normalize(s.rotation)};
    if (b.Moving()) {
        m.CreateRigid(b, slot, origin);
    } else {
        b.pose = origin;
    }
    ++m.liveBodies;
    m.layerCountsDirty = true;
    return m.BodyHandle(slot);
}

// Ends the body's contacts at once: the end events can be read from ContactEvents() until the next
// step or ClearEvents(). The body's colliders and wheels go with it, and their handles become
// invalid.
void PhysicsWorld::DestroyBody(BodyId id) {
    if (Lookup(m_impl->bodies, id)) m_impl->DestroyBodySlot(id.index);
}

bool PhysicsWorld::IsValid(BodyId id) const { return Lookup(m_impl->bodies, id) != nullptr; }

BodyType PhysicsWorld::Type(BodyId id) const {
    const BodyRec* b = Lookup(m_impl->bodies, id);
    return b ? b->type : BodyType::Static;
}

void PhysicsWorld::SetKinematic(BodyId id, bool kinematic) {
    BodyRec* b = Lookup(m_impl->bodies, id);
    if (!b || !b->Moving()) return;
    const BodyType type = kinematic ? BodyType::Kinematic : BodyType::Dynamic;
    // Repeating the present state must do nothing, since ApplyKind() would stop a kinematic body
    // that is under way.
    if (b->type == type) return;
    b->type = type;
    m_impl->ApplyKind(*b);
}

void PhysicsWorld::SetMass(BodyId id, float mass) {
    BodyRec* b = Lookup(m_impl->bodies, id);
    if (!b) return;
    if (!(mass > 0.0f && std::isfinite(mass))) {
        Log::Error(Str("Physics: mass must be above 0 (got ", mass, "); kept ", b->mass));
        return;
    }
    // For a kinematic body the value is only stored, as UpdateMass() gives the library 0 until it
    // turns dynamic.
    b->mass = mass;
    m_impl->UpdateMass(*b);
}

float PhysicsWorld::Mass(BodyId id) const {
    const BodyRec* b = Lookup(m_impl->bodies, id);
    return b ? b->mass : 0.0f;
}

// Negative values become 0: in ApplyDrag() they would push the divisor below 1 and speed the body
// up.
void PhysicsWorld::SetDrag(BodyId id, float linear, float angular) {
    if (BodyRec* b = Lookup(m_impl->bodies, id)) {
        b->linearDrag = std::max(linear, 0.0f);
        b->angularDrag = std::max(angular, 0.0f);
    }
}

float PhysicsWorld::LinearDrag(BodyId id) const {
    const BodyRec* b = Lookup(m_impl->bodies, id);
    return b ? b->linearDrag : 0.0f;
}

float PhysicsWorld::AngularDrag(BodyId id) const {
    const BodyRec* b = Lookup(m_impl->bodies, id);
    return b ? b->angularDrag : 0.0f;
}

void PhysicsWorld::SetCenterOfMass(BodyId id, const Vec3& local) {
    BodyRec* b = Lookup(m_impl->bodies, id);
    if (!b || !Finite(local)) return;
    b->comExplicit = true;
    if (!b->rigid) {
        b->com = local;
        return;
    }
    // Read before b->com changes, for the same reason as in RebuildCompound(): the origin is
    // derived from the present centre.
    const Pose origin = m_impl->OriginPose(*b);
    const Vec3 oldComWorld = origin.Apply(b->com);
    b->com = local;
    for (int i = 0; i < int(b->solids.size()); ++i) {
        // Children are shifted in place rather than rebuilt. The last argument has the compound
        // recompute its bounds, needed just once, with the last child.
        b->compound->updateChildTransform(i, m_impl->ChildTransform(*b, m_impl->colliders[b->solids[std::size_t(i)]]),
                                          i + 1 == int(b->solids.size()));
    }
    m_impl->PlaceCenterOfMass(*b, origin, oldComWorld);
    m_impl->UpdateMass(*b);
}

Vec3 PhysicsWorld::CenterOfMass(BodyId id) const {
    const BodyRec* b = Lookup(m_impl->bodies, id);
    return b ? b->com : Vec3(0.0f);
}

Vec3 PhysicsWorld::WorldCenterOfMass(BodyId id) const {
    const BodyRec* b = Lookup(m_impl->bodies, id);
    return b ? m_impl->OriginPose(*b).Apply(b->com) : Vec3(0.0f);
}

void PhysicsWorld::SetLayer(BodyId id, int layer) {
    BodyRec* b = Lookup(m_impl->bodies, id);
    if (!b) return;
    if (!ValidLayer(layer)) {
        Log::Error(Str("Physics: layer ", layer, " is outside 0..31; kept ", b->layer));
        return;
    }
    b->layer = layer;
    for (std::uint32_t s : b->colliders) {
        ColliderRec& c = m_impl->colliders[s];
        // Colliders with a layer of their own keep it.
        if (!c.ownLayer) c.layer = layer;
        if (c.object) m_impl->RefreshPairs(*c.object);
    }
    if (b->rigid) m_impl->RefreshPairs(*b->rigid);
    m_impl->layerCountsDirty = true;
}

int PhysicsWorld::Layer(BodyId id) const {
    const BodyRec* b = Lookup(m_impl->bodies, id);
    return b ? b->layer : 0;
}

void* PhysicsWorld::BodyUser(BodyId id) const {
    const BodyRec* b = Lookup(m_impl->bodies, id);
    return b ? b->user : nullptr;
}

void PhysicsWorld::SetBodyUser(BodyId id, void* user) {
    if (BodyRec* b = Lookup(m_impl->bodies, id)) b->user = user;
}

// A jump, not a motion: both transforms are set, so the library sees no velocity in it, and a
// dynamic body keeps the velocity it had.
void PhysicsWorld::SetPose(BodyId id, const Vec3& position, const Quat& rotation) {
    BodyRec* b = Lookup(m_impl->bodies, id);
    if (!b || !Finite(position)) return;
    const Pose origin{position, glm::normalize(rotation)};
    if (!b->rigid) {
        b->pose = origin;
        // A static body exists in the library only through its colliders, so each has to be moved.
        for (std::uint32_t s : b->colliders) m_impl->PlaceStandalone(*b, m_impl->colliders[s]);
        return;
    }
    const btTransform t = Pose{origin.Apply(b->com), origin.rotation}.ToBt();
    b->rigid->setWorldTransform(t);
    b->rigid->setInterpolationWorldTransform(t);
    b->rigid->activate(true);
    // Brings the bounds up to date at once, so that a ray cast before the next step finds the body
    // in its new place.
    m_impl->world->updateSingleAabb(b->rigid.get());
}

// Unlike SetPose(), leaves the interpolation transform behind. From the difference the library
// works out the body's velocity in the next step, and that is what pushes and carries dynamic
// bodies.
void PhysicsWorld::MoveKinematic(BodyId id, const Vec3& position, const Quat& rotation) {
    BodyRec* b = Lookup(m_impl->bodies, id);
    if (!b || b->type != BodyType::Kinematic || !Finite(position)) return;
    const Pose origin{position, glm::normalize(rotation)};
    b->rigid->setWorldTransform(Pose{origin.Apply(b->com), origin.rotation}.ToBt());
}

void PhysicsWorld::GetPose(BodyId id, Vec3& position, Quat& rotation) const {
    const BodyRec* b = Lookup(m_impl->bodies, id);
    if (!b) {
        position = Vec3(0.0f);
        rotation = Quat(1, 0, 0, 0);
        return;
    }
    const Pose origin = m_impl->OriginPose(*b);
    position = origin.position;
    rotation = origin.rotation;
}

Vec3 PhysicsWorld::Position(BodyId id) const {
    const BodyRec* b = Lookup(m_impl->bodies, id);
    return b ? m_impl->OriginPose(*b).position : Vec3(0.0f);
}

Quat PhysicsWorld::Rotation(BodyId id) const {
    const BodyRec* b = Lookup(m_impl->bodies, id);
    return b ? m_impl->OriginPose(*b).rotation : Quat(1, 0, 0, 0);
}

Vec3 PhysicsWorld::Velocity(BodyId id) const {
    const BodyRec* b = Lookup(m_impl->bodies, id);
    return b && b->rigid ? ToVec(b->rigid->getLinearVelocity()) : Vec3(0.0f);
}

// Ignored for kinematic bodies, whose velocity comes from their movement. A sleeping body is
// woken, or the new velocity would have no effect.
void PhysicsWorld::SetVelocity(BodyId id, const Vec3& v) {
    BodyRec* b = Lookup(m_impl->bodies, id);
    if (!b || b->type != BodyType::Dynamic || !Finite(v)) return;
    b->rigid->setLinearVelocity(ToBt(v));
    b->rigid->activate(true);
}

Vec3 PhysicsWorld::AngularVelocity(BodyId id) const {
    const BodyRec* b = Lookup(m_impl->bodies, id);
    return b && b->rigid ? ToVec(b->rigid->getAngularVelocity()) : Vec3(0.0f);
}

void PhysicsWorld::SetAngularVelocity(BodyId id, const Vec3& w) {
    BodyRec* b = Lookup(m_impl->bodies, id);
    if (!b || b->type != BodyType::Dynamic || !Finite(w)) return;
    b->rigid->setAngularVelocity(ToBt(w));
    b->rigid->activate(true);
}

Vec3 PhysicsWorld::VelocityAt(BodyId id, const Vec3& p) const {
    const BodyRec* b = Lookup(m_impl->bodies, id);
    // Despite its name, the library call wants the offset from the centre of mass in world axes,
    // so p is a world position.
    return b && b->rigid ? ToVec(b->rigid->getVelocityInLocalPoint(ToBt(p) - b->rigid->getCenterOfMassPosition()))
                         : Vec3(0.0f);
}

// The library adds forces up until the next step and clears them after it, so a lasting force has
// to be added again for each step.
void PhysicsWorld::AddForce(BodyId id, const Vec3& f) {
    BodyRec* b = Lookup(m_impl->bodies, id);
    if (!b || b->type != BodyType::Dynamic || !Finite(f)) return;
    b->rigid->applyCentralForce(ToBt(f));
    b->rigid->activate();
}

void PhysicsWorld::AddForceAtPosition(BodyId id, const Vec3& f, const Vec3& p) {
    BodyRec* b = Lookup(m_impl->bodies, id);
    if (!b || b->type != BodyType::Dynamic || !Finite(f) || !Finite(p)) return;
    // A force away from the centre also turns the body by offset x force: (0, 0, 10) applied 1
    // along x from the centre gives a torque of (0, -10, 0).
    b->rigid->applyForce(ToBt(f), ToBt(p) - b->rigid->getCenterOfMassPosition());
    b->rigid->activate();
}

void PhysicsWorld::AddTorque(BodyId id, const Vec3& t) {
    BodyRec* b = Lookup(m_impl->bodies, id);
    if (!b || b->type != BodyType::Dynamic || !Finite(t)) return;
    b->rigid->applyTorque(ToBt(t));
    b->rigid->activate();
}

ColliderId PhysicsWorld::AddBox(BodyId id, const BoxSettings& s) {
    Impl& m = *m_impl;
    if (!Lookup(m.bodies, id)) {
        Log::Error("Physics: a box collider needs a body; it stays inert");
        return {};
    }
    // A size of 0 is allowed and is raised to MIN_BOX_SIZE wherever it is used.
    if (!Finite(s.size) || s.size.x < 0.0f || s.size.y < 0.0f || s.size.z < 0.0f) {
        Log::Error(Str("Physics: a box collider cannot have a negative size (", s.size.x, ", ", s.size.y, ", ",
                       s.size.z, "); it stays inert"));
        return {};
    }
    // -1 means that the collider follows the body's layer, now and after later changes.
    if (s.layer != -1 && !ValidLayer(s.layer)) {
        Log::Error(Str("Physics: layer ", s.layer, " is outside 0..31; the collider stays inert"));
        return {};
    }
    const std::uint32_t slot = Allocate(m.colliders, m.freeColliders);
    BodyRec& b = m.bodies[id.index];  // after Allocate: the collider table may have moved, not the bodies
    ColliderRec& c = m.colliders[slot];
    c.body = id.index;
    c.kind = ShapeKind::Box;
    c.size = s.size;
    c.local = {s.center, glm::normalize(s.rotation)};
    c.trigger = s.trigger;
    c.ownLayer = s.layer != -1;
    c.layer = c.ownLayer ? s.layer : b.layer;
    c.user = s.user;
    c.shape = Impl::MakeBox(s.size);
    b.colliders.push_back(slot);
    // A solid on a moving body joins the compound, which shifts an automatic centre of mass and
    // the inertia. A trigger must not, since it has neither mass nor contact response, so it
    // becomes an object of its own that follows the body.
    if (b.Moving() && !c.trigger) {
        b.solids.push_back(slot);
        m.RebuildCompound(b);
    } else {
        m.AddStandalone(b, slot);
    }
    m.layerCountsDirty = true;
    return m.ColliderHandle(slot);
}

ColliderId PhysicsWorld::AddPlane(BodyId id, const PlaneSettings& s) {
    Impl& m = *m_impl;
    BodyRec* b = Lookup(m.bodies, id);
    // The library's plane shape is endless and made for static objects only.
    if (!b || b->Moving()) {
        Log::Error("Physics: a ground plane needs a static body; it stays inert");
        return {};
    }
    if (!Finite(s.normal) || glm::length(s.normal) < 1e-6f || (s.layer != -1 && !ValidLayer(s.layer))) {
        Log::Error("Physics: a ground plane needs a non-zero normal and a layer in 0..31; it stays inert");
        return {};
    }
    const std::uint32_t slot = Allocate(m.colliders, m.freeColliders);
    ColliderRec& c = m.colliders[slot];
    c.body = id.index;
    c.kind = ShapeKind::Plane;
    // With a unit normal, the offset is a true distance from the body's origin along it.
    c.planeNormal = glm::normalize(s.normal);
    c.planeOffset = s.offset;
    c.ownLayer = s.layer != -1;
    c.layer = c.ownLayer ? s.layer : b->layer;
    c.user = s.user;
    c.shape = std::make_unique<btStaticPlaneShape>(ToBt(c.planeNormal), s.offset);
    b->colliders.push_back(slot);
    // Also finds out whether the plane is flat, which decides how rays will meet it.
    m.AddStandalone(*b, slot);
    m.layerCountsDirty = true;
    return m.ColliderHandle(slot);
}

void PhysicsWorld::RemoveCollider(ColliderId id) {
    if (Lookup(m_impl->colliders, id)) m_impl->RemoveColliderSlot(id.index);
}

bool PhysicsWorld::IsValid(ColliderId id) const { return Lookup(m_impl->colliders, id) != nullptr; }

void PhysicsWorld::SetBoxSize(ColliderId id, const Vec3& size) {
    Impl& m = *m_impl;
    ColliderRec* c = Lookup(m.colliders, id);
    if (!c || c->kind != ShapeKind::Box) return;
    if (!Finite(size) || size.x < 0.0f || size.y < 0.0f || size.z < 0.0f) {
        Log::Error(Str("Physics: a box collider cannot have a negative size (", size.x, ", ", size.y, ", ", size.z,
                       "); kept its size"));
        return;
    }
    c->size = size;
    Impl::ResizeBox(static_cast<btBoxShape&>(*c->shape), size);
    BodyRec& b = m.bodies[c->body];
    const auto it = std::find(b.solids.begin(), b.solids.end(), id.index);
    if (it != b.solids.end()) {
        // Resized in place: the pairs (and so the contacts) of the body live on.
        b.compound->updateChildTransform(int(it - b.solids.begin()), m.ChildTransform(b, *c), true);
        // The inertia follows the new size, while the centre of mass stays where it was.
        m.UpdateMass(b);
        m.world->updateSingleAabb(b.rigid.get());
    } else if (c->object) {
        // The shape has changed under an object that stands still, so placing it again is what
        // refreshes its bounds.
        m.PlaceStandalone(b, *c);
    }
}

Vec3 PhysicsWorld::BoxSize(ColliderId id) const {
    const ColliderRec* c = Lookup(m_impl->colliders, id);
    return c ? c->size : Vec3(0.0f);
}

void PhysicsWorld::SetColliderPose(ColliderId id, const Vec3& center, const Quat& rotation) {
    Impl& m = *m_impl;
    ColliderRec* c = Lookup(m.colliders, id);
    if (!c || !Finite(center)) return;
    c->local = {center, glm::normalize(rotation)};
    BodyRec& b = m.bodies[c->body];
    const auto it = std::find(b.solids.begin(), b.solids.end(), id.index);
    if (it != b.solids.end()) {
        // Moving a solid shifts an automatic centre of mass, and with it the place of every other
        // child, so the whole compound is rebuilt.
        m.RebuildCompound(b);
    } else {
        m.PlaceStandalone(b, *c);
    }
}

Vec3 PhysicsWorld::ColliderCenter(ColliderId id) const {
    const ColliderRec* c = Lookup(m_impl->colliders, id);
    return c ? c->local.position : Vec3(0.0f);
}

bool PhysicsWorld::IsTrigger(ColliderId id) const {
    const ColliderRec* c = Lookup(m_impl->colliders, id);
    return c && c->trigger;
}

BodyId PhysicsWorld::ColliderBody(ColliderId id) const {
    const ColliderRec* c = Lookup(m_impl->colliders, id);
    return c ? m_impl->BodyHandle(c->body) : BodyId{};
}

void* PhysicsWorld::ColliderUser(ColliderId id) const {
    const ColliderRec* c = Lookup(m_impl->colliders, id);
    return c ? c->user : nullptr;
}

WheelId PhysicsWorld::AddWheel(BodyId id, const WheelSettings& s) {
    Impl& m = *m_impl;
    BodyRec* b = Lookup(m.bodies, id);
    if (!b || !b->Moving()) {
        Log::Error("Physics: a wheel needs a rigid body that moves; it stays inert");
        return {};
    }
    if (!(s.radius > 0.0f) || !std::isfinite(s.radius)) {
        Log::Error(Str("Physics: a wheel needs a radius above 0 (got ", s.radius, "); it stays inert"));
        return {};
    }
    const std::uint32_t slot = Allocate(m.wheels, m.freeWheels);
    WheelRec& w = m.wheels[slot];
    w.body = id.index;
    w.state.settings = s;
    w.state.settings.suspensionTravel = std::max(s.suspensionTravel, 0.0f);
    b->wheels.push_back(slot);
    m.ApplyKind(*b);  // bodies on wheels never sleep
    const Pose origin = m.OriginPose(*b);
    // Gives the wheel a place in the world before the first step has solved it.
    w.state.mountWorld = origin.Apply(s.mount);
    w.state.down = -(origin.rotation * Vec3(0, 1, 0));
    return {slot, w.generation};
}

void PhysicsWorld::RemoveWheel(WheelId id) {
    Impl& m = *m_impl;
    WheelRec* w = Lookup(m.wheels, id);
    if (!w) return;
    BodyRec& b = m.bodies[w->body];
    std::erase(b.wheels, id.index);
    Release(m.wheels, m.freeWheels, id.index);
    // Runs after the wheel has left the list, so that a body without wheels may sleep again.
    m.ApplyKind(b);
}

bool PhysicsWorld::IsValid(WheelId id) const { return Lookup(m_impl->wheels, id) != nullptr; }

// An invalid handle reads as default settings. The reference into the table holds only until a
// wheel is added or this one is removed.
const WheelSettings& PhysicsWorld::GetWheelSettings(WheelId id) const {
    static const WheelSettings NONE{};
    const WheelRec* w = Lookup(m_impl->wheels, id);
    return w ? w->state.settings : NONE;
}

void PhysicsWorld::SetWheelSettings(WheelId id, const WheelSettings& s) {
    WheelRec* w = Lookup(m_impl->wheels, id);
    if (!w) return;
    if (!(s.radius > 0.0f) || !std::isfinite(s.radius)) {
        Log::Error(Str("Physics: a wheel needs a radius above 0 (got ", s.radius, "); kept its settings"));
        return;
    }
    // Replaces only the settings: torques, steering and spin carry on, so a wheel can be tuned
    // while it rolls.
    w->state.settings = s;
    w->state.settings.suspensionTravel = std::max(s.suspensionTravel, 0.0f);
}

void PhysicsWorld::SetMotorTorque(WheelId id, float torque) {
    if (WheelRec* w = Lookup(m_impl->wheels, id); w && std::isfinite(torque)) w->state.motorTorque = torque;
}

void PhysicsWorld::SetBrakeTorque(WheelId id, float torque) {
    // Unlike the motor torque, infinity is accepted here; only NaN is refused. Negative values
    // count as no braking.
    if (WheelRec* w = Lookup(m_impl->wheels, id); w && !std::isnan(torque)) w->state.brakeTorque = std::max(torque, 0.0f);
}

void PhysicsWorld::SetSteerAngle(WheelId id, float degrees) {
    if (WheelRec* w = Lookup(m_impl->wheels, id); w && std::isfinite(degrees)) w->state.steerAngle = degrees;
}

float PhysicsWorld::MotorTorque(WheelId id) const {
    const WheelRec* w = Lookup(m_impl->wheels, id);
    return w ? w->state.motorTorque : 0.0f;
}

float PhysicsWorld::BrakeTorque(WheelId id) const {
    const WheelRec* w = Lookup(m_impl->wheels, id);
    return w ? w->state.brakeTorque : 0.0f;
}

float PhysicsWorld::SteerAngle(WheelId id) const {
    const WheelRec* w = Lookup(m_impl->wheels, id);
    return w ? w->state.steerAngle : 0.0f;
}

float PhysicsWorld::SpinRate(WheelId id) const {
    const WheelRec* w = Lookup(m_impl->wheels, id);
    return w ? w->state.spin : 0.0f;
}

bool PhysicsWorld::GetGroundHit(WheelId id, WheelHit& hit) const {
    const WheelRec* w = Lookup(m_impl->wheels, id);
    // On false, `hit` keeps what the caller had in it.
    if (!w || !w->state.grounded) return false;
    hit = w->state.hit;
    return true;
}

void PhysicsWorld::GetWheelPose(WheelId id, Vec3& position, Quat& rotation) const {
    const WheelRec* w = Lookup(m_impl->wheels, id);
    if (!w) return;
    const BodyRec& b = m_impl->bodies[w->body];
    const Pose origin = m_impl->OriginPose(b);
    // Where the last step left the wheel, carried along with the body.
    WheelState s = w->state;
    s.mountWorld = origin.Apply(s.settings.mount);
    s.down = -(origin.rotation * Vec3(0, 1, 0));
    position = WheelModel::WheelCentre(s);
    rotation = WheelModel::WheelRotation(origin.rotation, s);
}

void PhysicsWorld::SetLayerCollision(int a, int b, bool collide) {
    if (!ValidLayer(a) || !ValidLayer(b)) {
        Log::Error(Str("Physics: layers ", a, " and ", b, " must be in 0..31"));
        return;
    }
    Impl& m = *m_impl;
    const bool before = m.LayersCollide(a, b);
    if (collide) {
        // Layers 2 and 5 set bit 5 in row 2 and bit 2 in row 5. Both rows must change, as
        // LayersCollide() reads only one of them.
        m.layerMatrix[std::size_t(a)] |= LayerBit(b);
        m.layerMatrix[std::size_t(b)] |= LayerBit(a);
    } else {
        m.layerMatrix[std::size_t(a)] &= ~LayerBit(b);
        m.layerMatrix[std::size_t(b)] &= ~LayerBit(a);
    }
    // Going through every object is costly, so a call that changes nothing skips it.
    if (before != collide) m.RefreshAllPairs();
}

bool PhysicsWorld::LayersCollide(int a, int b) const {
    return ValidLayer(a) && ValidLayer(b) && m_impl->LayersCollide(a, b);
}

bool PhysicsWorld::RayCast(const Vec3& origin, const Vec3& direction, float maxDistance, LayerMask mask, RayHit& hit,
                           BodyId ignore) const {
    const float len = glm::length(direction);
    // The direction may have any length but 0; the negated comparisons also refuse NaN.
    if (!(len > 0.0f) || !(maxDistance > 0.0f) || !Finite(origin)) return false;
    // Dividing by the length makes maxDistance and the hit's distance plain lengths. The cap lets
    // a caller pass infinity while the ray's end point stays finite.
    return m_impl->CastRay(origin, direction / len, std::min(maxDistance, 1e6f), mask, ignore, hit);
}

void PhysicsWorld::Step(float dt) { m_impl->Step(dt); }

// The three lists are refilled by each step, and destroying a touching body adds to the contact
// events. A receiver that changes the world while reading them should work on a copy.
const std::vector<ContactEvent>& PhysicsWorld::ContactEvents() const { return m_impl->contactEvents; }
const std::vector<ContactPointData>& PhysicsWorld::ContactPoints() const { return m_impl->contactPoints; }
const std::vector<TriggerEvent>& PhysicsWorld::TriggerEvents() const { return m_impl->triggerEvents; }
void PhysicsWorld::ClearEvents() { m_impl->ClearEvents(); }
std::size_t PhysicsWorld::BodyCount() const { return m_impl->liveBodies; }

}  // namespace engine
