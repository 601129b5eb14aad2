#pragma once
// A picture being drawn: RGBA, rows top to bottom, pixel (x, y) covering
// [x, x+1) x [y, y+1). Shapes are blended "over" with their edge coverage,
// so edges come out anti-aliased. Kept premultiplied while drawing; image()
// gives straight-alpha bytes, what Texture and the UI expect.
#include <cstdint>
#include <functional>
#include <vector>

#include "content/art/shape.hpp"
#include "engine/net/image_data.hpp"
#include "engine/render/color.hpp"

namespace art {

class Raster {
public:
    using Paint = std::function<engine::Color(engine::Vec2)>;  // colour at a pixel centre

    Raster(int width, int height, const engine::Color& background = engine::Color::clear());

    int width() const { return width_; }
    int height() const { return height_; }

    void fill(const Shape& shape, const engine::Color& color);
    void fill(const Shape& shape, const Paint& paint);
    // Every pixel, by a function of its centre (backgrounds, noise).
    void fillAll(const Paint& paint);
    // Removes what lies under the shape (its coverage of alpha).
    void cut(const Shape& shape);

    // Straight (not premultiplied) colour of a pixel.
    engine::Color at(int x, int y) const;
    // The pixel's alpha byte as image() gives it, without making the image.
    std::uint8_t alphaByte(int x, int y) const;
    // Bytes, straight alpha. Fully clear pixels take the colour of their drawn
    // neighbours so filtered edges do not darken.
    engine::ImageData image() const;

private:
    void blend(int x, int y, const engine::Color& straight, float coverage);

    int width_, height_;
    std::vector<float> px_;  // premultiplied r, g, b, a
};

// A vertical blend from top to bottom colour between y0 and y1 pixels.
Raster::Paint verticalGradient(float y0, float y1, const engine::Color& top, const engine::Color& bottom);
// A radial blend from the centre colour at `center` to the edge colour at `radius`.
Raster::Paint radialGradient(engine::Vec2 center, float radius, const engine::Color& inner, const engine::Color& outer);

}  // namespace art
