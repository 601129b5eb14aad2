// The wheels' probe must answer exactly what a world ray test answers (the
// nearest solid surface), for the shapes it solves in closed form and for
// the ones it hands to Bullet, and must skip triggers and the car itself.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "packages/vehicle/wheel_raycaster.hpp"

namespace {

using vehicle::WheelRaycaster;

class ProbeWorld : public ::testing::Test {
protected:
    ProbeWorld() : dispatcher(&config), world(&dispatcher, &broadphase, &solver, &config) {}
    ~ProbeWorld() override {
        for (auto& o : objects) world.removeCollisionObject(o.get());
    }

    btCollisionObject& add(btCollisionShape* shape, const btTransform& xf, bool trigger = false) {
        shapes.emplace_back(shape);
        auto obj = std::make_unique<btCollisionObject>();
        obj->setCollisionShape(shape);
        obj->setWorldTransform(xf);
        if (trigger) obj->setCollisionFlags(obj->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
        world.addCollisionObject(obj.get());
        objects.push_back(std::move(obj));
        return *objects.back();
    }

    static btTransform at(const btVector3& p, const btQuaternion& q = btQuaternion::getIdentity()) {
        return btTransform(q, p);
    }

    // Bullet's own answer, skipping `skip` and triggers like the probe does.
    struct Reference : btCollisionWorld::ClosestRayResultCallback {
        const btCollisionObject* skip;
        Reference(const btVector3& a, const btVector3& b, const btCollisionObject* s)
            : ClosestRayResultCallback(a, b), skip(s) {}
        bool needsCollision(btBroadphaseProxy* p) const override {
            auto* o = static_cast<const btCollisionObject*>(p->m_clientObject);
            return o != skip && o->hasContactResponse() && ClosestRayResultCallback::needsCollision(p);
        }
    };

    // What the probe reports must be what a world ray test reports, within
    // Bullet's own tolerance.
    void expectSameAsWorld(const btVector3& from, const btVector3& to) {
        WheelRaycaster probe(world, nullptr);
        btVehicleRaycaster::btVehicleRaycasterResult r;
        void* hit = probe.castRay(from, to, r);
        Reference ref(from, to, nullptr);
        world.updateAabbs();
        world.rayTest(from, to, ref);
        ASSERT_EQ(hit != nullptr, ref.hasHit());
        if (hit) {
            EXPECT_NEAR(r.m_distFraction, ref.m_closestHitFraction, 2e-3f);
        }
    }

    // Ground truth for closed-form shapes: the first point of the segment
    // inside any solid, found by stepping and bisection (Bullet's own ray test
    // is only as exact as its GJK tolerance, centimetres at box corners).
    static bool inside(const btCollisionShape* s, const btTransform& xf, const btVector3& p) {
        switch (s->getShapeType()) {
            case BOX_SHAPE_PROXYTYPE: {
                const btVector3 l = xf.inverse() * p, h = static_cast<const btBoxShape*>(s)->getHalfExtentsWithMargin();
                return std::fabs(l.x()) <= h.x() && std::fabs(l.y()) <= h.y() && std::fabs(l.z()) <= h.z();
            }
            case SPHERE_SHAPE_PROXYTYPE:
                return (p - xf.getOrigin()).length() <= static_cast<const btSphereShape*>(s)->getRadius();
            case STATIC_PLANE_PROXYTYPE: {
                const auto* pl = static_cast<const btStaticPlaneShape*>(s);
                const btVector3 n = xf.getBasis() * pl->getPlaneNormal();
                return n.dot(p) <= pl->getPlaneConstant() + n.dot(xf.getOrigin());
            }
            case COMPOUND_SHAPE_PROXYTYPE: {
                const auto* c = static_cast<const btCompoundShape*>(s);
                for (int i = 0; i < c->getNumChildShapes(); ++i)
                    if (inside(c->getChildShape(i), xf * c->getChildTransform(i), p)) return true;
                return false;
            }
            default:
                ADD_FAILURE() << "no reference for shape " << s->getShapeType();
                return false;
        }
    }
    bool solidAt(const btVector3& p) const {
        for (const auto& o : objects)
            if (o->hasContactResponse() && inside(o->getCollisionShape(), o->getWorldTransform(), p)) return true;
        return false;
    }
    float firstEntry(const btVector3& from, const btVector3& to) const {
        constexpr int kSteps = 800;
        for (int i = 1; i <= kSteps; ++i) {
            float hi = float(i) / kSteps;
            if (!solidAt(from.lerp(to, hi))) continue;
            float lo = float(i - 1) / kSteps;
            for (int k = 0; k < 24; ++k) {
                const float mid = 0.5f * (lo + hi);
                (solidAt(from.lerp(to, mid)) ? hi : lo) = mid;
            }
            return hi;
        }
        return -1;
    }
    void expectExact(const btVector3& from, const btVector3& to) {
        WheelRaycaster probe(world, nullptr);
        btVehicleRaycaster::btVehicleRaycasterResult r;
        void* hit = probe.castRay(from, to, r);
        const float truth = firstEntry(from, to);
        ASSERT_EQ(hit != nullptr, truth >= 0) << "from " << from.x() << "," << from.y() << "," << from.z();
        if (!hit) return;
        EXPECT_NEAR(r.m_distFraction, truth, 1e-3f);
        EXPECT_NEAR((r.m_hitPointInWorld - from.lerp(to, truth)).length(), 0, 3e-3f);
        // The normal points back along the ray, out of the solid.
        EXPECT_LT(r.m_hitNormalInWorld.dot(to - from), 0);
        EXPECT_FALSE(solidAt(r.m_hitPointInWorld + r.m_hitNormalInWorld * 0.01f));
        EXPECT_EQ(probe.generalCasts(), 0u);
    }

    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher;
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world;
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btCollisionObject>> objects;
};

// A spread of wheel-like rays: short, mostly downward, some tilted.
std::vector<std::pair<btVector3, btVector3>> probes(const btVector3& centre) {
    std::vector<std::pair<btVector3, btVector3>> out;
    for (int i = -3; i <= 3; ++i)
        for (int j = -3; j <= 3; ++j) {
            const btVector3 from = centre + btVector3(0.7f * i, 1.2f, 0.7f * j);
            const btVector3 tilt(0.15f * j, -1.6f, -0.1f * i);
            out.push_back({from, from + tilt});
        }
    return out;
}

TEST_F(ProbeWorld, ClosedFormShapesGiveTheExactFirstSurface) {
    add(new btBoxShape(btVector3(20, 1, 20)), at({0, -1, 0}));
    add(new btBoxShape(btVector3(1, 0.5f, 2)), at({3, 0.2f, 0}, btQuaternion(btVector3(0.3f, 1, 0.2f).normalized(), 0.7f)));
    add(new btSphereShape(0.5f), at({-2, 0.5f, 1}));
    auto* compound = new btCompoundShape();
    shapes.emplace_back(new btBoxShape(btVector3(0.5f, 0.3f, 0.5f)));
    compound->addChildShape(at({0, 0.3f, 0}, btQuaternion(btVector3(0, 1, 0), 0.4f)), shapes.back().get());
    shapes.emplace_back(new btSphereShape(0.4f));
    compound->addChildShape(at({0.8f, 0.2f, 0}), shapes.back().get());
    add(compound, at({0, 0.1f, -2.5f}, btQuaternion(btVector3(0, 0, 1), 0.2f)));
    add(new btStaticPlaneShape(btVector3(0, 1, 0), -0.5f), at({0, 0, 0}));  // below the slab top

    world.updateAabbs();
    for (const btVector3& c : {btVector3(0, 0, 0), btVector3(3, 0.3f, 0), btVector3(-2, 0.6f, 1), btVector3(0, 0.4f, -2.5f)})
        for (auto& [from, to] : probes(c)) expectExact(from, to);
}

TEST_F(ProbeWorld, OtherShapesAreHandedToBullet) {
    add(new btBoxShape(btVector3(20, 1, 20)), at({0, -1, 0}));
    add(new btCylinderShape(btVector3(0.6f, 0.4f, 0.6f)), at({0, 0.4f, 0}));
    add(new btCapsuleShape(0.3f, 1.0f), at({2, 0.3f, 0}, btQuaternion(btVector3(0, 0, 1), 1.5707963f)));
    for (auto& [from, to] : probes({0.5f, 0, 0})) expectSameAsWorld(from, to);

    WheelRaycaster probe(world, nullptr);
    btVehicleRaycaster::btVehicleRaycasterResult r;
    probe.castRay({0, 2, 0}, {0, -0.5f, 0}, r);       // over the cylinder
    probe.castRay({-10, 1, -10}, {-10, -0.5f, -10}, r);  // plain ground
    EXPECT_EQ(probe.generalCasts(), 1u);
    EXPECT_EQ(probe.closedFormCasts(), 1u);
}

TEST_F(ProbeWorld, IgnoresTriggersAndTheCarsOwnChassis) {
    add(new btBoxShape(btVector3(20, 1, 20)), at({0, -1, 0}));
    add(new btBoxShape(btVector3(2, 2, 2)), at({0, 1, 0}), /*trigger=*/true);
    btCollisionObject& chassis = add(new btBoxShape(btVector3(1, 0.3f, 2)), at({0, 0.8f, 0}));

    WheelRaycaster probe(world, &chassis);
    btVehicleRaycaster::btVehicleRaycasterResult r;
    // Starts above the chassis and passes through it and the trigger: only the ground counts.
    ASSERT_NE(probe.castRay({0.5f, 1.5f, 0.5f}, {0.5f, -0.5f, 0.5f}, r), nullptr);
    EXPECT_NEAR(r.m_hitPointInWorld.y(), 0, 1e-5f);
    EXPECT_NEAR(r.m_distFraction, 0.75f, 1e-5f);
    EXPECT_NEAR(r.m_hitNormalInWorld.y(), 1, 1e-5f);
    // Nothing under the ray's end: no hit.
    EXPECT_EQ(probe.castRay({0.5f, 1.5f, 0.5f}, {0.5f, 0.5f, 0.5f}, r), nullptr);
}

TEST(ClosedFormRays, EdgeCases) {
    btScalar t;
    btVector3 n;
    const btVector3 h(1, 1, 1);
    // Parallel to a face outside the slab, and starting inside: no hit.
    EXPECT_FALSE(vehicle::rayBox({0, 2, -3}, {0, 2, 3}, h, t, n));
    EXPECT_FALSE(vehicle::rayBox({0, 0, 0}, {0, -3, 0}, h, t, n));
    // Grazing entry through an edge still reports the face entered last.
    ASSERT_TRUE(vehicle::rayBox({-3, 3, 0}, {1, -1, 0}, h, t, n));
    EXPECT_NEAR(t, 0.5f, 1e-6f);
    // Ends short of the surface: no hit.
    EXPECT_FALSE(vehicle::rayBox({0, 3, 0}, {0, 1.5f, 0}, h, t, n));
    EXPECT_FALSE(vehicle::raySphere({0, 3, 0}, {0, 1.5f, 0}, 1, t, n));
    // A plane is hit from its front only.
    EXPECT_TRUE(vehicle::rayPlane({0, 1, 0}, {0, -1, 0}, {0, 1, 0}, 0, t));
    EXPECT_FALSE(vehicle::rayPlane({0, -1, 0}, {0, 1, 0}, {0, 1, 0}, 0, t));
}

}  // namespace
