#pragma once
// A turntable pivot: a drag turns the pivot (unless it began on the UI, see
// DragGate), the scroll wheel moves a zoom point, and the camera glides to
// the zoom point. ResetTransform (for a button) brings the pivot back at once
// and lets the camera glide home.
#include "engine/core/game_object.hpp"
#include "engine/core/math.hpp"
#include "engine/core/object.hpp"
#include "engine/core/script.hpp"

class CameraRig : public engine::Script {
public:
    engine::Quat defaultRot{1, 0, 0, 0};     // the pivot's rotation at start
    engine::Vec3 defaultPos{0, 0, 0};        // the zoom point's world position at start
    engine::Ref<engine::GameObject> cam;     // the camera the rig moves
    float zoomSens = 3;                      // glide rate toward the zoom point
    float rotSens = 6;                       // degrees of pivot turn per axis unit
    engine::Vec3 pos_old{0, 0, 0};           // the camera's glided position this frame
    engine::Ref<engine::GameObject> pos_new;  // the zoom point, a child of the pivot made at start
    bool m_UILockInstigator = false;         // true while this rig holds the drag

    void ResetTransform();

protected:
    void start() override;
    void update() override;
    void onDisable() override;
};
