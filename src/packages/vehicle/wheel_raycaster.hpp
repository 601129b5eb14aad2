#pragma once
// The wheels' ground probe for btRaycastVehicle. Bullet's default probe runs
// a full world ray test per wheel and step, which costs more than the rest of
// the car. This one asks the broadphase which colliders the short wheel ray
// can touch and intersects boxes, spheres, planes and compounds of them in
// closed form; any other shape goes through Bullet's own single-object ray
// test, so the answer is the same as a world ray test (the nearest solid
// surface), only cheaper. Triggers and the car's own chassis are ignored.
#include <cstdint>

#include <btBulletCollisionCommon.h>
#include <BulletDynamics/Vehicle/btVehicleRaycaster.h>

namespace vehicle {

class WheelRaycaster : public btVehicleRaycaster {
public:
    // world and chassis are borrowed; both must outlive the raycaster.
    WheelRaycaster(btCollisionWorld& world, const btCollisionObject* chassis) : world_(&world), chassis_(chassis) {}

    // Returns the rigid body hit (Bullet's fixed body for a plain static
    // collider; never the chassis), or null.
    void* castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) override;

    // Asks the broadphase once for every collider a probe inside [lo, hi]
    // could touch (a car's four wheel rays), so those probes need not ask
    // again; forget() drops the list (call it before anything moves).
    void prepare(const btVector3& lo, const btVector3& hi);
    void forget() { prepared_ = false; }

    // How many probes were answered in closed form and how many needed
    // Bullet's general ray test (for tests and the benchmark).
    std::uint64_t closedFormCasts() const { return closedForm_; }
    std::uint64_t generalCasts() const { return general_; }

    static constexpr int kMaxNear = 16;  // colliders under one probe or one car

private:
    struct Near {
        const btCollisionObject* object;
        btVector3 lo, hi;  // its tight bounds
    };
    // The colliders whose bounds touch [lo, hi], at most kMaxNear; false on overflow.
    bool gather(const btVector3& lo, const btVector3& hi, Near* out, int& count) const;

    btCollisionWorld* world_;
    const btCollisionObject* chassis_;
    Near near_[kMaxNear];
    int nearCount_ = 0;
    bool prepared_ = false;
    btVector3 prepLo_{0, 0, 0}, prepHi_{0, 0, 0};
    std::uint64_t closedForm_ = 0;
    std::uint64_t general_ = 0;
};

// Closed-form ray tests in the shape's own frame; t is the fraction along
// from..to of the first entry, normal the outward surface normal there.
// False when the segment misses or starts inside.
bool rayBox(const btVector3& from, const btVector3& to, const btVector3& halfExtents, btScalar& t, btVector3& normal);
bool raySphere(const btVector3& from, const btVector3& to, btScalar radius, btScalar& t, btVector3& normal);
// Plane n·x = c; hits only from the side the normal points to.
bool rayPlane(const btVector3& from, const btVector3& to, const btVector3& n, btScalar c, btScalar& t);

}  // namespace vehicle
