/*
 * Gives the physics tests a shared way to fill a scene and see what physics reported. The builders
 * create an object in the given scene, attach a collider and, for a ball, a body. Tests add a
 * Recorder to an object of interest, run game time, then read its counters and log.
 */
#pragma once
// Small builders and a recording script for the physics tests.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/application.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/script.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/collision.hpp"
#include "engine/physics/joint.hpp"
#include "engine/physics/physics.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigid_body.hpp"

namespace physics_test {

// Counts and names every physics callback its object hears.
class Recorder : public engine::Script {
public:
    // Nothing resets these, so a test about a later period saves a count first and compares.
    int enters = 0, stays = 0, exits = 0, collisions = 0, breaks = 0;
    int collisionStays = 0, collisionExits = 0;
    int stayContacts = 0;  // contacts of the last stay
    std::vector<std::string> log;  // "enter <other object>", "exit ...", "hit ...", "part ...", "break"
    std::optional<engine::Collision> firstCollision;
    engine::Vec3 positionAtCollision{0, 0, 0};  // this object's position when the first one came
    float breakForce = 0;

    // The name is copied as text during the callback, so the log stays readable if the other
    // object is destroyed later.
    void onTriggerEnter(engine::Collider& other) override {
        ++enters;
        log.push_back("enter " + other.gameObject().name());
    }
    // Counted but not logged: stays grow with the time run, and would make exact log comparisons
    // depend on it.
    void onTriggerStay(engine::Collider&) override { ++stays; }
    void onTriggerExit(engine::Collider& other) override {
        ++exits;
        log.push_back("exit " + other.gameObject().name());
    }
    void onCollisionEnter(const engine::Collision& c) override {
        ++collisions;
        log.push_back("hit " + c.gameObject().name());
        // Later hits still count and log, but the first keeps its data. The position is read here
        // because the object moves on after the callback.
        if (!firstCollision) {
            firstCollision = c;
            positionAtCollision = transform().position();
        }
    }
    void onCollisionStay(const engine::Collision& c) override {
        ++collisionStays;
        stayContacts = c.contactCount;
    }
    void onCollisionExit(const engine::Collision& c) override {
        ++collisionExits;
        log.push_back("part " + c.gameObject().name());
    }
    void onJointBreak(float force) override {
        ++breaks;
        breakForce = force;
        log.push_back("break");
    }
};

// Size means full edge lengths: height 1 at y = -0.5 puts the top at y = 0. Without a body the box
// stays put.
inline engine::GameObject& staticBox(engine::Scene& s, const std::string& name, engine::Vec3 pos, engine::Vec3 size,
                                     int layer = 0) {
    auto& g = s.create(name, {.parent = nullptr, .position = pos, .layer = layer});
    g.add<engine::BoxCollider>(size);
    return g;
}

// A dynamic sphere; gravity off unless asked.
inline engine::RigidBody& ball(engine::Scene& s, const std::string& name, engine::Vec3 pos, float radius = 0.5f,
                               bool gravity = false, int layer = 0) {
    auto& g = s.create(name, {.parent = nullptr, .position = pos, .layer = layer});
    g.add<engine::SphereCollider>(radius);
    auto& rb = g.add<engine::RigidBody>();
    rb.setUseGravity(gravity);
    return rb;
}

}  // namespace physics_test
