#pragma once
// Holds the navigation mesh baked for its object's tree (an arena) or the
// whole scene. Agents walk on the mesh of the active surface under them.
#include <memory>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/nav/nav_mesh.hpp"

namespace engine {

class NavMeshSurface : public Component {
public:
    NavMeshSurface() = default;
    NavMeshSurface(const NavMeshSurface& o);  // shares the baked mesh
    ~NavMeshSurface() override;

    NavBakeSettings settings;
    bool wholeScene = false;  // bake the scene's static colliders, not only this object's tree

    // Bakes now from the colliders as they stand; false when nothing walkable came out.
    bool bake();
    const NavMesh* navMesh() const { return mesh_.get(); }
    float lastBakeMilliseconds() const { return bakeMs_; }

    // The mesh of the first active surface whose mesh lies under p, or null.
    static const NavMesh* meshAt(const Vec3& p);

    void onRegistered() override;
    void onOwnerActivated() override;
    void onOwnerDeactivated() override;
    void onOwnerDestroyed() override;

private:
    void list(bool on);

    std::shared_ptr<const NavMesh> mesh_;
    float bakeMs_ = 0;
    bool listed_ = false;
};

}  // namespace engine
