/*
 * Runs a Bullet raycast vehicle with arcade handling on top. Each step, beforeStep turns the
 * driver's input into wheel forces, steering, boost and jumps, adds ground or air assists, rights
 * a fallen car, and lastly lets Bullet cast the wheel rays and apply suspension and friction.
 * Because the rays come last, the contact checks before them see the wheels as the previous update
 * left them. The body and the world are held by plain pointer and must outlive this object.
 */
#include "packages/vehicle/car_physics.hpp"

#include <algorithm>
#include <cmath>

namespace vehicle {
namespace {

constexpr float kKmh = 3.6f;
constexpr float kDegToRad = 0.017453292519943295f;
constexpr float kRadToDeg = 57.29577951308232f;
const btVector3 kWorldUp(0, 1, 0);

float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

// Rotation about the vertical that keeps the car's heading (or, standing on
// its nose or tail, the direction its roof faces).
btQuaternion uprightRotation(const btMatrix3x3& basis) {
    // Column 2 is the car's forward axis. When its level part is shorter than 0.3 (0.09 squared)
    // the nose points almost straight up or down and gives no steady heading, so the roof's
    // direction takes over.
    btVector3 h = basis.getColumn(2);
    h.setY(0);
    if (h.length2() < 0.09f) {
        h = basis.getColumn(1);
        h.setY(0);
    }
    if (h.length2() < 1e-6f) h = btVector3(0, 0, 1);
    return btQuaternion(kWorldUp, std::atan2(h.x(), h.z()));
}

}  // namespace

CarPhysics::CarPhysics(btDynamicsWorld& world, btRigidBody& body, const CarTuning& tuning,
                       const btVector3& centerOfMass)
    : world_(&world), body_(&body), tuning_(tuning) {
    raycaster_ = std::make_unique<WheelRaycaster>(world, &body);
    btRaycastVehicle::btVehicleTuning t;
    t.m_suspensionStiffness = tuning_.suspensionStiffness;
    t.m_suspensionCompression = tuning_.dampingCompression;
    t.m_suspensionDamping = tuning_.dampingRelaxation;
    // Bullet takes this travel in centimetres, while the tuning is in metres.
    t.m_maxSuspensionTravelCm = tuning_.suspensionTravel * 100;
    t.m_frictionSlip = tuning_.grip;
    t.m_maxSuspensionForce = tuning_.maxSuspensionForce;
    vehicle_ = std::make_unique<btRaycastVehicle>(t, &body, raycaster_.get());
    vehicle_->setCoordinateSystem(0, 1, 2);  // x right, y up, z forward

    const btVector3 down(0, -1, 0), axle(-1, 0, 0);
    const float x = tuning_.wheelHalfTrack, y = tuning_.suspensionTopY;
    const btVector3 points[kWheelCount] = {{-x, y, tuning_.frontAxleZ},
                                           {x, y, tuning_.frontAxleZ},
                                           {-x, y, tuning_.rearAxleZ},
                                           {x, y, tuning_.rearAxleZ}};
    for (int i = 0; i < kWheelCount; ++i) {
        // The tuning places wheels relative to the car's origin, but Bullet wants them relative to
        // the body's centre of mass, hence the subtraction. The last argument marks wheels 0 and 1
        // as the front pair.
        btWheelInfo& w = vehicle_->addWheel(points[i] - centerOfMass, down, axle, tuning_.suspensionRestLength, tuning_.wheelRadius,
                                            t, i < 2);
        w.m_rollInfluence = tuning_.rollInfluence;
    }
    // A car at rest would otherwise be put to sleep by Bullet and might not answer the next press
    // of the throttle.
    body.setActivationState(DISABLE_DEACTIVATION);
}

CarPhysics::~CarPhysics() = default;

float CarPhysics::speedKmh() const { return body_->getLinearVelocity().length() * kKmh; }

float CarPhysics::forwardSpeed() const {
    return body_->getLinearVelocity().dot(body_->getWorldTransform().getBasis().getColumn(2));
}

void CarPhysics::setBoostMeter(float v) { boostMeter_ = clamp01(v); }

bool CarPhysics::wheelOnGround(int wheel) const {
    return wheel >= 0 && wheel < kWheelCount && vehicle_->getWheelInfo(wheel).m_raycastInfo.m_isInContact;
}

int CarPhysics::wheelsOnGround() const {
    int n = 0;
    for (int i = 0; i < kWheelCount; ++i) n += wheelOnGround(i);
    return n;
}

btTransform CarPhysics::wheelTransform(int wheel) {
    // Bullet's update clears the contact flag and moves the probe's start;
    // drawing must not change what the next step sees.
    btWheelInfo& w = vehicle_->getWheelInfo(wheel);
    const btWheelInfo::RaycastInfo saved = w.m_raycastInfo;
    vehicle_->updateWheelTransform(wheel, false);
    w.m_raycastInfo = saved;
    return w.m_worldTransform;
}

float CarPhysics::steeringDegrees() const { return steering_ * kRadToDeg; }

// Clears steering, righting and wheel drive, for example after the car has been moved. The boost
// meter, the jump cooldown and the smoothed slide angle keep their values.
void CarPhysics::resetDynamics() {
    steering_ = 0;
    flippedTime_ = 0;
    righting_ = false;
    rightingTime_ = 0;
    boosting_ = false;
    for (int i = 0; i < kWheelCount; ++i) {
        vehicle_->setSteeringValue(0, i);
        vehicle_->applyEngineForce(0, i);
    }
    vehicle_->resetSuspension();
}

// The order matters. The slide angle is refreshed first because steer and groundAssists read it,
// and drive runs before boostAndJump, so it sees boosting_ from the previous step. The probe box
// is built after uprightRecovery, which may move the body, and just before the rays that use it.
void CarPhysics::beforeStep(const CarInput& raw, bool canControl, float dt) {
    if (dt <= 0) return;
    const CarInput in = canControl ? raw.clamped() : CarInput{};
    updateVelocityAngle(dt);
    drive(in, canControl, dt);
    steer(in, canControl, dt);
    boostAndJump(in, canControl, dt);
    if (wheelsOnGround() >= 2)
        groundAssists(dt, in);
    else
        airControl(in, canControl, dt);
    uprightRecovery(dt);
    prepareProbes();
    vehicle_->updateVehicle(dt);
    raycaster_->forget();
}

void CarPhysics::prepareProbes() {
    // The box round all four wheel rays, where Bullet is about to cast them.
    const btTransform& xf = body_->getWorldTransform();
    btVector3 lo(BT_LARGE_FLOAT, BT_LARGE_FLOAT, BT_LARGE_FLOAT), hi = -lo;
    for (int i = 0; i < kWheelCount; ++i) {
        const btWheelInfo& w = vehicle_->getWheelInfo(i);
        const btVector3 from = xf * w.m_chassisConnectionPointCS;
        const btVector3 to = from + xf.getBasis() * w.m_wheelDirectionCS * (w.getSuspensionRestLength() + w.m_wheelsRadius);
        lo.setMin(from);
        lo.setMin(to);
        hi.setMax(from);
        hi.setMax(to);
    }
    // A little room on each side keeps rounding from leaving a ray's end outside the box.
    const btVector3 slack(0.01f, 0.01f, 0.01f);
    raycaster_->prepare(lo - slack, hi + slack);
}

void CarPhysics::updateVelocityAngle(float dt) {
    const btMatrix3x3& basis = body_->getWorldTransform().getBasis();
    btVector3 f = basis.getColumn(2), v = body_->getLinearVelocity();
    f.setY(0);
    v.setY(0);
    float raw = 0;
    // Below 2 m/s (4 squared), or with the nose nearly vertical, the direction of travel says
    // little, so the angle eases back to 0.
    if (v.length2() > 4.0f && f.length2() > 0.01f) {
        // Against the way the car rolls: reversing straight is no slide.
        if (f.dot(v) < 0) f = -f;
        // Signed about +y: positive when v lies to the right of f.
        raw = std::atan2(f.cross(v).dot(kWorldUp), f.dot(v)) * kRadToDeg;
    }
    // Exponential smoothing with a time constant of 0.12 s, which behaves alike at different step
    // lengths; at dt = 1/60 each step closes about 13% of the gap.
    const float k = 1 - std::exp(-dt / 0.12f);
    velocityAngle_ += (raw - velocityAngle_) * k;
}

void CarPhysics::drive(const CarInput& in, bool canControl, float dt) {
    const float vf = forwardSpeed();
    const float top = tuning_.topSpeedKmh / kKmh, reverseTop = tuning_.reverseTopSpeedKmh / kKmh;
    const float mass = tuning_.mass;
    // Full force up to 70% of top speed, then down to nothing at top speed.
    auto fade = [](float v, float vmax) { return clamp01((vmax - v) / (0.3f * vmax)); };

    float engine = 0, brake = 0;  // brake: newtons over the four wheels
    if (!canControl) {
        brake = tuning_.brakeForce * 2;
    } else {
        // The two pedals cancel out, so pressing both fully counts as coasting.
        const float pedal = in.throttle - in.brake;
        if (pedal > 0) {
            // Throttle first brakes a car rolling back faster than 1 m/s and only then drives it
            // forward; the brake pedal mirrors this before it reverses.
            if (vf > -1.0f)
                engine = pedal * tuning_.engineForce * fade(vf, top);
            else
                brake = pedal * tuning_.brakeForce;
        } else if (pedal < 0) {
            if (vf < 1.0f)
                engine = pedal * tuning_.engineForce * 0.7f * fade(-vf, reverseTop);
            else
                brake = -pedal * tuning_.brakeForce;
        } else {
            brake = tuning_.coastDeceleration * mass;
        }
    }
    for (int i = 0; i < kWheelCount; ++i) {
        vehicle_->applyEngineForce(engine / kWheelCount, i);
        // Bullet's brake is the largest rolling-friction impulse per step.
        vehicle_->setBrake(brake / kWheelCount * dt, i);
    }
    const bool handbrake = canControl && in.handbrake;
    for (int i = 2; i < kWheelCount; ++i) {
        btWheelInfo& w = vehicle_->getWheelInfo(i);
        // Written each step, so normal grip returns as soon as the handbrake is released.
        w.m_frictionSlip = handbrake ? tuning_.handbrakeGrip : tuning_.grip;
        if (handbrake) {
            w.m_engineForce = 0;
            // The larger of the two brakes wins, so the handbrake never weakens a harder foot
            // brake.
            w.m_brake = std::max(w.m_brake, tuning_.brakeForce / kWheelCount * dt);
        }
    }
    // Back down to top speed after a boost, unless still boosting.
    if (!boosting_ && vf > top && wheelsOnGround() >= 2) {
        // The second term stops the slowdown at top speed: at 0.5 m/s over with dt = 0.01 it
        // allows at most 50 m/s², which removes just that excess in one step.
        const float decel = std::min(tuning_.overspeedDeceleration, (vf - top) / dt);
        body_->applyCentralForce(-body_->getWorldTransform().getBasis().getColumn(2) * (decel * mass));
    }
}

void CarPhysics::steer(const CarInput& in, bool canControl, float dt) {
    const float vf = forwardSpeed();
    const float top = tuning_.topSpeedKmh / kKmh;
    const float speedShare = clamp01(std::fabs(vf) / top);
    // The steering limit slides from maxSteerDegrees at rest to highSpeedSteerDegrees at top
    // speed; limits of 30 and 10 would give 20 at half speed.
    const float maxDeg = tuning_.maxSteerDegrees + (tuning_.highSpeedSteerDegrees - tuning_.maxSteerDegrees) * speedShare;
    float targetDeg = canControl ? in.steer * maxDeg : 0;
    // Steer into a slide while driving forward, so the tail comes back.
    if (canControl && !in.handbrake && vf > 5.0f)
        targetDeg += std::clamp(velocityAngle_ * tuning_.counterSteer, -maxDeg, maxDeg);
    // This limit is the one for standstill, not maxDeg, so counter-steering can add lock beyond
    // what the driver gets at speed.
    targetDeg = std::clamp(targetDeg, -tuning_.maxSteerDegrees, tuning_.maxSteerDegrees);
    const float target = targetDeg * kDegToRad;
    const float step = tuning_.steerRateDegrees * kDegToRad * dt;
    // The wheels turn towards the target by at most one step's worth, so a sudden full steer
    // builds up over several steps.
    steering_ += std::clamp(target - steering_, -step, step);
    vehicle_->setSteeringValue(steering_, 0);
    vehicle_->setSteeringValue(steering_, 1);
}

void CarPhysics::boostAndJump(const CarInput& in, bool canControl, float dt) {
    const float vf = forwardSpeed();
    const btVector3 forward = body_->getWorldTransform().getBasis().getColumn(2);
    // Running the meter dry locks the boost until a tenth has refilled; without the lock, a held
    // button would stutter on every scrap of refill.
    if (boostLocked_ && boostMeter_ >= 0.1f) boostLocked_ = false;
    boosting_ = canControl && in.boost && boostMeter_ > 0 && !boostLocked_;
    if (boosting_) {
        const float top = tuning_.boostTopSpeedKmh / kKmh;
        // Full push up to 90% of the boost top speed, then fading to none: with top = 40, a speed
        // of 38 gives 2 / 4 = 0.5.
        const float push = clamp01((top - vf) / (0.1f * top));
        body_->applyCentralForce(forward * (tuning_.mass * tuning_.boostAcceleration * push));
        boostMeter_ = std::max(0.0f, boostMeter_ - tuning_.boostDrainPerSecond * dt);
        if (boostMeter_ <= 0) boostLocked_ = true;
        sinceBoost_ = 0;
    } else {
        sinceBoost_ += dt;
        // Refilling waits until uprightly counted time since the last boosted step reaches the
        // delay, so short taps keep postponing it.
        if (sinceBoost_ >= tuning_.boostRefillDelay)
            boostMeter_ = std::min(1.0f, boostMeter_ + tuning_.boostRefillPerSecond * dt);
    }

    jumpCooldown_ = std::max(0.0f, jumpCooldown_ - dt);
    // Only the change from released to held counts, so holding the button does not jump again on
    // landing. Losing control also clears jumpHeld_.
    const bool pressed = canControl && in.jump && !jumpHeld_;
    jumpHeld_ = canControl && in.jump;
    if (pressed && jumpCooldown_ <= 0 && wheelsOnGround() >= 3) {
        const btVector3 up = body_->getWorldTransform().getBasis().getColumn(1);
        btVector3 v = body_->getLinearVelocity();
        const float along = v.dot(up);
        // Tops the speed along the car's up axis up to jumpSpeed instead of adding to it: with
        // jumpSpeed 5 and 1 already there, 4 is added. A car rising faster is left alone.
        if (along < tuning_.jumpSpeed) body_->setLinearVelocity(v + up * (tuning_.jumpSpeed - along));
        jumpCooldown_ = tuning_.jumpCooldown;
    }
}

void CarPhysics::groundAssists(float dt, const CarInput& in) {
    const btTransform& xf = body_->getWorldTransform();
    const btVector3 up = xf.getBasis().getColumn(1);
    const btVector3 v = body_->getLinearVelocity();
    // Presses along the car's own down axis and grows with the square of speed: twice as fast
    // means four times the force.
    body_->applyCentralForce(-up * (tuning_.downforce * v.length2()));

    // Anti-roll bars: what one side of an axle is compressed more than the
    // other lifts that side and presses the other down.
    for (int axle = 0; axle < 2; ++axle) {
        const btWheelInfo& l = vehicle_->getWheelInfo(axle * 2);
        const btWheelInfo& r = vehicle_->getWheelInfo(axle * 2 + 1);
        auto compression = [&](const btWheelInfo& w) {
            // A wheel in the air counts as fully extended, so the bar still pulls down the side
            // that is on the ground.
            return w.m_raycastInfo.m_isInContact ? tuning_.suspensionRestLength - w.m_raycastInfo.m_suspensionLength
                                                 : -tuning_.suspensionTravel;
        };
        // With the right wheel compressed by 0.05 and the left by 0.02, f is antiRoll times 0.03:
        // the right side is lifted and the left pressed down by equal forces.
        const float f = tuning_.antiRoll * (compression(r) - compression(l));
        if (l.m_raycastInfo.m_isInContact) body_->applyForce(-up * f, l.m_raycastInfo.m_hardPointWS - xf.getOrigin());
        if (r.m_raycastInfo.m_isInContact) body_->applyForce(up * f, r.m_raycastInfo.m_hardPointWS - xf.getOrigin());
    }

    // No spinning out: a forward slide without the handbrake loses its yaw rate.
    if (!in.handbrake && std::fabs(velocityAngle_) > 15.0f && forwardSpeed() > 2.0f) {
        btVector3 w = body_->getAngularVelocity();
        const float yaw = w.dot(up);
        // Only the spin about the car's up axis is reduced, so pitch and roll stay. The cap at 1
        // keeps a long step from reversing the spin.
        w -= up * (yaw * std::min(1.0f, tuning_.slideYawDamping * dt));
        body_->setAngularVelocity(w);
    }
}

void CarPhysics::airControl(const CarInput& in, bool canControl, float dt) {
    // While the car is being righted, uprightRecovery sets the spin itself, and air control would
    // work against it.
    if (righting_ || !canControl) return;
    const btMatrix3x3& basis = body_->getWorldTransform().getBasis();
    // The transpose of a rotation is its inverse, so this brings the world spin into the car's
    // axes; the last line turns it back.
    btVector3 local = basis.transpose() * body_->getAngularVelocity();
    const float k = std::min(1.0f, tuning_.airControlResponse * dt);
    const float pitch = in.throttle - in.brake;
    // An axis is pulled towards its wanted rate only while it has input; the other keeps its spin,
    // and both settle only when neither is used.
    if (pitch != 0) local.setX(local.x() + (pitch * tuning_.airPitchRate - local.x()) * k);
    if (in.steer != 0) local.setY(local.y() + (in.steer * tuning_.airYawRate - local.y()) * k);
    if (pitch == 0 && in.steer == 0) local *= 1 - 0.5f * k;  // settle without input
    body_->setAngularVelocity(basis * local);
}

void CarPhysics::uprightRecovery(float dt) {
    btTransform xf = body_->getWorldTransform();
    const float upDot = xf.getBasis().getColumn(1).dot(kWorldUp);
    if (!righting_) {
        // On its roof or side, on its tail, or propped up somewhere with no wheel down.
        const bool lying = (upDot < kLyingUpDot || wheelsOnGround() == 0) && body_->getLinearVelocity().length() < 5.0f;
        // Only an unbroken stretch counts: one step upright with a wheel down, or at 5 m/s or
        // more, starts the wait again.
        flippedTime_ = lying ? flippedTime_ + dt : 0;
        if (flippedTime_ < tuning_.uprightDelay) return;
        righting_ = true;
        rightingTime_ = 0;
        btVector3 v = body_->getLinearVelocity();
        // An upward speed of at least 4.5 m/s lifts the car off the ground, giving it room to turn
        // over.
        v.setY(std::max(v.y(), 4.5f));
        body_->setLinearVelocity(v);
    }

    rightingTime_ += dt;
    const btQuaternion target = uprightRotation(xf.getBasis());
    btQuaternion err = target * xf.getRotation().inverse();
    // A quaternion and its negative are the same rotation; a positive w picks the short way round,
    // so a 270 degree turn becomes 90 the other way.
    if (err.getW() < 0) err = -err;
    const float angle = err.getAngle();
    // Within 8 degrees the suspension and gravity are left to finish the job.
    if (angle < 8 * kDegToRad) {
        righting_ = false;
        flippedTime_ = 0;
        return;
    }
    if (rightingTime_ > tuning_.uprightTimeout) {
        // Still not round (wedged against something): set it on its wheels.
        xf.setRotation(target);
        xf.setOrigin(xf.getOrigin() + btVector3(0, 0.8f, 0));
        body_->setWorldTransform(xf);
        // Besides the pose, this call updates Bullet's interpolation transform and world inertia,
        // which setWorldTransform alone leaves as they were.
        body_->setCenterOfMassTransform(xf);
        body_->setLinearVelocity(btVector3(0, 0, 0));
        body_->setAngularVelocity(btVector3(0, 0, 0));
        righting_ = false;
        flippedTime_ = 0;
        vehicle_->resetSuspension();
        return;
    }
    const btVector3 axis = err.getAxis();
    // The turn slows as it nears upright: 1.5 rad left gives 5 rad/s, while 3 rad would give 10
    // and is held to 9.
    const float rate = std::min(angle / 0.3f, 9.0f);
    body_->setAngularVelocity(axis * rate);
}

}  // namespace vehicle
