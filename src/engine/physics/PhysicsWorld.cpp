// The physics world on Bullet. Sections, in order:
//   helpers          typed back-pointers from Bullet objects, shape and vector conversion
//   construction     the Bullet world, its dispatcher and the trigger pairing callback
//   settings         gravity, the layer matrix
//   pairing rules    which colliders may touch (layers, triggers, own body)
//   membership       adding and removing colliders and bodies, syncing moved transforms
//   the step         simulate one fixed step, then collect the contacts of the step
//   hooks            trigger enter/exit and collision enter, delivered to live components
//   queries          ray casts against a layer mask
#include "engine/physics/PhysicsWorld.h"

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionShapes/btEmptyShape.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "engine/Log.h"
#include "engine/core/BlockPool.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"

namespace pw {
namespace {

// What a Bullet object's user index says its user pointer is.
constexpr int kColliderObject = 1;
constexpr int kBodyObject = 2;
// Solid contacts closer than this count as touching, so resting bodies do not flicker.
constexpr float kTouchSlop = 0.01f;
// Raycast cuts longer requests down to this. An infinite distance could not be used as it is: a
// direction of (0, 0, 1) times infinity has 0 * infinity = NaN in x and y.
constexpr float kMaxRayLength = 1e5f;

btVector3 ToBt(const Vec3& v) { return {v.x, v.y, v.z}; }
btQuaternion ToBt(const Quat& q) { return {q.x, q.y, q.z, q.w}; }
Vec3 ToPw(const btVector3& v) { return {float(v.x()), float(v.y()), float(v.z())}; }
// Quat takes w first while Bullet takes x, y, z, w, so both conversions reorder the parts; copying
// them straight across would give a different rotation.
Quat ToPw(const btQuaternion& q) { return Quat(float(q.w()), float(q.x()), float(q.y()), float(q.z())); }

// Bullet's memory comes from the block pool, so the tree nodes, pair lists and contact arrays it
// makes and drops every step are reused rather than taken from the heap. Bullet's own allocator
// hands out zeroed memory and this one does the same. Set before the first Bullet object exists.
void* PhysicsAllocate(size_t size) {
    void* block = BlockPool::Allocate(size);
    std::memset(block, 0, size);
    return block;
}
void PhysicsFree(void* block) { BlockPool::Free(block); }
// The function-local static installs the allocator on the first call only, however many worlds are
// built.
void UsePooledPhysicsMemory() {
    static const bool installed = (btAlignedAllocSetCustom(PhysicsAllocate, PhysicsFree), true);
    (void)installed;
}

// Bullet's solver with its working lists made long enough up front for the busiest steps of a
// match, so they do not grow mid-race. They keep their length
// from step to step; only a step busier than any before would still grow them.
class RoomySolver : public btSequentialImpulseConstraintSolver {
public:
    // Twice as many friction rows as contacts leaves room for two friction directions at each
    // contact: 512 contacts, 1024 rows.
    RoomySolver() {
        constexpr int kBodies = 512, kContacts = 512;
        m_tmpSolverBodyPool.reserve(kBodies);
        m_tmpSolverContactConstraintPool.reserve(kContacts);
        m_tmpSolverContactFrictionConstraintPool.reserve(kContacts * 2);
        m_tmpSolverContactRollingFrictionConstraintPool.reserve(kContacts);
        m_tmpSolverNonContactConstraintPool.reserve(64);
        m_orderTmpConstraintPool.reserve(kContacts);
        m_orderFrictionConstraintPool.reserve(kContacts * 2);
        m_orderNonContactConstraintPool.reserve(64);
        m_tmpConstraintSizesPool.reserve(64);
    }
};

Vec3 Abs(const Vec3& v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }

// The user pointer is untyped, so the user index is checked before the cast. The query object
// carries neither index, and both this and BodyOf give null for it.
Collider* StandaloneOf(const btCollisionObject* o) {
    return o && o->getUserIndex() == kColliderObject ? static_cast<Collider*>(o->getUserPointer()) : nullptr;
}

Rigidbody* BodyOf(const btCollisionObject* o) {
    return o && o->getUserIndex() == kBodyObject ? static_cast<Rigidbody*>(o->getUserPointer()) : nullptr;
}

// The collider behind a contact: the object's own, or the compound child `index` of a body.
Collider* ColliderOf(const btCollisionObject* o, int index) {
    if (Collider* c = StandaloneOf(o)) return c;
    if (!BodyOf(o)) return nullptr;
    const btCollisionShape* shape = o->getCollisionShape();
    if (!shape || !shape->isCompound()) return nullptr;
    auto* compound = static_cast<const btCompoundShape*>(shape);
    // The index is -1 when Bullet names no child. Anything outside the child list ends as null,
    // which the callers treat as no collider. The user pointer read below was set by AddCollider
    // when it made the shape.
    if (index < 0 || index >= compound->getNumChildShapes()) return nullptr;
    return static_cast<Collider*>(compound->getChildShape(index)->getUserPointer());
}

class Dispatcher : public btCollisionDispatcher {
public:
    Dispatcher(btCollisionConfiguration* config, const PhysicsWorld& world)
        : btCollisionDispatcher(config), world_(world) {}
    // Bullet skips pairs of resting or static objects; ours decide by their own rules, so
    // triggers moved by code meet static colliders too.
    bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override {
        return world_.ObjectsNeedContacts(a, b);
    }

private:
    const PhysicsWorld& world_;
};

// Bullet asks this when the bounds of two objects begin to overlap, before it stores the pair; a
// refused pair gets no contact work. Dispatcher is asked later, in the collision pass of a step,
// about the pairs that were stored.
class PairFilter : public btOverlapFilterCallback {
public:
    explicit PairFilter(const PhysicsWorld& world) : world_(world) {}
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        return world_.ObjectsMayPair(static_cast<const btCollisionObject*>(p0->m_clientObject),
                                     static_cast<const btCollisionObject*>(p1->m_clientObject));
    }

private:
    const PhysicsWorld& world_;
};

class RayCallback : public btCollisionWorld::ClosestRayResultCallback {
public:
    RayCallback(const btVector3& from, const btVector3& to, uint32_t mask)
        : ClosestRayResultCallback(from, to), mask_(mask) {}
    // A body is let through whole, because its children may be on different layers and only
    // addSingleResult learns which child was hit. A standalone collider can be judged here, which
    // saves testing its shape.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (Collider* c = StandaloneOf(o)) return Accepts(*c);
        return BodyOf(o) != nullptr;
    }
    // For a compound shape Bullet puts the child index in m_triangleIndex. A rejected hit returns
    // the fraction unchanged, so the ray goes on as if the collider were not there. Bullet reports
    // hits no farther than the nearest accepted so far, so the last collider stored is the nearest
    // one.
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        int index = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        Collider* c = ColliderOf(r.m_collisionObject, index);
        if (!c || !Accepts(*c)) return m_closestHitFraction;
        hit = c;
        return ClosestRayResultCallback::addSingleResult(r, normalInWorldSpace);
    }
    Collider* hit = nullptr;

private:
    // With a mask of binary 1010, layer 3 gives (10 >> 3) & 1 = 1 and passes, while layer 2 gives
    // (10 >> 2) & 1 = 0. Triggers never stop a ray.
    bool Accepts(const Collider& c) const {
        return !c.isTrigger() && ((mask_ >> c.gameObject()->layer()) & 1u);
    }
    uint32_t mask_;
};

class OverlapCallback : public btCollisionWorld::ContactResultCallback {
public:
    // Results are appended to the caller's list. start_ marks where this query's results begin, so
    // the duplicate search ignores earlier entries, and a collider already listed by a previous
    // query is listed again.
    OverlapCallback(const btCollisionObject* self, uint32_t mask, bool triggers, std::vector<Collider*>& out)
        : self_(self), mask_(mask), triggers_(triggers), out_(out), start_(out.size()) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (Collider* c = StandaloneOf(o)) return Accepts(*c);
        return BodyOf(o) != nullptr;
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                             const btCollisionObjectWrapper* w1, int, int index1) override {
        // The query object can be on either side of the contact; the child index must be taken
        // from the other side.
        bool selfFirst = w0->getCollisionObject() == self_;
        const btCollisionObject* other = selfFirst ? w1->getCollisionObject() : w0->getCollisionObject();
        Collider* c = ColliderOf(other, selfFirst ? index1 : index0);
        // A positive distance is a gap, so the shapes are near but do not overlap. One collider
        // can give several contact points; the search below keeps it to one entry.
        if (cp.getDistance() > 0 || !c || !Accepts(*c)) return 0;
        if (std::find(out_.begin() + long(start_), out_.end(), c) == out_.end()) out_.push_back(c);
        return 0;
    }

private:
    bool Accepts(const Collider& c) const {
        return (triggers_ || !c.isTrigger()) && ((mask_ >> c.gameObject()->layer()) & 1u);
    }
    const btCollisionObject* self_;
    uint32_t mask_;
    bool triggers_;
    std::vector<Collider*>& out_;
    size_t start_;
};

}  // namespace

// ---------------------------------------------------------------- construction

PhysicsWorld::PhysicsWorld() {
    UsePooledPhysicsMemory();
    // The configuration, dispatcher, broadphase and solver must exist before the world, which
    // works through raw pointers to them. Dispatcher and PairFilter only store the reference to
    // this half-built object; they are first asked when objects are in the world.
    config_ = std::make_unique<btDefaultCollisionConfiguration>();
    dispatcher_ = std::make_unique<Dispatcher>(config_.get(), *this);
    broadphase_ = std::make_unique<btDbvtBroadphase>();
    solver_ = std::make_unique<RoomySolver>();
    pairFilter_ = std::make_unique<PairFilter>(*this);
    world_ = std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                       config_.get());
    world_->getPairCache()->setOverlapFilterCallback(pairFilter_.get());
    // Static colliders are moved by us when their transform changes; Bullet need not refit them.
    world_->setForceUpdateAllAabbs(false);
    world_->setGravity(ToBt(gravity_));
    // Six solver passes, as game engines use by default: resting stacks stay still and the
    // solver costs about half of Bullet's ten.
    world_->getSolverInfo().m_numIterations = 6;
    // Bullet's hooks for the children of compound bodies (stateless: they read the shapes).
    gCompoundChildShapePairCallback = &PhysicsWorld::ShapesMayTouch;
    gCompoundCompoundChildShapePairCallback = &PhysicsWorld::ShapesMayTouch;
    // The sphere and object that OverlapSphere tests with; it sets the radius and position for
    // each call. Bullet's contactTest does not need its object to be in the world, so this one
    // takes no part in a step.
    querySphere_ = std::make_unique<btSphereShape>(1.0f);
    queryObject_ = std::make_unique<btCollisionObject>();
    queryObject_->setCollisionShape(querySphere_.get());
    // With all bits set, every layer collides with every other and with itself until
    // IgnoreLayerCollision clears a bit.
    layerMatrix_.fill(0xFFFFFFFFu);
    ongoing_.reserve(256);
    current_.reserve(256);
    events_.reserve(512);
    hookTargets_.reserve(16);
    colliders_.reserve(2048);
    bodies_.reserve(256);
}

// Bodies go first: RemoveBody hands their colliders to an outer body or makes them standalone, and
// they stay in colliders_ for the second loop to remove. That loop passes false, so no trigger
// exits are queued for a world that is going away.
PhysicsWorld::~PhysicsWorld() {
    // The runtime destroys every object first; anything left is detached so nothing dangles.
    while (!bodies_.empty()) RemoveBody(*bodies_.back());
    while (!colliders_.empty()) RemoveCollider(*colliders_.back(), false);
}

// ---------------------------------------------------------------- settings

void PhysicsWorld::SetGravity(const Vec3& gravity) {
    gravity_ = gravity;
    world_->setGravity(ToBt(gravity));
    // Bullet's own setGravity passes over these bodies, since they carry BT_DISABLE_WORLD_GRAVITY,
    // so each one takes the new value through UpdateMass, which also respects useGravity_ and
    // kinematic_.
    for (Rigidbody* b : bodies_) UpdateMass(*b);
}

void PhysicsWorld::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    if (layerA < 0 || layerA > 31 || layerB < 0 || layerB > 31) {
        Log::Error("[physics] IgnoreLayerCollision(" + std::to_string(layerA) + ", " + std::to_string(layerB) +
                   "): layers are 0..31; the layer collision matrix is unchanged");
        return;
    }
    // The matrix is kept symmetric, because LayersCollide reads only the row of its first
    // argument. Ignoring layers 3 and 5 clears bit 5 in row 3 and bit 3 in row 5.
    auto set = [&](int a, int b) {
        if (ignore) layerMatrix_[size_t(a)] &= ~(1u << b);
        else layerMatrix_[size_t(a)] |= 1u << b;
    };
    set(layerA, layerB);
    set(layerB, layerA);
    for (Collider* c : colliders_) c->placedAt_ = stepsDone_;  // pairs of still colliders are re-tested
}

bool PhysicsWorld::GetIgnoreLayerCollision(int layerA, int layerB) const { return !LayersCollide(layerA, layerB); }

// A layer outside 0..31 collides with nothing, so GetIgnoreLayerCollision answers true for it. The
// check also keeps the array index and the shift in range.
bool PhysicsWorld::LayersCollide(int layerA, int layerB) const {
    if (layerA < 0 || layerA > 31 || layerB < 0 || layerB > 31) return false;
    return (layerMatrix_[size_t(layerA)] >> layerB) & 1u;
}

// ---------------------------------------------------------------- pairing rules

bool PhysicsWorld::PairAllowed(const Collider& a, const Collider& b) const {
    // The full rule for two colliders, used for compound children through ShapesMayTouch and again
    // in CollectContacts. Colliders of one object or one body never meet. Past the layer check, a
    // trigger meets even static colliders, while two solids need at least one dynamic body, since
    // otherwise neither could be pushed.
    if (&a == &b || a.gameObject() == b.gameObject()) return false;
    if (a.attached_ && a.attached_ == b.attached_) return false;
    if (!LayersCollide(a.gameObject()->layer(), b.gameObject()->layer())) return false;
    if (a.isTrigger_ || b.isTrigger_) return true;
    return (a.attached_ && !a.attached_->kinematic_) || (b.attached_ && !b.attached_->kinematic_);
}

// A coarse filter by object. The answer is given when the pair forms and is not asked for again
// while the bounds go on overlapping, so layers, which can change meanwhile, are left to
// ObjectsNeedContacts and PairAllowed.
bool PhysicsWorld::ObjectsMayPair(const btCollisionObject* a, const btCollisionObject* b) const {
    Collider* ca = StandaloneOf(a);
    Collider* cb = StandaloneOf(b);
    Rigidbody* ra = BodyOf(a);
    Rigidbody* rb = BodyOf(b);
    if (ca && cb) {
        if (!ca->isTrigger_ && !cb->isTrigger_) return false;  // two static solids never meet
        return ca->gameObject() != cb->gameObject() && !(ca->attached_ && ca->attached_ == cb->attached_);
    }
    if (ra && cb) return cb->attached_ != ra;
    if (rb && ca) return ca->attached_ != rb;
    return ra != rb;
}

// Answering false leaves the contacts Bullet holds for the pair untouched. A collider placed while
// stepsDone_ is 7 carries 7; the next step still runs at 7 and tests its pairs, then the count
// becomes 8 and the pair rests until one of the two is placed again.
bool PhysicsWorld::ObjectsNeedContacts(const btCollisionObject* a, const btCollisionObject* b) const {
    Collider* ca = StandaloneOf(a);
    Collider* cb = StandaloneOf(b);
    Rigidbody* ra = BodyOf(a);
    Rigidbody* rb = BodyOf(b);
    if (ca && cb) {
        // Two colliders that stood still since the last step keep the contacts they had.
        if (ca->placedAt_ != stepsDone_ && cb->placedAt_ != stepsDone_) return false;
        return PairAllowed(*ca, *cb);
    }
    // Layers of a body's children are checked child by child in ShapesMayTouch.
    auto bodyMeets = [](const Rigidbody& body, const Collider& c) {
        // A kinematic body meets triggers but not static solids; a dynamic one meets both. A
        // trigger that follows this body is left out, so it does not report its own body.
        return c.attached_ != &body && (c.isTrigger_ || !body.kinematic_);
    };
    if (ra && cb) return bodyMeets(*ra, *cb);
    if (rb && ca) return bodyMeets(*rb, *ca);
    if (ra && rb) return ra != rb && (!ra->kinematic_ || !rb->kinematic_);
    return false;
}

// Bullet calls this through global function pointers that pass no world, so the world is reached
// through the first collider. It filters a compound's child against a standalone shape or against
// a child of another compound.
bool PhysicsWorld::ShapesMayTouch(const btCollisionShape* a, const btCollisionShape* b) {
    auto* ca = static_cast<const Collider*>(a->getUserPointer());
    auto* cb = static_cast<const Collider*>(b->getUserPointer());
    if (!ca || !cb || !ca->world_) return true;  // a query shape, or not one of ours
    return ca->world_->PairAllowed(*ca, *cb);
}

// ---------------------------------------------------------------- membership

Rigidbody* PhysicsWorld::FindBodyFor(const Collider& collider) const {
    // The walk starts at the collider's own object and climbs, so the nearest body wins. A body
    // that is not in this world, such as one RemoveBody is taking out, is passed over and the
    // search goes on above it.
    for (Transform* t = collider.transform(); t; t = t->parent())
        if (Rigidbody* r = t->gameObject()->GetComponent<Rigidbody>(); r && r->world_ == this) return r;
    return nullptr;
}

void PhysicsWorld::AddCollider(Collider& c) {
    // A collider that is already in a world is left alone. The shape is built on the first entry
    // and kept when the collider is removed, so a later return only refits it.
    if (c.world_ || !c.gameObject()) return;
    if (!c.shape_) {
        c.shape_ = c.CreateShape();
        c.shape_->setUserPointer(&c);
    }
    c.world_ = this;
    c.slot_ = int(colliders_.size());
    colliders_.push_back(&c);
    c.forceFit_ = true;
    c.parentSeen_ = c.transform()->parent();
    c.attached_ = FindBodyFor(c);
    // A solid with a body becomes a child of its compound. A trigger keeps its own object even
    // when it follows a body, because Bullet's no-response flag belongs to a whole object and
    // cannot be set on one child.
    if (c.attached_ && !c.isTrigger_) AttachToBody(c, *c.attached_);
    else InsertStandalone(c);
}

void PhysicsWorld::RemoveCollider(Collider& c, bool endOverlaps) {
    if (c.world_ != this) return;
    // The leaving collider's contacts are dropped now; otherwise CompareContacts would miss them
    // in the next step and queue exits for a collider already removed. Only trigger overlaps have
    // an exit event, so solid contacts go silently.
    std::erase_if(ongoing_, [&](const Contact& k) {
        if (k.a != &c && k.b != &c) return false;
        if (endOverlaps && k.kind == ContactKind::Trigger) PushEvent(EventKind::TriggerExit, k);
        return true;
    });
    if (c.childIndex_ >= 0 && c.attached_) DetachFromBody(c);
    else if (c.object_ && c.object_->getBroadphaseHandle()) world_->removeCollisionObject(c.object_.get());
    // The last collider fills the gap: with five colliders and slot 1 freed, the one in slot 4
    // moves to slot 1. The leaving collider may itself be the last, so its slot_ is cleared only
    // after this write.
    Collider* last = colliders_.back();
    colliders_[size_t(c.slot_)] = last;
    last->slot_ = c.slot_;
    colliders_.pop_back();
    c.slot_ = -1;
    c.world_ = nullptr;
    c.attached_ = nullptr;
}

void PhysicsWorld::RefitCollider(Collider& c) {
    if (c.world_ != this) return;
    // After a size change the scale is usually the same, and FitIfScaled would skip the shape
    // without this flag. A child is refitted through its body, which updates the inertia and
    // bounds as well.
    c.forceFit_ = true;
    if (c.childIndex_ >= 0) SyncBodyChildren(*c.attached_);
    else PlaceStandalone(c);
}

bool PhysicsWorld::FitIfScaled(Collider& c) {
    // Returns true when the shape was resized. Each axis is made positive and at least 1e-4, so a
    // scale of (-2, 0, 1) fits as (2, 0.0001, 1). No such value equals the initial fittedScale_ of
    // -1.
    Vec3 scale = Abs(c.transform()->lossyScale());
    constexpr float kMinScale = 1e-4f;
    scale = {std::max(scale.x, kMinScale), std::max(scale.y, kMinScale), std::max(scale.z, kMinScale)};
    if (!c.forceFit_ && scale == c.fittedScale_) return false;
    c.FitShape(*c.shape_, scale);
    c.fittedScale_ = scale;
    c.forceFit_ = false;
    return true;
}

void PhysicsWorld::InsertStandalone(Collider& c) {
    if (!c.object_) c.object_ = std::make_unique<btCollisionObject>();
    btCollisionObject* o = c.object_.get();
    o->setCollisionShape(c.shape_.get());
    o->setUserIndex(kColliderObject);
    o->setUserPointer(&c);
    int flags = btCollisionObject::CF_STATIC_OBJECT;
    if (c.isTrigger_) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    o->setCollisionFlags(flags);
    // Bullet skips sleeping objects when it refreshes bounds in a step, given
    // setForceUpdateAllAabbs(false). PlaceStandalone therefore updates the bounds itself after a
    // move.
    o->forceActivationState(ISLAND_SLEEPING);
    c.childIndex_ = -1;
    c.forceFit_ = true;
    // The pose is set before the object is added, so Bullet computes the first bounds from the
    // right place. PlaceStandalone leaves out its own bounds update while there is no broadphase
    // handle.
    PlaceStandalone(c);
    world_->addCollisionObject(o, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
}

void PhysicsWorld::PlaceStandalone(Collider& c) {
    Transform* t = c.transform();
    c.stamp_ = t->changeStamp();
    // Marks the collider as moved, so ObjectsNeedContacts tests its pairs again in the coming
    // step.
    c.placedAt_ = stepsDone_;
    FitIfScaled(c);
    Quat rotation = t->rotation();
    // The centre uses the signed scale although the shape is fitted with the absolute one, so a
    // mirrored object mirrors the offset: centre (1, 0, 0) at scale (-2, 1, 1) becomes (-2, 0, 0)
    // before rotation.
    Vec3 origin = t->position() + Rotate(rotation, Vec3::Scale(c.center_, t->lossyScale()));
    c.object_->setWorldTransform(btTransform(ToBt(rotation), ToBt(origin)));
    if (c.object_->getBroadphaseHandle()) world_->updateSingleAabb(c.object_.get());
}

void PhysicsWorld::AttachToBody(Collider& c, Rigidbody& body) {
    // The standalone object leaves the world first, or the same volume would collide twice. The
    // object itself is kept, and InsertStandalone reuses it if the collider loses its body.
    if (c.object_ && c.object_->getBroadphaseHandle()) world_->removeCollisionObject(c.object_.get());
    c.attached_ = &body;
    // childIndex_ is the position in both body.colliders_ and the compound's child list, so the
    // two must grow and shrink together. The child is added with an identity pose because
    // UpdateChildPose needs it to be in the compound before it can place it.
    c.childIndex_ = int(body.colliders_.size());
    body.colliders_.push_back(&c);
    c.forceFit_ = true;
    FitIfScaled(c);
    body.compound_->addChildShape(btTransform::getIdentity(), c.shape_.get());
    UpdateChildPose(c, body);
    c.stamp_ = c.transform()->changeStamp();
    RebuildBody(body);
}

void PhysicsWorld::DetachFromBody(Collider& c) {
    Rigidbody& body = *c.attached_;
    int index = c.childIndex_;
    // Bullet moves the last child into the freed place; the list follows suit.
    body.compound_->removeChildShapeByIndex(index);
    // With children 0 to 3, removing 1 moves child 3 to index 1, and its childIndex_ must say so.
    // Removing 3 moves nothing, which the size check covers.
    body.colliders_[size_t(index)] = body.colliders_.back();
    body.colliders_.pop_back();
    if (size_t(index) < body.colliders_.size()) body.colliders_[size_t(index)]->childIndex_ = index;
    c.childIndex_ = -1;
    // attached_ is left for the caller to change. Rebuilding also drops Bullet's cached contacts,
    // which would still name the children by their old indices.
    if (body.world_ == this) RebuildBody(body);
}

void PhysicsWorld::UpdateChildPose(Collider& c, Rigidbody& body) {
    Transform* ct = c.transform();
    Vec3 offset = Vec3::Scale(c.center_, ct->lossyScale());
    btTransform local;
    if (c.gameObject() == body.gameObject()) {
        // On the body's own object the two share position and rotation, so only the scaled centre
        // remains.
        local = btTransform(btQuaternion::getIdentity(), ToBt(offset));
    } else {
        // The collider's world pose is turned into body space. An unrotated body at (10, 0, 0) and
        // a collider at (12, 0, 0) with no centre offset give a local origin of (2, 0, 0). Scale
        // is not divided out, because the compound is unscaled and the shapes are already fitted
        // to world size.
        Transform* bt = body.transform();
        Quat cr = ct->rotation();
        Quat inverse = glm::conjugate(bt->rotation());
        Vec3 origin = ct->position() + Rotate(cr, offset);
        local = btTransform(ToBt(inverse * cr), ToBt(Rotate(inverse, origin - bt->position())));
    }
    body.compound_->updateChildTransform(c.childIndex_, local, true);
}

void PhysicsWorld::AddBody(Rigidbody& b) {
    if (b.world_ || !b.gameObject()) return;
    if (!b.body_) {
        b.empty_ = std::make_unique<btEmptyShape>();
        b.compound_ = std::make_unique<btCompoundShape>(false);
        // The Bullet body is made once and reused when the component comes back. The inertia given
        // here is a placeholder that UpdateMass replaces when RebuildBody runs.
        btRigidBody::btRigidBodyConstructionInfo info(b.mass_, nullptr, b.empty_.get(), btVector3(1, 1, 1));
        b.body_ = std::make_unique<btRigidBody>(info);
        b.body_->setUserIndex(kBodyObject);
        b.body_->setUserPointer(&b);
        // Gravity is set per body (useGravity); gyroscopic terms cost more than they show here.
        b.body_->setFlags((b.body_->getFlags() | BT_DISABLE_WORLD_GRAVITY) & ~BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY);
    }
    b.world_ = this;
    b.slot_ = int(bodies_.size());
    bodies_.push_back(&b);
    Transform* t = b.transform();
    btTransform pose(ToBt(t->rotation()), ToBt(t->position()));
    b.body_->setWorldTransform(pose);
    // Bullet takes a kinematic body's velocity from the difference between these two poses;
    // setting both keeps the body from starting with a jump.
    b.body_->setInterpolationWorldTransform(pose);
    b.stamp_ = t->changeStamp();
    // Colliders already in the world whose nearest body is now this one join it.
    scratch_.clear();
    b.gameObject()->GetComponentsInChildren<Collider>(scratch_);
    for (Collider* c : scratch_) {
        // world_ is already set, so FindBodyFor can return this body. A collider with a nearer
        // body of its own is skipped, and a child of an outer body leaves that one before it
        // joins.
        if (c->world_ != this || c->attached_ == &b || FindBodyFor(*c) != &b) continue;
        if (c->childIndex_ >= 0) DetachFromBody(*c);
        if (c->isTrigger_) c->attached_ = &b;
        else AttachToBody(*c, b);
    }
    // Velocities saved by RemoveBody come back here, so taking a dynamic body out and returning it
    // keeps its motion.
    b.body_->setLinearVelocity(ToBt(b.velocity_));
    b.body_->setAngularVelocity(ToBt(b.angularVelocity_));
    // Needed even when no collider joined, since this is the call that puts the body into the
    // Bullet world.
    RebuildBody(b);
}

void PhysicsWorld::RemoveBody(Rigidbody& b) {
    if (b.world_ != this) return;
    b.velocity_ = ToPw(b.body_->getLinearVelocity());
    b.angularVelocity_ = ToPw(b.body_->getAngularVelocity());
    if (b.body_->isInWorld()) world_->removeRigidBody(b.body_.get());
    Rigidbody* last = bodies_.back();
    bodies_[size_t(b.slot_)] = last;
    last->slot_ = b.slot_;
    bodies_.pop_back();
    b.slot_ = -1;
    // Cleared before the search below, so that FindBodyFor passes over this body and finds an
    // outer one or none.
    b.world_ = nullptr;
    while (b.compound_->getNumChildShapes() > 0) b.compound_->removeChildShapeByIndex(b.compound_->getNumChildShapes() - 1);
    for (Collider* c : b.colliders_) c->childIndex_ = -1;
    b.colliders_.clear();
    b.body_->setCollisionShape(b.empty_.get());
    // Its colliders fall back to an outer body, or stand on their own.
    scratch_.clear();
    for (Collider* c : colliders_)
        if (c->attached_ == &b) scratch_.push_back(c);
    for (Collider* c : scratch_) {
        c->attached_ = FindBodyFor(*c);
        // A trigger already has its own object in the world; only the body it follows changes.
        if (c->isTrigger_) continue;
        if (c->attached_) AttachToBody(*c, *c->attached_);
        else InsertStandalone(*c);
    }
}

// Bullet sorts a body into its lists and computes its first bounds when it is added, so a change
// of shape or a switch between dynamic and kinematic goes through a removal and a fresh add. A
// body without children gets the empty shape, not an empty compound.
void PhysicsWorld::RebuildBody(Rigidbody& b) {
    if (b.world_ != this) return;
    btRigidBody* body = b.body_.get();
    bool inWorld = body->isInWorld();
    if (inWorld) world_->removeRigidBody(body);
    body->setCollisionShape(b.compound_->getNumChildShapes() > 0 ? static_cast<btCollisionShape*>(b.compound_.get())
                                                                 : b.empty_.get());
    int flags = body->getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
    if (b.kinematic_) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    body->setCollisionFlags(flags);
    UpdateMass(b);
    b.ApplyMotionSettings();
    world_->addRigidBody(body, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    // Bullet puts a body of zero mass to sleep when it is added, and a sleeping kinematic body
    // would get no velocity from its moves. This state keeps each body awake.
    body->forceActivationState(DISABLE_DEACTIVATION);
}

void PhysicsWorld::RefreshBody(Rigidbody& b) {
    if (b.world_ == this) UpdateMass(b);
}

void PhysicsWorld::UpdateMass(Rigidbody& b) {
    btRigidBody* body = b.body_.get();
    btVector3 inertia(0, 0, 0);
    // Zero mass tells Bullet that forces cannot move the body, so a kinematic one gets 0 whatever
    // mass_ holds.
    btScalar mass = b.kinematic_ ? 0 : b.mass_;
    if (mass > 0) {
        // Without a shape there is nothing to compute inertia from, so a mass of 5 gets 0.5 on
        // each axis. Bullet reads zero inertia as unable to turn, which would freeze the rotation
        // of an empty dynamic body.
        if (b.compound_->getNumChildShapes() > 0) b.compound_->calculateLocalInertia(mass, inertia);
        else inertia = btVector3(1, 1, 1) * (0.1f * mass);
    }
    body->setMassProps(mass, inertia);
    body->updateInertiaTensor();
    bool gravity = b.useGravity_ && !b.kinematic_;
    body->setGravity(gravity ? ToBt(gravity_) : btVector3(0, 0, 0));
}

// ---------------------------------------------------------------- the step

void PhysicsWorld::Simulate(float dt) {
    // Written as a negation so that NaN is turned away along with zero and negative steps.
    if (!(dt > 0)) return;
    // Moves made by code must reach Bullet first. Velocities are then saved before the solver
    // changes them, because collision events report the speed before the impact.
    SyncTransforms();
    for (Rigidbody* b : bodies_) b->preStepVelocity_ = ToPw(b->body_->getLinearVelocity());
    // Zero substeps make Bullet take exactly one step of dt, with no splitting and no remainder
    // carried to the next call.
    world_->stepSimulation(dt, 0, dt);
    WriteBackBodies();
    CollectContacts();
    CompareContacts();
    // Counted last, so colliders placed by the sync above still match stepsDone_ while this step
    // tests their pairs.
    ++stepsDone_;
}

void PhysicsWorld::Rehome(Collider& c) {
    c.parentSeen_ = c.transform()->parent();
    Rigidbody* body = FindBodyFor(c);
    if (body == c.attached_) return;
    // DetachFromBody finds the old body through attached_, so it must run before the new body is
    // stored.
    if (c.childIndex_ >= 0) DetachFromBody(c);
    c.attached_ = body;
    if (c.isTrigger_) return;  // triggers keep their own object whichever body they follow
    if (body) AttachToBody(c, *body);
    else if (!c.object_ || !c.object_->getBroadphaseHandle()) InsertStandalone(c);
}

void PhysicsWorld::SyncTransforms() {
    SyncColliders();
    SyncBodies();
}

void PhysicsWorld::SyncColliders() {
    // Re-parenting is settled for the whole list before any pose is taken, because Rehome can turn
    // a child into a standalone collider or the reverse. The second loop then places the
    // standalone ones; children wait for SyncBodyChildren.
    for (Collider* c : colliders_) {
        if (c->transform()->parent() != c->parentSeen_) Rehome(*c);
        if (c->gameObject()->layer() != c->layerSeen_) {
            c->layerSeen_ = c->gameObject()->layer();
            c->placedAt_ = stepsDone_;
        }
    }
    for (Collider* c : colliders_) {
        if (c->childIndex_ >= 0) continue;
        if (c->transform()->changeStamp() != c->stamp_ || c->forceFit_) PlaceStandalone(*c);
    }
}

void PhysicsWorld::SyncBodies() {
    for (Rigidbody* b : bodies_) {
        btRigidBody* body = b->body_.get();
        Transform* t = b->transform();
        if (t->changeStamp() != b->stamp_) {
            // Code or a tween moved it: dynamic bodies teleport, kinematic ones sweep there.
            b->stamp_ = t->changeStamp();
            btTransform pose(ToBt(t->rotation()), ToBt(t->position()));
            body->setWorldTransform(pose);
            // A kinematic body keeps its old interpolation pose, and Bullet turns the gap into
            // velocity: a move of 0.1 in a step of 0.02 gives 5 units per second, which it passes
            // on to dynamic bodies it hits. For a dynamic body both poses jump together.
            if (!b->kinematic_) body->setInterpolationWorldTransform(pose);
            world_->updateSingleAabb(body);
        }
        SyncBodyChildren(*b);
    }
}

void PhysicsWorld::SyncBodyChildren(Rigidbody& b) {
    bool refitted = false, touched = false;
    for (Collider* c : b.colliders_) {
        uint32_t stamp = c->transform()->changeStamp();
        if (stamp == c->stamp_ && !c->forceFit_) continue;
        c->stamp_ = stamp;
        touched = true;
        bool forced = c->forceFit_;
        bool scaled = FitIfScaled(*c);
        refitted |= scaled;
        // A child on the body's own object keeps its relative pose when the body moves, so it is
        // placed again only after a refit. One on another object may have moved against the body.
        if (scaled || forced || c->gameObject() != b.gameObject()) UpdateChildPose(*c, b);
    }
    if (refitted) UpdateMass(b);
    if (touched) world_->updateSingleAabb(b.body_.get());
}

void PhysicsWorld::WriteBackBodies() {
    for (Rigidbody* b : bodies_) {
        // A kinematic body follows its transform, so there is nothing to write back.
        if (b->kinematic_) continue;
        const btTransform& pose = b->body_->getWorldTransform();
        Transform* t = b->transform();
        t->SetPosition(ToPw(pose.getOrigin()));
        if (!b->freezeRotation()) t->SetRotation(ToPw(pose.getRotation()));
        // The writes above changed the stamp. Taking over the new value keeps the next SyncBodies
        // from treating the simulated move as a teleport.
        b->stamp_ = t->changeStamp();
        // The body moved its children with it; their poses relative to it did not change.
        for (Collider* c : b->colliders_) c->stamp_ = c->transform()->changeStamp();
    }
}

void PhysicsWorld::CollectContacts() {
    current_.clear();
    const int manifolds = dispatcher_->getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
        const int points = m->getNumContacts();
        if (points == 0) continue;
        // The deepest point stands for the whole manifold: of distances 0.004, -0.02 and -0.01 the
        // second is chosen.
        int best = 0;
        for (int j = 1; j < points; ++j)
            if (m->getContactPoint(j).getDistance() < m->getContactPoint(best).getDistance()) best = j;
        const btManifoldPoint& p = m->getContactPoint(best);
        Collider* c0 = ColliderOf(m->getBody0(), p.m_index0);
        Collider* c1 = ColliderOf(m->getBody1(), p.m_index1);
        // When Dispatcher refuses a pair, Bullet keeps the points it had, for instance after a
        // layer change, so the rules are applied again here.
        if (!c0 || !c1 || c0->world_ != this || c1->world_ != this || !PairAllowed(*c0, *c1)) continue;
        bool trigger = c0->isTrigger_ || c1->isTrigger_;
        // A gap of 0.005 still counts as touching for two solids but not for a trigger, which
        // needs the shapes to meet.
        if (p.getDistance() > (trigger ? 0.0f : kTouchSlop)) continue;
        Contact k;
        k.kind = trigger ? ContactKind::Trigger : ContactKind::Collision;
        // Ordering by instance id gives a pair the same a and b whichever way round Bullet lists
        // it, so CompareContacts can match it from step to step.
        bool firstIsA = c0->InstanceId() < c1->InstanceId();
        k.a = firstIsA ? c0 : c1;
        k.b = firstIsA ? c1 : c0;
        k.idA = k.a->InstanceId();
        k.idB = k.b->InstanceId();
        k.point = ToPw(p.getPositionWorldOnB());
        // Bullet's normal points from body 1 towards body 0.
        Vec3 normal = ToPw(p.m_normalWorldOnB);
        k.normalOnA = firstIsA ? normal : -normal;
        current_.push_back(k);
    }
    // CompareContacts relies on this order. Sorting also brings repeats of a pair side by side,
    // and unique then keeps one of them.
    std::sort(current_.begin(), current_.end());
    current_.erase(std::unique(current_.begin(), current_.end(),
                               [](const Contact& x, const Contact& y) { return x.idA == y.idA && x.idB == y.idB; }),
                   current_.end());
}

void PhysicsWorld::CompareContacts() {
    // Walks two sorted lists side by side. If ongoing_ holds P and Q, and current_ holds P and R
    // with R before Q, then P advances both and queues nothing, R queues an enter, and Q queues an
    // exit if it is a trigger overlap.
    size_t i = 0, j = 0;
    while (i < ongoing_.size() || j < current_.size()) {
        if (j == current_.size() || (i < ongoing_.size() && ongoing_[i] < current_[j])) {
            if (ongoing_[i].kind == ContactKind::Trigger) PushEvent(EventKind::TriggerExit, ongoing_[i]);
            ++i;
        } else if (i == ongoing_.size() || current_[j] < ongoing_[i]) {
            PushEvent(current_[j].kind == ContactKind::Trigger ? EventKind::TriggerEnter : EventKind::CollisionEnter,
                      current_[j]);
            ++j;
        } else {
            ++i;
            ++j;
        }
    }
    ongoing_.swap(current_);
}

// Contacts are read after the solver has changed the velocities, so a dynamic body answers with
// the one saved before the step. A kinematic body's velocity is worked out by Bullet during the
// step itself. A collider without a body counts as still.
Vec3 PhysicsWorld::VelocityOf(const Collider& c) const {
    const Rigidbody* b = c.attached_;
    if (!b || !b->body_) return {};
    return b->kinematic_ ? ToPw(b->body_->getLinearVelocity()) : b->preStepVelocity_;
}

void PhysicsWorld::PushEvent(EventKind kind, const Contact& contact) {
    Event e;
    e.kind = kind;
    e.a = contact.a;
    e.b = contact.b;
    e.point = contact.point;
    e.normalOnA = contact.normalOnA;
    // Taken now, because delivery may come later, when the bodies have other velocities.
    if (kind == EventKind::CollisionEnter) e.relativeVelocityA = VelocityOf(*contact.a) - VelocityOf(*contact.b);
    events_.push_back(std::move(e));
}

// ---------------------------------------------------------------- hooks

void PhysicsWorld::DispatchContacts() {
    // A hook that asks for dispatch again returns at once; the outer loop still reaches the events
    // added meanwhile. This also keeps Deliver from being re-entered while it walks hookTargets_.
    if (dispatching_) return;
    dispatching_ = true;
    // Hooks may add events (a collider switched off ends its overlaps); they run in this pass.
    for (size_t i = 0; i < events_.size(); ++i) {
        Deliver(i, true);
        Deliver(i, false);
    }
    events_.clear();
    dispatching_ = false;
}

void PhysicsWorld::Deliver(size_t index, bool toA) {
    // Copies: hooks may grow the event list, and a Ref reads null once its collider is destroyed.
    const EventKind kind = events_[index].kind;
    Ref<Collider> self = toA ? events_[index].a : events_[index].b;
    Ref<Collider> other = toA ? events_[index].b : events_[index].a;
    if (!self || !other) return;
    Collision collision;
    if (kind == EventKind::CollisionEnter) {
        const Event& e = events_[index];
        collision.point = e.point;
        // The event is stored as seen from a, so b gets both vectors negated: if a hits a resting
        // b at (3, 0, 0), a is told (3, 0, 0) and b is told (-3, 0, 0).
        collision.normal = toA ? e.normalOnA : -e.normalOnA;
        collision.relativeVelocity = toA ? e.relativeVelocityA : -e.relativeVelocityA;
    }
    // The components are copied to a list of references first, since a hook may add or remove
    // components on this object while the loop runs.
    hookTargets_.clear();
    for (auto& component : self->gameObject()->components())
        if (component->IsAlive()) hookTargets_.emplace_back(component.get());
    for (size_t h = 0; h < hookTargets_.size(); ++h) {
        Component* target = hookTargets_[h].Get();
        // Checked again before each call, because an earlier hook may have destroyed or disabled
        // this component, or destroyed either collider.
        if (!target || !target->isActiveAndEnabled()) continue;
        Collider* o = other.Get();
        if (!self || !o) return;
        switch (kind) {
            case EventKind::TriggerEnter: target->OnTriggerEnter(*o); break;
            case EventKind::TriggerExit: target->OnTriggerExit(*o); break;
            case EventKind::CollisionEnter:
                collision.collider = o;
                collision.rigidbody = o->attachedRigidbody();
                collision.transform = o->transform();
                collision.gameObject = o->gameObject();
                target->OnCollisionEnter(collision);
                break;
        }
    }
    hookTargets_.clear();
}

// ---------------------------------------------------------------- queries

bool PhysicsWorld::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, uint32_t layerMask,
                           RaycastHit& hit) {
    // Moves made since the last step are passed to Bullet first, so the ray meets objects where
    // their transforms say they are now.
    SyncTransforms();
    Vec3 dir = direction.Normalized();
    float length = std::min(maxDistance, kMaxRayLength);
    // A zero direction, and a length that is zero, negative or NaN, give no hit. hit is written
    // only on success.
    if (dir.SqrMagnitude() == 0 || !(length > 0)) return false;
    btVector3 from = ToBt(origin), to = ToBt(origin + dir * length);
    RayCallback callback(from, to, layerMask);
    world_->rayTest(from, to, callback);
    if (!callback.hasHit() || !callback.hit) return false;
    hit.point = ToPw(callback.m_hitPointWorld);
    hit.normal = ToPw(callback.m_hitNormalWorld).Normalized();
    // The fraction runs along the shortened ray, not the requested distance: 0.25 of a length of
    // 50 is 12.5.
    hit.distance = float(callback.m_closestHitFraction) * length;
    hit.collider = callback.hit;
    hit.transform = callback.hit->transform();
    return true;
}

void PhysicsWorld::OverlapSphere(const Vec3& center, float radius, uint32_t layerMask, std::vector<Collider*>& out,
                                 bool includeTriggers) {
    if (!(radius > 0)) return;
    SyncTransforms();
    // One shared sphere is resized for each query. The callback filters by layer and trigger and
    // appends to out without clearing it.
    querySphere_->setUnscaledRadius(radius);
    queryObject_->setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(center)));
    OverlapCallback callback(queryObject_.get(), layerMask, includeTriggers, out);
    world_->contactTest(queryObject_.get(), callback);
}

}  // namespace pw
