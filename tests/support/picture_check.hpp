#pragma once
// For tests that draw a scene offscreen (SDL_VIDEODRIVER=offscreen under
// CTest) and check a few of its pixels: the window they draw into, and the
// share of a rectangle whose pixels pass a colour test. Header only: only
// test programs that link the renderer include it.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/core/services.hpp"
#include "engine/render/image_file.hpp"
#include "engine/render/renderer.hpp"

namespace test {

struct Rgb {
    int r, g, b;
};

// Share of a rectangle's pixels (every 2nd) that pass the test.
template <class F>
float share(const engine::ImageData& img, int x0, int y0, int x1, int y1, F test) {
    int hit = 0, all = 0;
    for (int y = y0; y < y1; y += 2)
        for (int x = x0; x < x1; x += 2) {
            const std::uint8_t* p = img.rgba.data() + (std::size_t(y) * std::size_t(img.width) + std::size_t(x)) * 4;
            hit += test(Rgb{p[0], p[1], p[2]});
            ++all;
        }
    return all ? float(hit) / float(all) : 0;
}

// A hidden 1280x720 window at quality 2, as the pictures are judged; false,
// with the reason in `why`, where no GL context is to be had.
inline bool openPictureWindow(engine::Renderer& renderer, std::string& why) {
    engine::WindowOptions w;
    w.width = 1280;
    w.height = 720;
    w.hidden = true;
    w.vsync = false;
    engine::QualitySettings::setQualityLevel(2);
    if (renderer.openWindow(w)) return true;
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    why = std::string("no GL context (SDL_VIDEODRIVER=") + (driver ? driver : "unset") + ")";
    return false;
}

}  // namespace test
