#pragma once
// Base of everything attached to a GameObject: engine components (Transform,
// RigidBody, MeshRenderer, ...) and game scripts (see script.hpp).
#include "engine/core/object.hpp"

namespace engine {

class GameObject;
class Transform;
class Script;

class Component : public Object {
public:
    Component() = default;
    Component(const Component& o) : Object(o) {}  // a copy is attached by its new owner
    ~Component() override = default;

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    bool hasOwner() const { return owner_ != nullptr; }

    // An engine component hears about its object's activity through these;
    // Script turns them into the onEnable / onDisable hooks.
    // Components are registered at the flush after they were added, so the
    // creator can wire their fields first; only then do these run.
    virtual void onRegistered() {}
    virtual void onOwnerActivated() {}
    virtual void onOwnerDeactivated() {}
    virtual void onOwnerDestroyed() {}

    bool registered() const { return registered_; }
    void registerWithEngine();  // engine use

    // This component as a script, or null: the engine's per-event walks of
    // an object's scripts ask this instead of a dynamic_cast.
    virtual Script* asScript() { return nullptr; }

private:
    friend class GameObject;
    GameObject* owner_ = nullptr;
    bool registered_ = false;
};

}  // namespace engine
