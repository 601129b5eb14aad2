#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/time.hpp"
#include "engine/input/input.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/render/camera.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/ui_builder.hpp"
#include "game/cameras/camera_movement.hpp"
#include "game/cameras/camera_rig.hpp"
#include "game/cameras/drag_gate.hpp"
#include "game/cameras/look_at_me.hpp"
#include "game/cameras/my_look_at.hpp"
#include "game/cameras/orbit_cam.hpp"
#include "game/cameras/zoom_in_zoom_out.hpp"
#include "support/test_game.hpp"
#include "support/ui_tap.hpp"

using engine::Vec2;
using engine::Vec3;
using T = engine::Input::testing;

namespace {

constexpr float kDt = 1.0f / 50;

class Cameras : public ::testing::Test {
protected:
    void SetUp() override { DragGate::reset(); }
    void TearDown() override { DragGate::reset(); }
    void frame(float dt = kDt) { game.frame(dt); }
    test::Game game;
};

TEST(ClampAngle, WrapsOnceEachWayThenClamps) {
    struct Case {
        float angle, min, max, expected;
    };
    const Case cases[] = {
        {370, -20, 80, 10},
        {-400, -20, 80, -20},  // wraps to -40, then clamped
        {-730, -1000, 1000, -370},  // only one wrap
        {730, -1000, 1000, 370},
        {30, -20, 80, 30},
        {-360, -1000, 1000, -360},
        {90, -20, 80, 80},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(OrbitCam::ClampAngle(c.angle, c.min, c.max), c.expected) << c.angle;
}

TEST_F(Cameras, OrbitCamKeepsItsPitchInLimitsAndItsYawUnbounded) {
    auto& target = game.scene().create("target", {.parent = nullptr, .position = {1, 2, 3}});
    auto& camObj = game.scene().create("camera", {.parent = nullptr, .rotation = {10, 0, 0}});
    auto& body = camObj.add<engine::RigidBody>();
    auto& orbit = camObj.add<OrbitCam>();
    orbit.target = target.transform();
    frame();
    EXPECT_FLOAT_EQ(orbit.rotationXAxis, 10);
    EXPECT_TRUE(body.freezeRotation());

    // Drag up and to the right, far: pitch stops at -20, yaw keeps growing.
    T::setMouse({640, 360});
    T::mouseDown(0);
    frame();
    for (int i = 1; i <= 30; ++i) {
        T::setMouse({640.0f + 200 * i, 360.0f - 100 * i});
        frame();
        ASSERT_GE(orbit.rotationXAxis, -20);
        ASSERT_LE(orbit.rotationXAxis, 80);
    }
    EXPECT_FLOAT_EQ(orbit.rotationXAxis, -20);
    EXPECT_GT(orbit.rotationYAxis, 3600);
    // The camera sits `distance` from the target and looks at it.
    EXPECT_NEAR(glm::length(camObj.transform().position() - target.transform().position()), 5, 1e-3);
    const Vec3 toTarget = glm::normalize(target.transform().position() - camObj.transform().position());
    EXPECT_NEAR(glm::dot(camObj.transform().forward(), toTarget), 1, 1e-4);

    // Dragging down ends at the upper limit.
    for (int i = 1; i <= 30; ++i) {
        T::setMouse({640, 360.0f + 300 * i});
        frame();
    }
    EXPECT_FLOAT_EQ(orbit.rotationXAxis, 80);
    T::mouseUp(0);
    frame();
}

TEST_F(Cameras, OrbitCamVelocityDecaysAfterTheDragAndStopsOnALongFrame) {
    auto& target = game.scene().create("target");
    auto& orbit = game.scene().create("camera").add<OrbitCam>();
    orbit.target = target.transform();
    frame();
    T::setMouse({100, 300});
    T::mouseDown(0);
    frame();
    T::setMouse({150, 300});  // Mouse X = 5: velocity += 120 * 5 * 0.02, then one decay step
    frame();
    EXPECT_NEAR(orbit.velocityX, 12 * (1 - kDt * 2), 1e-4);
    T::mouseUp(0);
    frame();

    // Released: it keeps turning and slows.
    const float v0 = orbit.velocityX, yaw0 = orbit.rotationYAxis;
    frame();
    EXPECT_NEAR(orbit.rotationYAxis, yaw0 + v0, 1e-4);
    EXPECT_NEAR(orbit.velocityX, v0 * (1 - kDt * 2), 1e-4);
    EXPECT_GT(orbit.velocityX, 0);
    // A frame of half a second stops it dead.
    frame(0.5f);
    EXPECT_EQ(orbit.velocityX, 0);

    // Without a target it neither moves nor decays.
    orbit.velocityX = 3;
    orbit.target = nullptr;
    const Vec3 pos = orbit.transform().position();
    frame();
    EXPECT_EQ(orbit.velocityX, 3);
    EXPECT_EQ(orbit.transform().position(), pos);
}

TEST_F(Cameras, PinchZoomChangesTheFieldOfViewWithinItsLimits) {
    auto& camObj = game.scene().create("camera");
    auto& cam = camObj.add<engine::Camera>();
    auto& zoom = camObj.add<ZoomInZoomOut>();
    cam.fieldOfView = 60;
    frame();
    EXPECT_EQ(zoom.mainCamera.get(), &cam);

    T::touchBegin(1, {500, 360});
    T::touchBegin(2, {700, 360});
    frame();
    // Spread by 10 px each way: the step is |(-10,0) - (10,0)| * 0.1 = 2, zooming in.
    T::touchMove(1, {490, 360});
    T::touchMove(2, {710, 360});
    frame();
    EXPECT_FLOAT_EQ(cam.fieldOfView, 58);
    // Both fingers move by the same vector: the step is 0.
    T::touchMove(1, {520, 380});
    T::touchMove(2, {740, 380});
    frame();
    EXPECT_FLOAT_EQ(cam.fieldOfView, 58);
    // Closing far: zoom out, but never past 70.
    T::touchMove(1, {600, 380});
    T::touchMove(2, {640, 380});
    frame();
    EXPECT_FLOAT_EQ(cam.fieldOfView, 70);

    // Three touches change nothing; a value set elsewhere is pulled back in.
    T::touchBegin(3, {100, 100});
    frame();
    cam.fieldOfView = 30;
    T::touchMove(1, {100, 380});
    frame();
    EXPECT_FLOAT_EQ(cam.fieldOfView, 45);
    T::touchEnd(1);
    T::touchEnd(2);
    T::touchEnd(3);
    frame();
    frame();
    cam.fieldOfView = 90;
    frame();
    EXPECT_FLOAT_EQ(cam.fieldOfView, 70);
}

TEST_F(Cameras, CameraMovementKeysScrollAndLook) {
    auto& obj = game.scene().create("camera");
    auto& mover = obj.add<CameraMovement>();
    frame();

    // Left and right together cancel; up moves along the world's forward.
    T::pressKey(engine::KeyCode::LeftArrow);
    T::pressKey(engine::KeyCode::RightArrow);
    for (int i = 0; i < 10; ++i) frame();
    EXPECT_NEAR(glm::length(obj.transform().position()), 0, 1e-5);
    T::releaseKey(engine::KeyCode::LeftArrow);
    T::releaseKey(engine::KeyCode::RightArrow);
    obj.transform().setEulerAngles({0, 90, 0});  // facing +x: keys still use world axes
    T::pressKey(engine::KeyCode::UpArrow);
    frame();
    for (int i = 0; i < 50; ++i) frame();
    T::releaseKey(engine::KeyCode::UpArrow);
    frame();
    EXPECT_NEAR(obj.transform().position().z, 2 * kDt * 51, 1e-4);
    EXPECT_NEAR(obj.transform().position().x, 0, 1e-5);

    // The wheel moves it with the button up: one notch is 0.1 on the axis.
    const Vec3 before = obj.transform().position();
    T::scroll(1);
    frame();
    EXPECT_NEAR(obj.transform().position().y - before.y, 0.2f, 1e-5);
    EXPECT_NEAR(obj.transform().position().z - before.z, 0.2f, 1e-5);

    // A drag up looks up (negative pitch) and stops at the limit.
    T::setMouse({640, 360});
    T::mouseDown(0);
    frame();
    T::setMouse({650, 350});  // Mouse X 1, Mouse Y 1
    frame();
    EXPECT_NEAR(mover.rotationX, 100 * kDt, 1e-4);
    EXPECT_NEAR(mover.rotationY, 100 * kDt, 1e-4);
    for (int i = 0; i < 20; ++i) {
        T::setMouse({650, 350.0f - 100 * (i + 1)});
        frame();
    }
    EXPECT_FLOAT_EQ(mover.rotationY, 45);
    EXPECT_NEAR(obj.transform().localEulerAngles().x, 360 - 45, 1e-3);
    T::mouseUp(0);
    frame();
}

// A rig (pivot with a camera under it) and a button at the screen's left.
struct RigScene {
    test::Game& game;
    engine::GameObject& pivot;
    engine::GameObject& camObj;
    CameraRig& rig;
    engine::GameObject& button;

    explicit RigScene(test::Game& g)
        : game(g),
          pivot(g.scene().create("pivot")),
          camObj(g.scene().create("camera", {.parent = pivot, .position = {0, 0, -10}})),
          rig(pivot.add<CameraRig>()),
          button(makeButton(g)) {
        rig.cam = camObj;
        g.frame(kDt);
    }
    static engine::GameObject& makeButton(test::Game& g) {
        auto& canvas = engine::ui::createCanvas(g.scene(), "Canvas");
        auto& b = engine::ui::createRect(canvas, "button", {.anchorMin = {0, 0.5f}, .anchorMax = {0, 0.5f}, .position = {150, 0}, .size = {200, 200}});
        b.add<engine::Image>();
        b.add<engine::Button>();
        return b;
    }
    float yaw() const { return pivot.transform().eulerAngles().y; }
};

TEST_F(Cameras, CameraRigDragGateIgnoresPressesOnTheUiUntilThePointerReachesTheScene) {
    RigScene s(game);
    T::setMouse({150, 360});  // on the button
    T::mouseDown(0);
    frame();
    T::setMouse({170, 360});  // still on the button
    frame();
    EXPECT_NEAR(s.yaw(), 0, 1e-4);
    EXPECT_FALSE(DragGate::dragTaken());

    T::setMouse({670, 360});  // off the UI: turns from this frame, by this frame's movement
    frame();
    EXPECT_NEAR(s.yaw(), 50 * 6, 1e-2);
    EXPECT_TRUE(s.rig.m_UILockInstigator);
    EXPECT_TRUE(DragGate::dragTaken());
    T::setMouse({170, 360});  // back over the button: the rig keeps the drag
    frame();
    EXPECT_NEAR(engine::deltaAngle(s.yaw(), 0), 0, 1e-2);  // turned back by 500 px

    // A second rig does not turn while the first holds the drag.
    auto& other = game.scene().create("other pivot");
    other.add<CameraRig>().cam = s.camObj;
    frame();
    T::setMouse({270, 360});
    frame();
    EXPECT_NEAR(other.transform().eulerAngles().y, 0, 1e-4);

    T::mouseUp(0);  // released anywhere: the drag is free again
    frame();
    EXPECT_FALSE(s.rig.m_UILockInstigator);
    EXPECT_FALSE(DragGate::dragTaken());
}

TEST_F(Cameras, ARigThatGoesAwayWhileHoldingTheDragFreesIt) {
    RigScene s(game);
    T::setMouse({600, 360});
    T::mouseDown(0);
    frame();
    ASSERT_TRUE(DragGate::dragTaken());
    engine::destroy(s.pivot);
    frame();
    EXPECT_FALSE(DragGate::dragTaken());
    T::mouseUp(0);
    frame();
}

TEST_F(Cameras, CameraRigZoomGlideAndReset) {
    RigScene s(game);
    ASSERT_TRUE(s.rig.pos_new);
    EXPECT_EQ(s.rig.pos_new->name(), "pos_new");
    EXPECT_EQ(s.rig.pos_new->transform().parent(), &s.pivot.transform());
    EXPECT_EQ(s.rig.defaultPos, Vec3(0, 0, -10));

    // One notch forward moves the zoom point 0.6 along its forward; the camera glides 0.6 * dt of the gap.
    T::scroll(1);
    frame();
    EXPECT_NEAR(s.rig.pos_new->transform().position().z, -9.4f, 1e-4);
    EXPECT_NEAR(s.camObj.transform().position().z, -10 + 0.6f * (0.6f * kDt), 1e-4);

    // Turn the pivot by a drag, then reset: the pivot at once, the camera over time.
    T::setMouse({600, 360});
    T::mouseDown(0);
    frame();
    T::setMouse({700, 360});
    frame();
    T::mouseUp(0);
    frame();
    ASSERT_GT(std::abs(s.yaw()), 1);
    const Vec3 camBefore = s.camObj.transform().position();
    s.rig.ResetTransform();
    EXPECT_NEAR(s.yaw(), 0, 1e-4);
    EXPECT_EQ(s.rig.pos_new->transform().position(), Vec3(0, 0, -10));
    frame();
    const Vec3 camAfter = s.camObj.transform().position();
    EXPECT_LT(glm::length(camAfter - Vec3(0, 0, -10)), glm::length(camBefore - Vec3(0, 0, -10)));
    EXPECT_GT(glm::length(camAfter - Vec3(0, 0, -10)), 0.01f);
    game.advance(20);
    EXPECT_NEAR(glm::length(s.camObj.transform().position() - Vec3(0, 0, -10)), 0, 1e-3);
}

TEST_F(Cameras, MyLookAtFacesItsTargetAndLookAtMeOnlyHoldsItsWire) {
    auto& target = game.scene().create("target", {.parent = nullptr, .position = {10, 0, 10}});
    auto& looker = game.scene().create("looker");
    looker.add<MyLookAt>().target = target.transform();
    auto& me = looker.add<LookAtMe>();
    frame();
    EXPECT_NEAR(glm::dot(looker.transform().forward(), glm::normalize(Vec3(10, 0, 10))), 1, 1e-5);
    target.transform().setPosition({0, 0, -5});
    frame();
    EXPECT_NEAR(glm::dot(looker.transform().forward(), Vec3(0, 0, -1)), 1, 1e-5);
    EXPECT_EQ(me.gpm.object(), nullptr);  // the manager type is only declared here
    // A copy (instantiate) carries both along.
    auto& copy = engine::instantiate(looker);
    frame();
    EXPECT_EQ(copy.get<MyLookAt>()->target.get(), &target.transform());
}

}  // namespace
