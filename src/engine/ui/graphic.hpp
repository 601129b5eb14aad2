#pragma once
// Base of everything a canvas draws (Image, RawImage, Text). A graphic needs
// a RectTransform on its object and a root Canvas above it.
#include <array>

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/render/color.hpp"
#include "engine/render/ui_batch.hpp"
#include "engine/ui/rect_transform.hpp"

namespace engine {

class Camera;

// How one graphic maps to the screen while it is painted.
struct PaintContext {
    RectTransform::Frame frame;  // the graphic's layout
    float pixelsPerUnit = 1;     // screen pixels per local unit (for text sharpness)
    bool axisAligned = true;     // a screen-space canvas without rotation: pixel snapping is safe
    float alpha = 1;             // the CanvasGroups' combined alpha, multiplied into every colour

    // Local point (canvas units from the pivot) -> window pixels.
    bool toScreen(Vec2 local, Vec2& screen) const;
    // The four screen corners of a local rectangle, ready for UiBatch::drawQuad.
    bool quad(const UiRect& local, std::array<Vec2, 4>& corners) const;
};

class Graphic : public Component {
public:
    Color color = Color::white();
    // Takes part in hit tests. Off: pointers pass through to what lies behind.
    bool raycastTarget = true;
    bool enabled = true;
    // Multiplied into color when drawn; buttons and sliders set it for their looks.
    Color stateTint = Color::white();

    RectTransform* rectTransform() const;
    bool isActiveAndEnabled() const;
    // The rectangle it is drawn into, in canvas units relative to the pivot.
    UiRect pixelAdjustedRect() const;
    // True when screenPoint lies in the rectangle and every raycast filter on
    // the object (enabled scripts implementing ICanvasRaycastFilter) accepts it.
    // A filter that throws is logged and ignored.
    bool raycast(Vec2 screenPoint, const Camera* eventCamera) const;

    // Adds the graphic's triangles; called back to front by the UI painter.
    virtual void paint(UiBatch& batch, const PaintContext& context) const = 0;

protected:
    Color drawColor(const PaintContext& ctx) const { return tinted(color, ctx); }
    // c with the state tint and the groups' alpha.
    Color tinted(const Color& c, const PaintContext& ctx) const {
        Color out = c * stateTint;
        out.a *= ctx.alpha;
        return out;
    }
};

// Fills a paint context for a graphic's rect transform; false when not on screen.
bool makePaintContext(const RectTransform& rect, PaintContext& out);

}  // namespace engine
