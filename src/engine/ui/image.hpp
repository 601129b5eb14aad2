#pragma once
// A sprite (or a plain colour without one) drawn into its RectTransform.
#include <memory>

#include "engine/ui/graphic.hpp"
#include "engine/ui/sprite.hpp"

namespace engine {

class Image : public Graphic {
public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical };

    std::shared_ptr<const Sprite> sprite;          // null: a plain rectangle of `color`
    std::shared_ptr<const Sprite> overrideSprite;  // drawn instead of sprite when set (button looks)
    Type type = Type::Simple;
    // Simple and Filled: fit the sprite's proportions inside the rectangle,
    // keeping the pivot at the same relative spot.
    bool preserveAspect = false;
    // Simple: draw the sprite's shape mesh instead of its rectangle.
    bool useSpriteMesh = false;
    // Sliced: canvas units per sprite pixel of the border; the middle is
    // drawn only with fillCenter.
    float borderScale = 1;
    bool fillCenter = true;
    // Filled: the shown part, 0..1, growing from the left (top) edge, or from
    // the right (bottom) with fillOrigin 1.
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;
    float fillAmount = 1;

    const Sprite* activeSprite() const { return overrideSprite ? overrideSprite.get() : sprite.get(); }
    // Sizes the rectangle to the sprite's pixels (one canvas unit per pixel).
    void setNativeSize();
    // Where the sprite is drawn: the rectangle, or less of it with preserveAspect.
    UiRect drawRect() const;

    void paint(UiBatch& batch, const PaintContext& context) const override;

private:
    UiRect fitted(const UiRect& rect, Vec2 pivot) const;
    void paintSimple(UiBatch& batch, const PaintContext& ctx, const Sprite* s, const UiRect& r) const;
    void paintSliced(UiBatch& batch, const PaintContext& ctx, const Sprite& s, const UiRect& r) const;
    void paintFilled(UiBatch& batch, const PaintContext& ctx, const Sprite* s, const UiRect& r) const;
};

// Fits a w x h picture into rect keeping its proportions; the pivot (0..1 of
// rect) keeps its relative place.
UiRect fitAspect(const UiRect& rect, Vec2 pictureSize, Vec2 pivot);

}  // namespace engine
