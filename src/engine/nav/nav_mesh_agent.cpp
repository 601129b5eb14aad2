#include "engine/nav/nav_mesh_agent.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.hpp"
#include "engine/core/time.hpp"
#include "engine/nav/nav_mesh.hpp"
#include "engine/nav/nav_mesh_surface.hpp"
#include "engine/physics/rigid_body.hpp"

namespace engine {

namespace {
constexpr float kArrived = 1e-3f;  // metres: closer than this a corner counts as reached
// A body pushed by its velocity meets friction: it brakes no slower than a
// crawl, and within a few centimetres it has arrived.
constexpr float kCrawl = 0.3f;
constexpr float kBodyArrived = 0.05f;

// Distances are measured on the ground plane: a body's origin may sit a
// little above or below the mesh, which must not keep it from arriving.
float flat(const Vec3& a, const Vec3& b) { return glm::length(Vec2(b.x - a.x, b.z - a.z)); }
}

Vec3 NavMeshAgent::position() const {
    const RigidBody* rb = gameObject().get<RigidBody>();
    return rb && rb->inWorld() ? rb->position() : transform().position();
}

bool NavMeshAgent::setDestination(const Vec3& target) {
    const Vec3 from = position();
    path_.clear();
    next_ = 0;
    hasPath_ = false;
    onMesh_ = false;
    if (const NavMesh* mesh = NavMeshSurface::meshAt(from)) {
        std::vector<Vec3> corners;
        if (!mesh->findPath(from, target, corners)) return false;
        // The first corner is where the agent stands (on the mesh).
        path_.assign(corners.size() > 1 ? corners.begin() + 1 : corners.begin(), corners.end());
        destination_ = path_.back();
        onMesh_ = true;
    } else {
        // No mesh: straight at the target, in the agent's own height plane.
        destination_ = {target.x, from.y, target.z};
        path_.push_back(destination_);
    }
    hasPath_ = true;
    return true;
}

void NavMeshAgent::resetPath() {
    path_.clear();
    next_ = 0;
    hasPath_ = false;
}

std::vector<Vec3> NavMeshAgent::corners() const {
    if (!hasPath_) return {};
    return {path_.begin() + std::ptrdiff_t(next_), path_.end()};
}

float NavMeshAgent::remainingFrom(const Vec3& p) const {
    if (next_ >= path_.size()) return 0;
    float d = flat(p, path_[next_]);
    for (std::size_t i = next_ + 1; i < path_.size(); ++i) d += flat(path_[i - 1], path_[i]);
    return d;
}

float NavMeshAgent::remainingDistance() const { return remainingFrom(position()); }

void NavMeshAgent::onDisable() {
    currentSpeed_ = 0;
    velocity_ = {0, 0, 0};
}

void NavMeshAgent::update() {
    const RigidBody* rb = gameObject().get<RigidBody>();
    if (!rb || !rb->inWorld()) step(Time::deltaTime());
}

void NavMeshAgent::fixedUpdate() {
    const RigidBody* rb = gameObject().get<RigidBody>();
    if (rb && rb->inWorld()) step(Time::deltaTime());
}

void NavMeshAgent::step(float dt) {
    RigidBody* rb = gameObject().get<RigidBody>();
    if (rb && !rb->inWorld()) rb = nullptr;
    const bool dynamic = rb && !rb->isKinematic();
    const Vec3 pos = position();
    auto halt = [&] {
        currentSpeed_ = 0;
        velocity_ = {0, 0, 0};
        if (dynamic) {
            const Vec3 v = rb->velocity();
            rb->setVelocity({0, v.y, 0});
        }
    };
    if (!hasPath_ || dt <= 0) {
        if (!hasPath_ && velocity_ != Vec3(0)) halt();
        return;
    }
    while (next_ + 1 < path_.size() && flat(pos, path_[next_]) < kArrived) ++next_;
    const float remaining = remainingFrom(pos);
    const float toStop = remaining - stoppingDistance;
    if (toStop <= (dynamic ? kBodyArrived : kArrived)) {
        hasPath_ = false;
        halt();
        return;
    }

    float target = speed;
    if (autoBraking) target = std::min(target, std::max(std::sqrt(2 * acceleration * toStop), kCrawl));
    currentSpeed_ = moveTowards(currentSpeed_, target, acceleration * dt);
    float travel = std::min(currentSpeed_ * dt, toStop);
    const float travelled = travel;

    // Walk the corners ahead by `travel`, climbing with the path between them.
    Vec3 p = pos;
    std::size_t i = next_;
    while (travel > 0 && i < path_.size()) {
        const float len = flat(p, path_[i]);
        if (len <= travel) {
            p = path_[i];
            travel -= len;
            if (i + 1 < path_.size()) ++i;
            else break;
        } else {
            p += (path_[i] - p) * (travel / len);
            travel = 0;
        }
    }
    next_ = i;
    const Vec3 moved = p - pos;
    // From the distance meant, not the positions: a tiny frame would magnify their rounding.
    velocity_ = glm::length(moved) > 0 ? glm::normalize(moved) * (travelled / dt) : Vec3(0);

    Quat rot = rb ? rb->rotation() : transform().rotation();
    const Vec3 flat{moved.x, 0, moved.z};
    bool turned = false;  // a body is only turned when it must: a turn of a dynamic body is a teleport
    if (updateRotation && glm::length(flat) > 1e-6f) {
        const Vec3 fwd = rot * kForward;
        const float yaw = signedAngle(Vec3(fwd.x, 0, fwd.z), flat, kUp);
        const float turn = std::clamp(yaw, -angularSpeed * dt, angularSpeed * dt);
        turned = std::abs(turn) > 1e-4f;
        if (turned) rot = angleAxis(turn, kUp) * rot;
    }

    if (dynamic) {
        const Vec3 v = rb->velocity();
        rb->setVelocity({velocity_.x, v.y, velocity_.z});
        if (turned) rb->moveRotation(rot);
    } else if (rb) {
        rb->movePosition(p);
        if (turned) rb->moveRotation(rot);
    } else {
        transform().setPositionAndRotation(p, rot);
    }
}

}  // namespace engine
