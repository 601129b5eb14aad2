/*
 * Keeps one list of the registered, active surfaces, which meshAt() searches by position. The
 * lifecycle hooks and the destructor all go through list(), so no pointer outlives its surface.
 */
#include "engine/nav/nav_mesh_surface.hpp"

#include <algorithm>
#include <chrono>

#include "engine/core/game_object.hpp"
#include "engine/core/scene.hpp"

namespace engine {

namespace {
std::vector<NavMeshSurface*>& surfaces() {
    static std::vector<NavMeshSurface*> all;
    return all;
}
}  // namespace

// listed_ is not copied: starting out true, it would make list(true) return early and meshAt()
// would never find the copy.
NavMeshSurface::NavMeshSurface(const NavMeshSurface& o)
    : Component(o), settings(o.settings), wholeScene(o.wholeScene), mesh_(o.mesh_), bakeMs_(o.bakeMs_) {}

NavMeshSurface::~NavMeshSurface() { list(false); }

bool NavMeshSurface::bake() {
    const auto t0 = std::chrono::steady_clock::now();
    std::unique_ptr<NavMesh> baked =
        wholeScene ? NavMesh::bake(gameObject().scene(), settings) : NavMesh::bake(gameObject(), settings);
    bakeMs_ = std::chrono::duration<float, std::milli>(std::chrono::steady_clock::now() - t0).count();
    // Even a failed bake replaces the old mesh, which is freed here unless a copied surface shares
    // it.
    mesh_ = std::move(baked);
    return mesh_ != nullptr;
}

const NavMesh* NavMeshSurface::meshAt(const Vec3& p) {
    // Where meshes overlap, the surface listed earliest wins; reactivating one moves it to the
    // back.
    for (const NavMeshSurface* s : surfaces())
        if (s->mesh_ && s->mesh_->covers(p)) return s->mesh_.get();
    return nullptr;
}

void NavMeshSurface::list(bool on) {
    if (on == listed_) return;
    listed_ = on;
    if (on) surfaces().push_back(this);
    else std::erase(surfaces(), this);
}

void NavMeshSurface::onRegistered() { list(gameObject().activeInHierarchy()); }
// Ignored before registration, since onRegistered() reads the active state itself.
void NavMeshSurface::onOwnerActivated() {
    if (registered()) list(true);
}
void NavMeshSurface::onOwnerDeactivated() { list(false); }
void NavMeshSurface::onOwnerDestroyed() { list(false); }

}  // namespace engine
