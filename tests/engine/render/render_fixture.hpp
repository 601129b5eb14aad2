#pragma once
// A fresh game with a small hidden GL window (SDL_VIDEODRIVER=offscreen under
// CTest), and helpers to build and read back a scene.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/game_object.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/services.hpp"
#include "engine/render/atmosphere.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/image_file.hpp"
#include "engine/render/light.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/renderer.hpp"
#include "support/test_game.hpp"

namespace render_test {

struct Rgb {
    int r, g, b;
};

inline Rgb pixel(const engine::ImageData& img, int x, int y) {
    const std::uint8_t* p = img.rgba.data() + (std::size_t(y) * std::size_t(img.width) + std::size_t(x)) * 4;
    return {p[0], p[1], p[2]};
}
// Average over a w x h block with its top-left corner at (x, y).
inline Rgb average(const engine::ImageData& img, int x, int y, int w, int h) {
    long r = 0, g = 0, b = 0;
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i) {
            const Rgb p = pixel(img, i, j);
            r += p.r;
            g += p.g;
            b += p.b;
        }
    const long n = long(w) * h;
    return {int(r / n), int(g / n), int(b / n)};
}
inline int brightness(const Rgb& c) { return (c.r + c.g + c.b) / 3; }
inline std::ostream& operator<<(std::ostream& o, const Rgb& c) {
    return o << "(" << c.r << ", " << c.g << ", " << c.b << ")";
}

inline engine::CreateOptions at(const engine::Vec3& position, const engine::Vec3& rotation = {0, 0, 0}) {
    engine::CreateOptions o;
    o.position = position;
    o.rotation = rotation;
    return o;
}

class GlTest : public ::testing::Test {
protected:
    static constexpr int kWidth = 256, kHeight = 144;

    virtual bool preferGles() const { return false; }

    void SetUp() override {
        engine::WindowOptions o;
        o.width = kWidth;
        o.height = kHeight;
        o.hidden = true;
        o.vsync = false;
        o.preferGles = preferGles();
        if (!renderer().openWindow(o))
            GTEST_SKIP() << "no GL context from SDL (SDL_VIDEODRIVER=" << (std::getenv("SDL_VIDEODRIVER") ?: "unset")
                         << "); GL render tests skipped";
    }

    engine::Renderer& renderer() { return game.app().subsystem<engine::Renderer>(); }
    // Where a world point shows in the picture, in pixels.
    static std::pair<int, int> pixelOf(const engine::Camera& cam, const engine::Vec3& world) {
        const engine::Vec3 p = cam.worldToScreenPoint(world);
        return {int(p.x), int(p.y)};
    }
    engine::Scene& scene() { return game.scene(); }

    // A camera at pos looking at target, clearing to a flat colour (no sky) unless told.
    engine::Camera& addCamera(const engine::Vec3& pos, const engine::Vec3& target,
                              engine::CameraClear clear = engine::CameraClear::SolidColor) {
        auto& obj = scene().create("Camera", at(pos));
        obj.setTag("MainCamera");
        obj.transform().lookAt(target);
        auto& cam = obj.add<engine::Camera>();
        cam.clearFlags = clear;
        cam.backgroundColor = engine::Color::black();
        return cam;
    }
    engine::GameObject& addBox(const std::string& name, const engine::Vec3& pos, const engine::Vec3& size,
                               const engine::Color& color, bool unlit = true) {
        auto& obj = scene().create(name, at(pos));
        obj.add<engine::MeshRenderer>(engine::Mesh::box(size),
                                      unlit ? engine::Material::unlitColor(color) : engine::Material::lit(color));
        return obj;
    }
    engine::Light& addSun(const engine::Vec3& eulerDegrees) {
        auto& obj = scene().create("Sun", at({0, 10, 0}, eulerDegrees));
        return obj.add<engine::Light>(engine::LightType::Directional);
    }

    // The shadow tests' stage: no fog, the sun straight down at full shadow
    // strength, and a wide grey lit ground at y = 0.
    engine::MeshRenderer& addSunlitGround() {
        scene().create("air").add<engine::Atmosphere>().fog = false;
        addSun({90, 0, 0}).shadowStrength = 1;
        return scene().create("ground").add<engine::MeshRenderer>(engine::Mesh::plane(40, 40),
                                                                  engine::Material::lit(engine::Color::gray(0.6f)));
    }

    // One frame (components join at its flush), then a read-back; saved as an artifact.
    engine::ImageData render(const std::string& artifact) {
        game.frame();
        engine::ImageData img = renderer().capture();
        if (!artifact.empty()) engine::ImageFile::savePng(img, test::artifactPath("render_" + artifact + ".png"));
        return img;
    }

    test::Game game;
};

}  // namespace render_test
