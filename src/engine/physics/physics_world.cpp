/*
 * Drives the Bullet world of an Application through its fixed steps and answers questions about
 * layers, gravity and the owners of Bullet objects. The state lives in WorldImpl, which the
 * components and the scene queries use as well. onFixedStep fixes the order: changes go in, hooks
 * and the simulation run, and only then are contacts read and callbacks delivered. The frame and
 * scene hooks around it set flags on that state and send or discard the exit events still waiting.
 */
#include "engine/physics/physics_world.hpp"

#include <algorithm>

#include "engine/core/application.hpp"
#include "engine/core/time.hpp"
#include "engine/physics/bullet_convert.hpp"
#include "engine/physics/world_impl.hpp"

namespace engine {
namespace physics_detail {

bool contactAdded(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int i0, const btCollisionObjectWrapper* w1,
                  int, int i1);

WorldImpl::WorldImpl(PhysicsWorld& owner) : self(&owner) {
    // One row of 32 bits per layer; all bits set means that all pairs collide.
    collide.fill(0xffffffffu);
    layerNames[0] = "Default";
    layerNames[1] = "TransparentFX";
    layerNames[2] = "Ignore Raycast";
    layerNames[4] = "Water";
    layerNames[5] = "UI";
    world.setGravity(btVector3(0, -9.81f, 0));
    // Statics are refreshed by hand when they move, so Bullet need not
    // recompute every box every step.
    world.setForceUpdateAllAabbs(false);
    world.getPairCache()->setOverlapFilterCallback(&filter);
    // This is a global of Bullet, shared by all worlds in the process. Bullet calls it only for
    // contacts where an object has the custom material callback flag.
    gContactAddedCallback = &contactAdded;
}

// Joints go before the collision objects because a constraint refers to the bodies it connects.
WorldImpl::~WorldImpl() {
    // Components normally leave before the world; whatever is left goes now.
    for (Joint* j : joints) removeJointFromWorld(*j);
    // Walks backwards because each removal shrinks Bullet's array; going forwards would skip
    // entries. Objects without our info are left to whoever added them.
    for (int i = world.getNumCollisionObjects() - 1; i >= 0; --i) {
        btCollisionObject* obj = world.getCollisionObjectArray()[i];
        if (infoOf(obj)) world.removeCollisionObject(obj);
    }
}

// For code that may run while no Application or world exists: it returns null then, where
// PhysicsWorld::current() would make the world.
WorldImpl* currentImpl() {
    if (!Application::exists()) return nullptr;
    auto* w = Application::current().findSubsystem<PhysicsWorld>();
    return w ? &w->impl() : nullptr;
}

WorldImpl& worldOf(const Component&) { return PhysicsWorld::current().impl(); }

namespace {
// Every Application gets its world as it starts, so that the world is never
// first made in the middle of a frame (while the engine walks its subsystems).
const bool g_registered = [] {
    // Registered during static initialisation; the bool exists only so that the lambda has
    // something to initialise.
    Application::addStartupHook([](Application& app) { app.subsystem<PhysicsWorld>(); });
    return true;
}();
}  // namespace

}  // namespace physics_detail

using namespace physics_detail;

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<WorldImpl>(*this)) {}

// Defaulted here and not in the header, because unique_ptr needs the complete WorldImpl to delete
// it.
PhysicsWorld::~PhysicsWorld() = default;

PhysicsWorld& PhysicsWorld::current() { return Application::current().subsystem<PhysicsWorld>(); }

btDiscreteDynamicsWorld& PhysicsWorld::dynamicsWorld() { return impl_->world; }

// Both lists draw ids from one counter, so an id names a single hook across them. Id 0 is reserved
// for removed hooks.
PhysicsWorld::HookId PhysicsWorld::addPreStepHook(StepHook hook) {
    const HookId id = ++impl_->nextHook;
    impl_->preHooks.push_back({id, std::move(hook)});
    return id;
}

PhysicsWorld::HookId PhysicsWorld::addPostStepHook(StepHook hook) {
    const HookId id = ++impl_->nextHook;
    impl_->postHooks.push_back({id, std::move(hook)});
    return id;
}

// Only marks the entry, since the call may come from a hook while runHooks walks the list. A
// marked hook that has not had its turn yet is skipped in the same step.
void PhysicsWorld::removeStepHook(HookId id) {
    for (auto* list : {&impl_->preHooks, &impl_->postHooks})
        for (auto& h : *list)
            if (h.id == id) h.id = 0;  // erased after the hooks ran
}

void PhysicsWorld::sync() { impl_->sync(); }

void PhysicsWorld::resetForReplay() { impl_->resetForReplay(); }

std::uint64_t PhysicsWorld::stepCount() const { return impl_->steps; }

Vec3 PhysicsWorld::gravity() const { return toVec(impl_->world.getGravity()); }

void PhysicsWorld::setGravity(const Vec3& g) {
    impl_->world.setGravity(toBt(g));  // bodies without gravity keep their zero (BT_DISABLE_WORLD_GRAVITY)
    for (RigidBody* b : impl_->bodies)
        if (b->runtime() && b->useGravity() && b->runtime()->body) {
            // A btRigidBody keeps its own gravity, so the new value is set on each body that uses
            // it.
            b->runtime()->body->setGravity(toBt(g));
            // A sleeping body would otherwise stay where it rests, even if gravity now points
            // elsewhere.
            b->runtime()->body->activate(true);
        }
}

// Keeps the matrix symmetric by changing both rows: separating layers 8 and 9 clears bit 9 in row
// 8 and bit 8 in row 9. Out-of-range layers are ignored, and a call that changes nothing does not
// raise matrixChanged.
void PhysicsWorld::setLayerCollision(int a, int b, bool collide) {
    if (a < 0 || a >= 32 || b < 0 || b >= 32) return;
    const bool now = layersCollide(a, b);
    if (now == collide) return;
    auto& m = impl_->collide;
    if (collide) {
        m[a] |= 1u << b;
        m[b] |= 1u << a;
    } else {
        m[a] &= ~(1u << b);
        m[b] &= ~(1u << a);
    }
    impl_->matrixChanged = true;
}

bool PhysicsWorld::layersCollide(int a, int b) const {
    if (a < 0 || a >= 32 || b < 0 || b >= 32) return false;
    return (impl_->collide[a] >> b) & 1u;
}

std::uint32_t PhysicsWorld::collisionMask(int layer) const {
    return layer >= 0 && layer < 32 ? impl_->collide[layer] : 0;
}

bool PhysicsWorld::queriesHitTriggers() const { return impl_->queriesHitTriggers; }
void PhysicsWorld::setQueriesHitTriggers(bool on) { impl_->queriesHitTriggers = on; }

const std::string& PhysicsWorld::layerName(int layer) const {
    // Static because the function returns a reference, which must outlive the call.
    static const std::string none;
    return layer >= 0 && layer < 32 ? impl_->layerNames[layer] : none;
}

bool PhysicsWorld::setLayerName(int layer, std::string name) {
    if (layer < 0 || layer >= 32) return false;
    impl_->layerNames[layer] = std::move(name);
    return true;
}

int PhysicsWorld::layerIndex(std::string_view name) const {
    // Layers without a name hold an empty string, so an empty query would otherwise match the
    // first of them.
    if (name.empty()) return -1;
    for (int i = 0; i < 32; ++i)
        if (impl_->layerNames[i] == name) return i;
    return -1;
}

RigidBody* PhysicsWorld::bodyOf(const btCollisionObject* obj) {
    const ObjectInfo* info = infoOf(obj);
    return info ? info->body : nullptr;
}

// An object made for one collider answers directly; a body's compound goes by child index. With
// three children, index 2 gives the third, while -1 or 7 falls back to the first.
Collider* PhysicsWorld::colliderOf(const btCollisionObject* obj, int childIndex) {
    const ObjectInfo* info = infoOf(obj);
    if (!info) return nullptr;
    if (info->collider) return info->collider;
    if (!info->children || info->children->empty()) return nullptr;
    if (childIndex >= 0 && std::size_t(childIndex) < info->children->size()) return (*info->children)[std::size_t(childIndex)];
    return info->children->front();
}

bool PhysicsWorld::isTrigger(const btCollisionObject* obj) {
    const ObjectInfo* info = infoOf(obj);
    return info && info->trigger;
}

namespace {

// Removed entries are erased only after the loop, because erasing earlier would shift the indices
// still to be visited.
void runHooks(std::vector<StepHookEntry>& hooks, float dt) {
    const std::size_t n = hooks.size();  // hooks added now run from the next step
    for (std::size_t i = 0; i < n; ++i) {
        if (!hooks[i].id) continue;
        auto fn = hooks[i].fn;  // a hook may add hooks (the vector may grow)
        guarded("physics step hook", [&] { fn(dt); });
    }
    std::erase_if(hooks, [](const StepHookEntry& h) { return h.id == 0; });
}

}  // namespace

void PhysicsWorld::onFixedStep(float dt) {
    auto& I = *impl_;
    if (dt <= 0) return;
    I.sync();
    I.flushExits();
    // Covers the hooks too, so queries made from them do not refresh the bounding boxes. It is
    // cleared before the callbacks, whose queries do.
    I.stepping = true;
    runHooks(I.preHooks, dt);
    I.prepareStep(dt);
    // Zero substeps makes Bullet advance by exactly dt in one go, without its own time
    // accumulator.
    I.world.stepSimulation(dt, 0);
    // Counted before the post-step hooks, which therefore see this step included; pre-step hooks
    // still see the previous count.
    ++I.steps;
    I.afterStep(dt);
    runHooks(I.postHooks, dt);
    I.stepping = false;
    I.scanContacts();
    I.deliverEvents();
    I.sync();  // callbacks may have switched things off: their exits go now
    I.flushExits();
}

// Stays set from here until onEndOfFrame, the span in which the frame's destroys happen.
void PhysicsWorld::onRender() { impl_->destroyStep = true; }

void PhysicsWorld::onEndOfFrame() {
    impl_->destroyStep = false;
    impl_->sync();
    impl_->flushExits();
}

void PhysicsWorld::onSceneChanging(Scene&) {
    // Exits still waiting belong to the old scene and are dropped instead of delivered.
    impl_->tearingDown = true;
    impl_->exits.clear();
}

void PhysicsWorld::onSceneLoaded(Scene&) {
    impl_->tearingDown = false;
    // Cleared again for exits gathered during the teardown, before the reset readies the world for
    // the new scene.
    impl_->exits.clear();
    impl_->resetForReplay();
}

}  // namespace engine
