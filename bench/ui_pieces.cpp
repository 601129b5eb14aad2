// What the menu pieces of the UI cost.
// - BM_MenuFrameHeadless: one headless frame of a menu-like canvas (a ten-cell
//   grid, a 30-row scroll list with a fitter, toggles, a faded panel), with
//   the layout groups, the scroll view and the focus navigator running.
// - BM_PreviewRender: one render of a camera into a texture of the given
//   width (16:9) and its read-back, as an arena card's preview is made once
//   (SDL_VIDEODRIVER=offscreen; skipped without GL).
// bench-links: cf_engine_ui cf_engine_anim cf_engine_storage
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "engine/core/application.hpp"
#include "engine/core/game_object.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/render_texture.hpp"
#include "engine/render/renderer.hpp"
#include "engine/ui/ui.hpp"

namespace {

namespace ui = engine::ui;

engine::AppOptions quietApp(const char* name) {
    engine::AppOptions o;
    o.dataDir = (std::filesystem::temp_directory_path() / name).string();
    o.logToStderr = false;
    o.logFile = false;
    return o;
}

void buildMenu(engine::Scene& scene) {
    auto& canvas = ui::createCanvas(scene, "Canvas");
    auto& grid = ui::createRect(canvas, "levels", {.size = {900, 300}});
    auto& g = grid.add<engine::GridLayoutGroup>();
    g.cellSize = {160, 130};
    g.spacing = {20, 20};
    for (int i = 0; i < 10; ++i) {
        auto& b = ui::createRect(grid, "level");
        b.add<engine::Image>();
        b.add<engine::Button>();
        ui::createStretched(b, "label").add<engine::Image>().raycastTarget = false;
    }
    auto& view = ui::createRect(canvas, "days", {.position = {400, 0}, .size = {300, 500}});
    view.add<engine::Image>();
    view.add<engine::RectMask2D>();
    auto& content = ui::createRect(view, "content", {.anchorMin = {0, 0}, .anchorMax = {1, 0}, .pivot = {0.5f, 0}});
    auto& list = content.add<engine::VerticalLayoutGroup>();
    list.spacing = 8;
    list.childControlWidth = list.childForceExpandWidth = true;
    content.add<engine::ContentSizeFitter>().verticalFit = engine::ContentSizeFitter::FitMode::PreferredSize;
    for (int i = 0; i < 30; ++i) {
        auto& row = ui::createRect(content, "day", {.size = {0, 80}});
        row.add<engine::Image>();
        row.add<engine::Toggle>();
    }
    view.add<engine::ScrollRect>().content = *content.get<engine::RectTransform>();
    auto& panel = ui::createStretched(canvas, "faded panel");
    panel.add<engine::Image>();
    panel.add<engine::CanvasGroup>().alpha = 0.5f;
}

void BM_MenuFrameHeadless(benchmark::State& state) {
    engine::Application app(quietApp("cf-bench-ui"));
    buildMenu(app.activeScene());
    app.step(1.0f / 60);
    for (auto _ : state) app.step(1.0f / 60);
}

void BM_PreviewRender(benchmark::State& state) {
    engine::Application app(quietApp("cf-bench-ui-gl"));
    engine::WindowOptions w;
    w.width = 1280;
    w.height = 720;
    w.hidden = true;
    w.vsync = false;
    if (!engine::Renderer::current().openWindow(w)) {
        state.SkipWithError("no GL window (set SDL_VIDEODRIVER=offscreen)");
        return;
    }
    engine::Scene& scene = app.activeScene();
    for (int i = 0; i < 40; ++i) {
        engine::CreateOptions o;
        o.position = {float(i % 8) * 3 - 10, 0, float(i / 8) * 3};
        scene.create("box", o).add<engine::MeshRenderer>(engine::Mesh::box({2, 2, 2}),
                                                          engine::Material::lit(engine::Color(0.3f, 0.7f, 0.3f, 1)));
    }
    const int width = int(state.range(0));
    auto target = std::make_shared<engine::RenderTexture>(width, width * 9 / 16);
    engine::CreateOptions o;
    o.position = {0, 8, -12};
    auto& camObj = scene.create("Preview camera", o);
    camObj.transform().lookAt({0, 0, 5});
    auto& cam = camObj.add<engine::Camera>();
    cam.targetTexture = target;
    app.step(1.0f / 60);
    engine::Renderer& r = engine::Renderer::current();
    for (auto _ : state) {
        cam.requestRender();
        r.capture();  // renders the frame (the preview first), without presenting
    }
    state.counters["renders"] = double(target->renderCount());
}

void BM_FrameWithoutPreview(benchmark::State& state) {
    // The same window and scene without the preview: the difference is the preview's cost.
    engine::Application app(quietApp("cf-bench-ui-gl0"));
    engine::WindowOptions w;
    w.width = 1280;
    w.height = 720;
    w.hidden = true;
    w.vsync = false;
    if (!engine::Renderer::current().openWindow(w)) {
        state.SkipWithError("no GL window (set SDL_VIDEODRIVER=offscreen)");
        return;
    }
    app.step(1.0f / 60);
    engine::Renderer& r = engine::Renderer::current();
    for (auto _ : state) r.capture();
}

}  // namespace

BENCHMARK(BM_MenuFrameHeadless)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PreviewRender)->Arg(320)->Arg(640)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrameWithoutPreview)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
