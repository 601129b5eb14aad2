#pragma once
// A texture drawn into its RectTransform (pictures fetched at run time,
// render targets). For a 3D preview, show a RenderTexture's texture():
// it is the same texture after every render, so the image stays current.
#include <memory>

#include "engine/ui/graphic.hpp"

namespace engine {

class Texture;

class RawImage : public Graphic {
public:
    std::shared_ptr<const Texture> texture;  // null: a plain rectangle of `color`
    UiRect uvRect{0, 0, 1, 1};               // part of the texture shown, 0..1 from its top-left

    void paint(UiBatch& batch, const PaintContext& context) const override;
};

}  // namespace engine
