#pragma once
// A fresh game with a hidden GL window (SDL_VIDEODRIVER=offscreen under
// CTest) to render the art and read it back; skips when there is no GL.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "engine/core/game_object.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/services.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/image_file.hpp"
#include "engine/render/renderer.hpp"
#include "support/test_game.hpp"

namespace art_test {

struct Rgb {
    int r = 0, g = 0, b = 0;
};

inline Rgb pixel(const engine::ImageData& img, int x, int y) {
    const std::uint8_t* p = img.rgba.data() + (std::size_t(y) * std::size_t(img.width) + std::size_t(x)) * 4;
    return {p[0], p[1], p[2]};
}

// Hue in degrees (0 red, 120 green, 240 blue) and saturation 0..1.
inline float hueOf(const Rgb& c) {
    const int mx = std::max({c.r, c.g, c.b}), mn = std::min({c.r, c.g, c.b});
    if (mx == mn) return 0;
    const float d = float(mx - mn);
    float h = mx == c.r ? float(c.g - c.b) / d : mx == c.g ? 2 + float(c.b - c.r) / d : 4 + float(c.r - c.g) / d;
    h *= 60;
    return h < 0 ? h + 360 : h;
}
inline float saturationOf(const Rgb& c) {
    const int mx = std::max({c.r, c.g, c.b}), mn = std::min({c.r, c.g, c.b});
    return mx == 0 ? 0 : float(mx - mn) / float(mx);
}
inline float hueDistance(float a, float b) {
    const float d = std::abs(a - b);
    return std::min(d, 360 - d);
}

// Grass reads as green: green clearly above red and blue.
inline bool grassy(const Rgb& c) { return c.g > c.r + 12 && c.g > c.b + 12; }

class GlArtTest : public ::testing::Test {
protected:
    static constexpr int kWidth = 1280, kHeight = 720;

    void SetUp() override {
        engine::WindowOptions o;
        o.width = kWidth;
        o.height = kHeight;
        o.hidden = true;
        o.vsync = false;
        // Shadows on, as on a mid-range device.
        engine::QualitySettings::setQualityLevel(3);
        if (!renderer().openWindow(o)) {
            const char* driver = std::getenv("SDL_VIDEODRIVER");
            GTEST_SKIP() << "no GL context from SDL (SDL_VIDEODRIVER=" << (driver ? driver : "unset")
                         << "); the art previews need one";
        }
    }

    engine::Renderer& renderer() { return game.app().subsystem<engine::Renderer>(); }
    engine::Scene& scene() { return game.scene(); }

    engine::Camera& addCamera(const engine::Vec3& pos, const engine::Vec3& target, float fov = 50) {
        auto& obj = scene().create("Camera", {.parent = nullptr, .position = pos, .tag = "MainCamera"});
        obj.transform().lookAt(target);
        auto& cam = obj.add<engine::Camera>();
        cam.fieldOfView = fov;
        return cam;
    }

    // One frame (new components join at its flush), then the picture, saved as an artifact.
    engine::ImageData render(const std::string& artifact) {
        game.frame();
        engine::ImageData img = renderer().capture();
        engine::ImageFile::savePng(img, test::artifactPath(artifact));
        return img;
    }

    test::Game game;
};

}  // namespace art_test
