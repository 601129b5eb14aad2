#pragma once
// The platform display: an SDL window with an OpenGL 3.3 core (or GLES 3.0)
// context. Made by Renderer::openWindow; headless runs never make one and
// never initialise SDL video.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/event.hpp"
#include "engine/core/subsystem.hpp"

struct SDL_Window;
union SDL_Event;

namespace engine {

struct WindowOptions {
    std::string title = "carfootball";
    int width = 1280;  // window size; 16:9 landscape by default
    int height = 720;
    bool fullscreen = false;
    bool resizable = true;
    bool vsync = true;
    bool hidden = false;          // no visible window (tests, benchmarks)
    bool preferGles = false;      // ask for GLES 3.0 first (phones; tests of the GLES shader path)
};

// Whether a GL_RENDERER string names a driver that rasterizes on the CPU.
bool isSoftwareRasterizer(const std::string& glRenderer);

class Window : public Subsystem {
public:
    SubsystemSlot slot() const override { return SubsystemSlot::window; }
    Window() = default;
    ~Window() override;

    // Initialises SDL video, makes the window and a GL context. False (and a log
    // line saying why) when there is no display or no suitable GL.
    bool open(const WindowOptions& options);
    void close();
    bool isOpen() const { return window_ != nullptr; }

    // Handles one SDL event: resize, close, F11/F12/F3. True when it was one of these.
    bool handleEvent(const SDL_Event& event);
    // Polls SDL itself, for programs without the input module (benchmarks, tools).
    void pumpEvents();

    void swap();
    // Drawable size in pixels (what GL renders to).
    int pixelWidth() const { return pixelWidth_; }
    int pixelHeight() const { return pixelHeight_; }
    bool gles() const { return gles_; }
    bool fullscreen() const { return fullscreen_; }
    void setFullscreen(bool on);
    const std::string& glDescription() const { return glDescription_; }
    // The GL driver draws on the CPU (llvmpipe, softpipe, swrast): every pixel costs real time.
    bool softwareRasterizer() const { return softwareRasterizer_; }

    // Raised just before the GL context is destroyed, while it is still current.
    Event<>& contextClosing() { return contextClosing_; }
    // Keys the window owns; the renderer subscribes.
    Event<>& screenshotKey() { return screenshotKey_; }
    Event<>& overlayKey() { return overlayKey_; }

    // Subsystem: follows Screen::fullScreen() changes made by the game.
    void onEndOfFrame() override;

private:
    void refreshSize();

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool videoInit_ = false;
    bool gles_ = false;
    bool fullscreen_ = false;
    int pixelWidth_ = 0, pixelHeight_ = 0;
    std::string glDescription_;
    bool softwareRasterizer_ = false;
    Event<> contextClosing_, screenshotKey_, overlayKey_;
};

}  // namespace engine
