#pragma once
// A picture that a camera renders into (colour and depth of the given size),
// shown in the UI by a RawImage: an arena preview on a card, a car in the
// shop. A camera with a targetTexture draws only when asked
// (Camera::requestRender), never into the window, so a preview costs one
// offscreen render and not one per frame.
//
// The rendered pixels are read back into texture(), which the UI draws like
// any other picture (and which keeps them across a new GL context). Headless
// nothing is rendered: the texture keeps its placeholder colour.
#include <cstdint>
#include <memory>

#include "engine/net/image_data.hpp"
#include "engine/render/color.hpp"

namespace engine {

class Texture;

class RenderTexture {
public:
    // Sizes are clamped to 1..4096 pixels.
    RenderTexture(int width, int height, Color placeholder = Color(0.16f, 0.2f, 0.28f, 1.0f));

    int width() const { return width_; }
    int height() const { return height_; }
    // What to show: the last render, or the placeholder colour before any.
    const std::shared_ptr<Texture>& texture() const { return texture_; }
    // How many renders reached it (0 headless).
    std::uint64_t renderCount() const { return renderCount_; }

    // Renderer use: the pixels of a finished render, rows top to bottom.
    void storeRender(ImageData image);

private:
    int width_, height_;
    std::shared_ptr<Texture> texture_;
    std::uint64_t renderCount_ = 0;
};

}  // namespace engine
