#pragma once
// The renderer subsystem: Application::current().subsystem<Renderer>().
//
// Without a window (headless, the default) it is a null renderer: components
// still register, UI batches are still emptied each frame, nothing is drawn
// and SDL video is never touched. After openWindow() it draws every frame in
// the render phase: each enabled Camera in depth order (sun shadow map, opaque
// draws by shader then near to far then material, sky, lines, transparent
// draws far to near), then the UI batch and painters, then presents.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/subsystem.hpp"
#include "engine/net/image_data.hpp"
#include "engine/render/frame_time_overlay.hpp"
#include "engine/render/render_registry.hpp"
#include "engine/render/ui_batch.hpp"
#include "engine/render/unchanged_frame.hpp"
#include "engine/render/window.hpp"

namespace engine {

class GlRenderer;

// What the last rendered frame cost.
struct RenderStats {
    int cameras = 0;
    int drawCalls = 0;        // scene draws of all cameras, lines and sky included
    int shadowDrawCalls = 0;
    int uiDrawCalls = 0;
    long long triangles = 0;
    int culled = 0;           // mesh renderers skipped as outside a camera's view (summed over cameras)
};

class Renderer : public Subsystem {
public:
    SubsystemSlot slot() const override { return SubsystemSlot::render; }
    Renderer();
    ~Renderer() override;

    // The running Application's renderer (made on first use).
    static Renderer& current();

    // Opens the window and the GL renderer. False, with a log line saying why,
    // when there is no display or no GL 3.3 / GLES 3.0; the caller runs on
    // headless then. Calling it again while open returns true.
    bool openWindow(const WindowOptions& options = {});
    void closeWindow();
    bool hasWindow() const;
    Window* window() { return window_; }
    // Whether the running Application draws its frames: a window is open (or
    // a test says so). Scripts that only move what is drawn (wheels, markers,
    // a minimap) skip their work when nothing is drawn, so headless matches,
    // benchmarks and soak runs pay for the game and not for its picture.
    static bool framesDrawn();
    struct testing {
        static void setFramesDrawn(bool drawn);  // until the Application goes
    };

    // The frame's 2D list (see ui_batch.hpp).
    UiBatch& ui() { return ui_; }
    using PainterId = std::uint64_t;
    // painter(batch) runs every rendered frame after the cameras, lower order
    // first (equal order: in the order added). Only with a window open, so
    // headless runs pay nothing for drawing; tests can paint into their own UiBatch.
    PainterId addUiPainter(std::function<void(UiBatch&)> painter, int order = 0);
    void removeUiPainter(PainterId id);

    // Renders the current state (cameras and UI) now and reads it back, rows top
    // to bottom. Empty without a window. Does not present.
    ImageData capture();
    // capture() written as a PNG. False (and a log line) without a window or when writing fails.
    bool saveScreenshot(const std::string& path);
    // Written from the frame rendered next, before it is presented.
    void requestScreenshot(std::string path);
    // Where the last requested or F12 screenshot went; nullopt after a request that failed.
    const std::optional<std::string>& lastScreenshot() const { return lastScreenshot_; }

    // The small frame-time readout in the top-left corner (F3).
    void setFrameTimeOverlay(bool on) { overlay_ = on; }
    bool frameTimeOverlay() const { return overlay_; }

    const RenderStats& stats() const { return stats_; }
    // Frames left undrawn since the window opened because they would have
    // shown what the screen already showed (see unchanged_frame.hpp).
    std::uint64_t framesSkipped() const { return framesSkipped_; }
    // The check itself (a benchmark sets its refreshSeconds to 0 to draw every frame).
    UnchangedFrame& unchangedFrames() { return unchanged_; }
    // Components register here; see render_registry.hpp.
    RenderRegistry& registry() { return *registry_; }

    void onRender() override;

private:
    void renderFrame(bool present);
    void paintUi();
    void detachWindow();
    bool writeScreenshot(const std::string& path);

    std::shared_ptr<RenderRegistry> registry_;
    Window* window_ = nullptr;
    std::unique_ptr<GlRenderer> gl_;
    UiBatch ui_;
    struct Painter {
        PainterId id;
        int order;
        std::function<void(UiBatch&)> fn;
    };
    std::vector<Painter> painters_;
    PainterId nextPainter_ = 0;
    std::optional<std::string> pendingScreenshot_;
    std::optional<std::string> lastScreenshot_;
    bool keyScreenshot_ = false;
    bool overlay_ = false;
    FrameTimeOverlay overlayClock_;
    double lastFrameSeconds_ = -1;
    UiBatch paint_;  // painters' and the overlay's share of the frame
    RenderStats stats_;
    // Frames that would repeat the picture on screen are not drawn again.
    UnchangedFrame unchanged_;
    bool vsync_ = false;
    double lastPresent_ = -1;
    std::uint64_t framesSkipped_ = 0;
    std::uint64_t windowSubs_[3] = {0, 0, 0};
    bool pretendDrawn_ = false;
};

}  // namespace engine
