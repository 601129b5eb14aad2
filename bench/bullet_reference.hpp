/*
 * Builds a complete physics scene in its constructor, then advances it one tick per call. The
 * floor, walls, ball and cars share one Bullet world that holds raw pointers to them, so the class
 * keeps the shapes and vehicles itself and unhooks everything from the world before freeing it.
 * Each tick reads the ball's position once and sets every car's controls before Bullet moves
 * anything.
 */
#pragma once
// A plain-Bullet reference world for match_sim: six stock btRaycastVehicle
// cars and a ball on a walled floor, no engine, no scripts, no assists. Each
// car steers at the ball at full throttle. Its speed says how fast this
// machine steps Bullet, so our figures can be read as a ratio to it and
// compared across machines.
#include <btBulletDynamicsCommon.h>

#include <cmath>
#include <memory>
#include <vector>

namespace bench {

class BulletReference {
public:
    static constexpr float kStep = 0.02f;  // the engine's fixed step

    BulletReference() : dispatcher_(&config_), world_(&dispatcher_, &broadphase_, &solver_, &config_) {
        world_.setGravity(btVector3(0, -9.81f, 0));
        // Box sizes are half extents: the floor is 60 by 90, and its centre at -0.5 plus the half
        // height 0.5 puts its top at y = 0.
        addStatic(new btBoxShape(btVector3(30, 0.5f, 45)), btVector3(0, -0.5f, 0));  // floor
        for (int side : {-1, 1}) {
            addStatic(new btBoxShape(btVector3(0.5f, 3, 45)), btVector3(side * 30.5f, 3, 0));
            addStatic(new btBoxShape(btVector3(30, 3, 0.5f)), btVector3(0, 3, side * 45.5f));
        }
        auto* ballShape = new btSphereShape(0.9f);
        shapes_.emplace_back(ballShape);
        ball_ = addBody(ballShape, 30, btVector3(0, 2, 0));
        ball_->setRestitution(0.6f);

        chassisShape_ = std::make_unique<btBoxShape>(btVector3(0.9f, 0.4f, 2.0f));
        raycaster_ = std::make_unique<btDefaultVehicleRaycaster>(&world_);
        for (int i = 0; i < 6; ++i) {
            // Two rows of three facing each other: car 1 starts at x = 0, z = -25 with yaw 0, car
            // 4 at x = 0, z = 25 turned half round.
            const float x = float(i % 3 - 1) * 8;
            const float z = i < 3 ? -25.0f : 25.0f;
            addCar(btVector3(x, 1.2f, z), i < 3 ? 0.0f : float(M_PI));
        }
    }

    ~BulletReference() {
        // The vehicles go first, because each one is an action of the world that works on a
        // chassis deleted below.
        for (auto& c : cars_) world_.removeVehicle(c.vehicle.get());
        // Runs backwards, since removing an object shortens the array being walked.
        for (int i = world_.getNumCollisionObjects() - 1; i >= 0; --i) {
            btCollisionObject* o = world_.getCollisionObjectArray()[i];
            if (auto* b = btRigidBody::upcast(o)) delete b->getMotionState();
            world_.removeCollisionObject(o);
            delete o;
        }
    }

    // One fixed step: the drivers choose, then Bullet steps once.
    void step() {
        const btVector3 ball = ball_->getCenterOfMassPosition();
        for (auto& c : cars_) {
            const btTransform& t = c.chassis->getCenterOfMassTransform();
            const btVector3 to = t.invXform(ball);  // the ball in the car's frame
            // Forward is +z, so a ball at (5, 0, 5) in this frame gives 0.785 rad, cut to 0.5; one
            // behind the car gives full lock.
            const float steer = btClamped(std::atan2(to.x(), to.z()), -0.5f, 0.5f);
            for (int w = 0; w < 2; ++w) c.vehicle->setSteeringValue(steer, w);
            for (int w = 2; w < 4; ++w) c.vehicle->applyEngineForce(2500, w);
        }
        // With 0 as the substep limit Bullet takes exactly one step of the given length, without
        // accumulating or interpolating time.
        world_.stepSimulation(kStep, 0, kStep);
        ++steps_;
    }

    unsigned long long steps() const { return steps_; }

private:
    struct Car {
        btRigidBody* chassis = nullptr;
        std::unique_ptr<btRaycastVehicle> vehicle;
    };

    void addStatic(btCollisionShape* shape, const btVector3& at) {
        shapes_.emplace_back(shape);
        addBody(shape, 0, at);
    }

    // The caller keeps ownership of the shape; the destructor frees the body and its motion state.
    // Mass 0 makes the body static, with zero inertia.
    btRigidBody* addBody(btCollisionShape* shape, float mass, const btVector3& at) {
        btVector3 inertia(0, 0, 0);
        if (mass > 0) shape->calculateLocalInertia(mass, inertia);
        auto* motion = new btDefaultMotionState(btTransform(btQuaternion::getIdentity(), at));
        auto* body = new btRigidBody(btRigidBody::btRigidBodyConstructionInfo(mass, motion, shape, inertia));
        world_.addRigidBody(body);
        return body;
    }

    void addCar(const btVector3& at, float yaw) {
        Car c;
        btVector3 inertia;
        chassisShape_->calculateLocalInertia(1200, inertia);
        btTransform start(btQuaternion(btVector3(0, 1, 0), yaw), at);
        auto* motion = new btDefaultMotionState(start);
        c.chassis = new btRigidBody(btRigidBody::btRigidBodyConstructionInfo(1200, motion, chassisShape_.get(), inertia));
        // A sleeping chassis would not be woken by engine force, so it must never fall asleep.
        c.chassis->setActivationState(DISABLE_DEACTIVATION);
        world_.addRigidBody(c.chassis);
        btRaycastVehicle::btVehicleTuning tuning;  // Bullet's stock tuning
        c.vehicle = std::make_unique<btRaycastVehicle>(tuning, c.chassis, raycaster_.get());
        c.vehicle->setCoordinateSystem(0, 1, 2);
        const btVector3 down(0, -1, 0), axle(-1, 0, 0);
        for (int w = 0; w < 4; ++w) {
            const btVector3 p((w % 2 ? -0.8f : 0.8f), 0.1f, (w < 2 ? 1.4f : -1.4f));
            // The reference points into the vehicle's wheel array, which the next addWheel may
            // reallocate, so use it only within this pass.
            btWheelInfo& wheel = c.vehicle->addWheel(p, down, axle, 0.4f, 0.4f, tuning, w < 2);
            wheel.m_suspensionStiffness = 20;
            wheel.m_wheelsDampingRelaxation = 2.3f;
            wheel.m_wheelsDampingCompression = 4.4f;
            wheel.m_frictionSlip = 1000;
            wheel.m_rollInfluence = 0.1f;
        }
        world_.addVehicle(c.vehicle.get());
        // The world keeps the vehicle's heap address, which stays the same when the Car moves or
        // cars_ grows.
        cars_.push_back(std::move(c));
    }

    // Order matters: world_ is built from pointers to the four members before it, and is destroyed
    // before them.
    btDefaultCollisionConfiguration config_;
    btCollisionDispatcher dispatcher_;
    btDbvtBroadphase broadphase_;
    btSequentialImpulseConstraintSolver solver_;
    btDiscreteDynamicsWorld world_;
    std::vector<std::unique_ptr<btCollisionShape>> shapes_;
    std::unique_ptr<btBoxShape> chassisShape_;
    std::unique_ptr<btDefaultVehicleRaycaster> raycaster_;
    std::vector<Car> cars_;
    btRigidBody* ball_ = nullptr;
    unsigned long long steps_ = 0;
};

}  // namespace bench
