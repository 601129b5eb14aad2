/*
 * Draws the scene and the UI into a window once per frame, or just empties the UI list when there
 * is none. onRender() calls renderFrame(true), which paints the UI, leaves early if unchanged_
 * reports a repeat of the picture on screen, and otherwise draws, writes waiting screenshots and
 * swaps. capture() and saveScreenshot() call renderFrame(false) and read the pixels back without a
 * swap. gl_ being set is what marks a window as open, and window_ is set and cleared along with
 * it. The key handlers only change flags that the next frame acts on.
 */
#include "engine/render/renderer.hpp"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <thread>

#include "engine/core/application.hpp"
#include "engine/core/debug.hpp"
#include "engine/core/services.hpp"
#include "engine/core/time.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/gl_renderer.hpp"
#include "engine/render/gpu_resources.hpp"
#include "engine/render/image_file.hpp"

namespace engine {
namespace {

// Steady rather than wall-clock time, so a change of the system clock cannot stretch or shrink the
// waits and frame times worked out from it.
double nowSeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

std::string screenshotPathIn(const std::string& dir) {
    std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &tm);
    std::string base = (dir.empty() ? std::string(".") : dir) + "/screenshot-" + stamp;
    std::string path = base + ".png";
    // Names have one-second resolution, so a second shot within the same second gets "-2" before
    // the extension, a third "-3".
    for (int n = 2; std::filesystem::exists(path); ++n) path = base + "-" + std::to_string(n) + ".png";
    return path;
}

}  // namespace

Renderer::Renderer() : registry_(std::make_shared<RenderRegistry>()) {}

Renderer::~Renderer() { detachWindow(); }

Renderer& Renderer::current() { return Application::current().subsystem<Renderer>(); }

bool Renderer::hasWindow() const { return gl_ != nullptr; }

bool Renderer::framesDrawn() {
    if (!Application::exists()) return false;
    Renderer* r = Application::current().findSubsystem<Renderer>();
    return r && (r->hasWindow() || r->pretendDrawn_);
}

void Renderer::testing::setFramesDrawn(bool drawn) { current().pretendDrawn_ = drawn; }

bool Renderer::openWindow(const WindowOptions& options) {
    if (gl_) return true;
    Window& w = Application::current().subsystem<Window>();
    if (!w.open(options)) return false;
    auto gl = std::make_unique<GlRenderer>(w.gles());
    std::string error;
    if (!gl->init(error)) {
        Debug::logError("renderer: cannot start: " + error);
        gl.reset();
        w.close();
        return false;
    }
    // Stored only once init() has succeeded: a failed start leaves gl_ null and the renderer
    // headless.
    gl_ = std::move(gl);
    window_ = &w;
    vsync_ = options.vsync;
    unchanged_.forget();
    windowSubs_[0] = w.contextClosing().subscribe([this] {
        // The window goes first: drop GL objects while its context is current.
        gl_.reset();
        window_ = nullptr;
    });
    windowSubs_[1] = w.screenshotKey().subscribe([this] { keyScreenshot_ = true; });
    windowSubs_[2] = w.overlayKey().subscribe([this] { overlay_ = !overlay_; });
    return true;
}

void Renderer::detachWindow() {
    if (!window_) return;
    Window* w = window_;
    window_ = nullptr;
    // Must happen before closeWindow() closes the window, while the GL context still exists.
    gl_.reset();
    w->contextClosing().unsubscribe(windowSubs_[0]);
    w->screenshotKey().unsubscribe(windowSubs_[1]);
    w->overlayKey().unsubscribe(windowSubs_[2]);
}

void Renderer::closeWindow() {
    // Kept in a local because detachWindow() nulls window_.
    Window* w = window_;
    detachWindow();
    if (w) w->close();
}

Renderer::PainterId Renderer::addUiPainter(std::function<void(UiBatch&)> painter, int order) {
    // Ids start at 1, so 0 is never handed out.
    const PainterId id = ++nextPainter_;
    // Keep the list sorted by order; equal orders stay in the order added.
    auto at = std::upper_bound(painters_.begin(), painters_.end(), order,
                               [](int o, const Painter& p) { return o < p.order; });
    painters_.insert(at, Painter{id, order, std::move(painter)});
    return id;
}

void Renderer::removeUiPainter(PainterId id) {
    std::erase_if(painters_, [id](const Painter& p) { return p.id == id; });
}

void Renderer::paintUi() {
    paint_.clear();
    // A painter may remove itself or add others while it runs: walk a copy of the ids.
    std::vector<PainterId> ids;
    ids.reserve(painters_.size());
    for (const Painter& p : painters_) ids.push_back(p.id);
    for (PainterId id : ids) {
        auto it = std::find_if(painters_.begin(), painters_.end(), [id](const Painter& p) { return p.id == id; });
        // Removed by a painter that ran earlier in this pass. Painters added during the pass are
        // not in ids and first run next frame.
        if (it == painters_.end()) continue;
        // A copy, since a painter that removes itself or adds another changes painters_ and would
        // destroy or move the function while it runs.
        auto fn = it->fn;
        guarded("ui painter", [&] { fn(paint_); });
    }
    if (overlay_) {
        // One overlay dot in screen pixels: height 720 gives 3 and a margin of 12, and small
        // screens stay at 2.
        const float px = std::max(2.0f, std::round(float(Screen::height()) / 240.0f));
        overlayClock_.paint(paint_, 4 * px, 4 * px, px);
    }
}

void Renderer::renderFrame(bool present) {
    GpuResources::collect();
    paintUi();
    GlFrameInput in;
    in.registry = registry_.get();
    in.ui[0] = &ui_;
    in.ui[1] = &paint_;
    in.framebufferWidth = window_->pixelWidth();
    in.framebufferHeight = window_->pixelHeight();
    in.screenWidth = Screen::width();
    in.screenHeight = Screen::height();
    in.seconds = Time::realtimeSinceStartup();
    UnchangedFrame::Frame frame;
    frame.registry = in.registry;
    frame.ui[0] = in.ui[0];
    frame.ui[1] = in.ui[1];
    frame.framebufferWidth = in.framebufferWidth;
    frame.framebufferHeight = in.framebufferHeight;
    frame.screenWidth = in.screenWidth;
    frame.screenHeight = in.screenHeight;
    frame.gpuGeneration = GpuResources::liveGeneration();
    frame.qualityVersion = QualitySettings::version();
    const double now = nowSeconds();
    // A waiting screenshot forces a real draw, because it reads the pixels of the frame just
    // rendered.
    if (present && !pendingScreenshot_ && !keyScreenshot_ && unchanged_.repeats(frame, now)) {
        ++framesSkipped_;
        // What the swap would have waited for, so an idle menu does not spin the CPU.
        if (vsync_ && lastPresent_ >= 0) {
            // With the last present at 10.000 s and now at 10.004 s this sleeps about 12.7 ms and
            // moves lastPresent_ to 10.0167. At 10.050 s there is no sleep and lastPresent_
            // becomes now, so lost time is not caught up.
            const double wait = lastPresent_ + 1.0 / 60.0 - now;
            if (wait > 0) std::this_thread::sleep_for(std::chrono::duration<double>(std::min(wait, 1.0 / 60.0)));
            lastPresent_ = std::max(lastPresent_ + 1.0 / 60.0, now);
        }
        return;
    }
    gl_->render(in, stats_);
    // The view each window camera asked for is drawn now.
    for (RenderComponent* c : registry_->list(RenderKind::Camera))
        if (const auto* cam = static_cast<const Camera*>(c); !cam->targetTexture) cam->clearRenderRequest();
    if (!present) {
        unchanged_.forget();  // the back buffer no longer holds what is on screen
        return;
    }
    // Both screenshots are read before the swap, after which the back buffer's contents are
    // undefined.
    if (pendingScreenshot_) {
        const std::string path = std::move(*pendingScreenshot_);
        pendingScreenshot_.reset();
        lastScreenshot_ = writeScreenshot(path) ? std::optional<std::string>(path) : std::nullopt;
    }
    if (keyScreenshot_) {
        keyScreenshot_ = false;
        const std::string path = screenshotPathIn(Application::current().dataDir());
        // Unlike a failed request, a failed key screenshot leaves the earlier path in place.
        if (writeScreenshot(path)) lastScreenshot_ = path;
    }
    window_->swap();
    lastPresent_ = nowSeconds();
    unchanged_.presented(frame, lastPresent_);
}

void Renderer::onRender() {
    if (!gl_) {
        ui_.clear();  // headless: nothing to draw, nothing piles up
        if (pendingScreenshot_) {
            Debug::logWarning("screenshot: no window, nothing rendered");
            pendingScreenshot_.reset();
            lastScreenshot_.reset();
        }
        return;
    }
    const double now = nowSeconds();
    // Negative means no frame has been timed yet. Skipped frames count too, as this measures the
    // time between calls.
    if (lastFrameSeconds_ >= 0) overlayClock_.addFrame(float(now - lastFrameSeconds_));
    lastFrameSeconds_ = now;
    renderFrame(true);
    // Emptied here and not in renderFrame(), so a capture() between frames leaves the collected UI
    // for the next one.
    ui_.clear();
}

ImageData Renderer::capture() {
    if (!gl_) return {};
    renderFrame(false);
    return gl_->readPixels(window_->pixelWidth(), window_->pixelHeight());
}

// Needs gl_ set and a frame rendered but not yet swapped.
bool Renderer::writeScreenshot(const std::string& path) {
    const ImageData img = gl_->readPixels(window_->pixelWidth(), window_->pixelHeight());
    if (!ImageFile::savePng(img, path)) return false;
    Debug::log("screenshot: " + path);
    return true;
}

bool Renderer::saveScreenshot(const std::string& path) {
    if (!gl_) {
        Debug::logWarning("screenshot: no window, nothing rendered");
        return false;
    }
    renderFrame(false);
    return writeScreenshot(path);
}

// A second request before the next frame replaces the first.
void Renderer::requestScreenshot(std::string path) { pendingScreenshot_ = std::move(path); }

}  // namespace engine
