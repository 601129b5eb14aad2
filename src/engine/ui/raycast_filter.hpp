#pragma once
// The UI hit-test hook: a component on the same object as a Graphic that
// implements this is asked, after the rectangle test, whether a pointer at
// screenPoint really hits the graphic (e.g. only its visible shape).
#include "engine/core/math.hpp"

namespace engine {

class Camera;

class ICanvasRaycastFilter {
public:
    virtual ~ICanvasRaycastFilter() = default;
    // screenPoint: window pixels (origin top-left, y down). eventCamera: the
    // camera of the graphic's canvas; null for overlay canvases.
    virtual bool isRaycastLocationValid(Vec2 screenPoint, const Camera* eventCamera) = 0;
};

}  // namespace engine
