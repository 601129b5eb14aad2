#include "game/opponents/my_way_point.hpp"

#include <string>

#include "engine/core/debug.hpp"
#include "engine/core/services.hpp"
#include "engine/core/time.hpp"

namespace opponents {

void MyWayPoint::start() {
    const int count = path ? int(path->transform().childCount()) : 0;
    num = reverse ? count - 1 : 0;
}

engine::Transform* MyWayPoint::target() {
    const engine::Transform& chain = path->transform();
    if (num >= 0 && std::size_t(num) < chain.childCount()) return &chain.child(std::size_t(num));
    // A chain shorter than the picks is a scene fault: stand still rather than walk off.
    if (!reportedBadTarget_) {
        engine::Debug::logWarning("MyWayPoint on " + gameObject().name() + ": path " + path->name() +
                                  " has no waypoint " + std::to_string(num));
        reportedBadTarget_ = true;
    }
    return nullptr;
}

void MyWayPoint::update() {
    engine::Transform* goal = target();
    if (!goal) return;
    const float d = glm::length(goal->position() - transform().position());
    if (!go) return;
    if (d > minDistance) {
        Move();
        return;
    }
    legLogged_ = false;
    if (!shootingCheck) {
        invokeRepeating(&MyWayPoint::shoot, 1, 7);
        shootingCheck = true;
    }
    pickNext();
}

void MyWayPoint::pickNext() {
    const int count = int(path->transform().childCount());
    if (rand) num = engine::Random::range(0, int(waypoints.size()));
    else if (reverse) num = num - 1 < 0 ? count - 1 : num - 1;
    else num = num + 1 >= count ? 0 : num + 1;
}

void MyWayPoint::Move() {
    // Once per leg, not per frame: a line every frame per walker filled the
    // log file past its size limit within minutes, pushing every other line out.
    if (!legLogged_) {
        engine::Debug::logDebug("insideMove ");
        legLogged_ = true;
    }
    invoke(&MyWayPoint::move1, 0.2f);
    engine::Transform& self = transform();
    const float dt = engine::Time::deltaTime();
    if (!check) {
        if (engine::Transform* goal = target()) {
            const engine::Quat look = engine::lookRotation(goal->position() - self.position(), self.up());
            engine::Quat from = self.rotation();
            // The blend goes the short way round, as a rotation blend does.
            const engine::Quat to = glm::dot(from, look) < 0 ? -look : look;
            const float t = engine::clamp01(dt * rotateSpeed);
            self.setRotation(glm::normalize(from * (1 - t) + to * t));
        }
        check = true;
    }
    self.translate(self.forward() * (speed * dt), engine::Space::World);
}

void MyWayPoint::move1() { check = false; }

void MyWayPoint::shoot() {
    // The guns are only walked: shooting is theirs to do.
    for (const auto& gun : shootingGuns) (void)gun;
}

}  // namespace opponents
