// The grenade: when it goes off, the effect it leaves for 3 s, and which
// bodies its blast throws (once per collider on a body's own object, none
// through a child's collider, none out of range).
#include <gtest/gtest.h>

#include "combat_fixture.hpp"
#include "game/opponents/grenade.hpp"

namespace {

using combat_test::Combat;
using engine::GameObject;
using engine::RigidBody;
using engine::Vec3;
using opponents::Grenade;

struct Blast : Combat {
    // Delay and effect are set before a frame runs, which matters for a delay of 0: that grenade
    // goes off in its first frame.
    Grenade& grenade(float delay) {
        GameObject& g = scene().create("Grenade", {.position = {0, 0, 0}});
        auto& s = g.add<Grenade>();
        s.delayTime = delay;
        s.explosionEffect = effect;
        return s;
    }
    // Kinematic and without gravity, the body rests until a blast frees it, so a velocity found
    // later comes from the blast. Its own colliders sit 0.1 m above one another.
    RigidBody& body(const std::string& name, Vec3 at, int ownColliders, bool colliderOnChild = false) {
        GameObject& b = scene().create(name, {.position = at});
        for (int i = 0; i < ownColliders; ++i) b.add<engine::SphereCollider>(0.5f, Vec3(0, 0.1f * float(i), 0));
        if (colliderOnChild) scene().create(name + " part", {.parent = b}).add<engine::SphereCollider>(0.5f);
        auto& rb = b.add<RigidBody>();
        rb.setIsKinematic(true);
        rb.setUseGravity(false);
        return rb;
    }
    int effects() {
        int n = 0;
        // Counts the copies a grenade leaves; the inactive template is named plain "Smoke" and
        // does not match.
        for (auto& o : game.app().activeScene().objects()) n += o->name() == "Smoke(Clone)";
        return n;
    }
    GameObject& effect = scene().create("Smoke", {.active = false});
};

TEST(Grenade, GoesOffTheFirstFrameItsCountdownReachesZero) {
    struct Case {
        float delay;
        float quietUntil;  // seconds it surely still stands
    };
    for (const Case c : {Case{0, 0}, Case{1, 0.95f}, Case{0.5f, 0.45f}}) {
        Blast b;
        Grenade& g = b.grenade(c.delay);
        // The reference turns false once the object is destroyed. The plain g may not be touched
        // after that, so the checks past the explosion use obj.
        engine::Ref<GameObject> obj = g.gameObject();
        if (c.quietUntil > 0) {
            b.game.advance(c.quietUntil);
            EXPECT_TRUE(obj) << c.delay;
            EXPECT_FALSE(g.hasExploded) << c.delay;
            b.game.advance(0.1f);
        } else {
            b.game.frame();
        }
        EXPECT_FALSE(obj) << c.delay;
        EXPECT_EQ(b.effects(), 1) << c.delay;
    }
}

TEST(Grenade, LeavesItsEffectThreeSecondsWhereItWas) {
    Blast b;
    Grenade& g = b.grenade(0);
    // Moved after creation, so the effect lands here only if the position is read when the grenade
    // goes off.
    g.transform().setPosition({3, 1, 2});
    b.game.frame();
    GameObject* copy = nullptr;
    for (auto& o : b.scene().objects())
        if (o->name() == "Smoke(Clone)") copy = o.get();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->transform().position(), Vec3(3, 1, 2));
    b.game.advance(2.9f);
    EXPECT_EQ(b.effects(), 1);
    // 2.9 + 0.2 = 3.1 s, just past the effect's 3 s; copy is not to be used from here on.
    b.game.advance(0.2f);
    EXPECT_EQ(b.effects(), 0);
}

TEST(Grenade, ThrowsEachBodyOncePerColliderOnItsOwnObjectWithinTheBlast) {
    Blast b;
    RigidBody& one = b.body("One", {3, 0, 0}, 1);
    RigidBody& two = b.body("Two", {-3, 0, 0}, 2);
    RigidBody& child = b.body("Child", {0, 0, 3}, 0, true);
    RigidBody& far = b.body("Far", {0, 0, -8}, 1);
    b.game.frame();
    b.grenade(0);
    b.game.advance(0.1f);

    EXPECT_FALSE(one.isKinematic());
    EXPECT_GT(one.velocity().x, 0.5f) << "away from the grenade";
    EXPECT_LT(two.velocity().x, 0.0f);
    // Both bodies stand 3 m from the grenade, so distance cannot explain the doubled speed.
    EXPECT_NEAR(-two.velocity().x / one.velocity().x, 2.0f, 0.2f) << "two colliders, two pushes";
    // It also stands at 3 m, well in range, so only the collider's place on a child keeps it
    // still.
    EXPECT_TRUE(child.isKinematic()) << "a child's collider does not reach the body";
    EXPECT_EQ(child.velocity(), Vec3(0));
    // Has a collider of its own like One, so its 8 m distance is what spares it.
    EXPECT_TRUE(far.isKinematic());
}

}  // namespace
