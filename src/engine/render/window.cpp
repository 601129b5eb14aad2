/*
 * Opens an SDL window with a GL context, trying desktop GL and GLES in the preferred order, and
 * turns SDL events into resizes, quits and key signals. open() publishes the size and fullscreen
 * state to Screen, begins a GPU resource generation and installs the event handler. close() takes
 * these down again while the context still exists. Fullscreen can change from the window's own key
 * or from Screen, and setFullscreen() brings both sides to the same value.
 */
#include "engine/render/window.hpp"

#include <SDL2/SDL.h>
#include <GL/gl.h>

#include <cctype>
#include <cstdio>
#include <cstring>

#include "engine/core/application.hpp"
#include "engine/core/debug.hpp"
#include "engine/core/services.hpp"
#include "engine/render/gpu_resources.hpp"
#include "engine/render/window_events.hpp"

namespace engine {
namespace {

struct GlAttempt {
    bool gles;
    int major, minor;
};

// "OpenGL ES 3.2 Mesa ..." or "4.5 (Core Profile) Mesa ...": true when it is at least what we asked.
bool versionAtLeast(const char* version, bool gles, int major, int minor) {
    // A null string counts as too old, so code after a successful check may use the version
    // without testing it.
    if (!version) return false;
    const char* p = version;
    if (gles) {
        // A desktop string fails here when GLES was asked for. The other way round, sscanf finds
        // no number at the start of "OpenGL ES" and fails too.
        if (std::strncmp(p, "OpenGL ES ", 10) != 0) return false;
        p += 10;
    }
    int a = 0, b = 0;
    if (std::sscanf(p, "%d.%d", &a, &b) != 2) return false;
    // Asked for 3.3, "4.5" passes on its major number, "3.3" passes on its minor, and "3.0" fails.
    return a > major || (a == major && b >= minor);
}

}  // namespace

bool isSoftwareRasterizer(const std::string& glRenderer) {
    std::string name = glRenderer;
    // The cast matters: tolower() is undefined for the negative values a plain char may hold.
    for (char& c : name) c = char(std::tolower(static_cast<unsigned char>(c)));
    // Mesa's CPU drivers, and the "Software Rasterizer" name older swrast builds report.
    for (const char* cpu : {"llvmpipe", "softpipe", "swrast", "software rasterizer"})
        if (name.find(cpu) != std::string::npos) return true;
    return false;
}

Window::~Window() { close(); }

bool Window::open(const WindowOptions& o) {
    // A second call while open changes nothing; the new options are ignored.
    if (window_) return true;
    // Phones: landscape only. Desktop ignores it.
    SDL_SetHint(SDL_HINT_ORIENTATIONS, "LandscapeLeft LandscapeRight");
    // videoInit_ records that this window holds SDL's video subsystem, so close() gives it back
    // exactly once.
    if (!videoInit_) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            Debug::logError(std::string("window: no display: ") + SDL_GetError());
            return false;
        }
        videoInit_ = true;
    }
    const GlAttempt desktop{false, 3, 3}, phone{true, 3, 0};
    const GlAttempt attempts[2] = {o.preferGles ? phone : desktop, o.preferGles ? desktop : phone};
    std::string reasons;
    for (const GlAttempt& a : attempts) {
        // Clears what the previous attempt asked for. The attributes must be set before the window
        // is made, because SDL picks its pixel format from them; hence each attempt also makes a
        // window of its own.
        SDL_GL_ResetAttributes();
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, a.gles ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, a.major);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, a.minor);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
        SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);  // ground shadows darken a pixel once
        SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
        Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
        if (o.resizable) flags |= SDL_WINDOW_RESIZABLE;
        if (o.hidden) flags |= SDL_WINDOW_HIDDEN;
        if (o.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
        SDL_Window* w = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                         o.width > 0 ? o.width : 1280, o.height > 0 ? o.height : 720, flags);
        if (!w) {
            reasons += std::string(" window: ") + SDL_GetError() + ";";
            continue;
        }
        SDL_GLContext ctx = SDL_GL_CreateContext(w);
        if (!ctx) {
            reasons += std::string(a.gles ? " GLES 3.0: " : " GL 3.3 core: ") + SDL_GetError() + ";";
            SDL_DestroyWindow(w);
            continue;
        }
        // SDL makes a new context current, so GL can be asked for its version right away.
        const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
        // A driver may hand out a different version from the one requested, so the request alone
        // proves nothing.
        if (!versionAtLeast(version, a.gles, a.major, a.minor)) {
            reasons += std::string(" got ") + (version ? version : "no version") + ";";
            SDL_GL_DeleteContext(ctx);
            SDL_DestroyWindow(w);
            continue;
        }
        window_ = w;
        context_ = ctx;
        gles_ = a.gles;
        const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
        glDescription_ = std::string(version) + ", " + (renderer ? renderer : "?");
        softwareRasterizer_ = isSoftwareRasterizer(renderer ? renderer : "");
        break;
    }
    // Both attempts failed. Video is given back here, so a later open() starts from the beginning.
    if (!window_) {
        Debug::logError("window: no OpenGL 3.3 core or GLES 3.0 context:" + reasons);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        videoInit_ = false;
        return false;
    }
    // Late swap tearing when the display supports it, else plain vsync.
    if (o.vsync) {
        if (SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);
    } else {
        SDL_GL_SetSwapInterval(0);
    }
    fullscreen_ = o.fullscreen;
    if (Application::exists()) Screen::setFullScreen(fullscreen_);
    refreshSize();
    // Must follow the creation of the context, which is current by now.
    GpuResources::beginGeneration();
    // The handler captures this, so it must not outlive the window; close() empties it, and the
    // destructor calls close().
    WindowEvents::handler() = [this](const SDL_Event& e) { return handleEvent(e); };
    Debug::log("window: " + std::to_string(pixelWidth_) + "x" + std::to_string(pixelHeight_) + ", " + glDescription_);
    return true;
}

void Window::close() {
    if (window_) {
        // The order matters: subscribers and GpuResources get their turn first, because GL objects
        // can only be released while their context is current. The context then goes before its
        // window.
        contextClosing_.raise();
        GpuResources::collect();
        GpuResources::endGeneration();
        SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
        SDL_DestroyWindow(window_);
        window_ = nullptr;
        context_ = nullptr;
        WindowEvents::handler() = nullptr;
    }
    // Separate from the block above, since video may be initialised without an open window.
    if (videoInit_) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        videoInit_ = false;
    }
}

void Window::refreshSize() {
    if (!window_) return;
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    // A size of 0 is raised to 1, so an aspect ratio computed from these never divides by zero.
    pixelWidth_ = w > 0 ? w : 1;
    pixelHeight_ = h > 0 ? h : 1;
    if (Application::exists()) Screen::setSize(pixelWidth_, pixelHeight_);
}

bool Window::handleEvent(const SDL_Event& e) {
    if (!window_) return false;
    switch (e.type) {
        case SDL_QUIT:
            Application::quit();
            return true;
        case SDL_WINDOWEVENT:
            // SDL may send both events for one resize. refreshSize() asks SDL for the current
            // size, so running twice does no harm.
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED) {
                refreshSize();
                return true;
            }
            if (e.window.event == SDL_WINDOWEVENT_CLOSE) {
                Application::quit();
                return true;
            }
            return false;
        case SDL_KEYDOWN:
            // Holding F11 would otherwise switch fullscreen back and forth with each key repeat.
            if (e.key.repeat) return false;
            if (e.key.keysym.sym == SDLK_F11) {
                setFullscreen(!fullscreen_);
                return true;
            }
            if (e.key.keysym.sym == SDLK_F12) {
                screenshotKey_.raise();
                return true;
            }
            if (e.key.keysym.sym == SDLK_F3) {
                overlayKey_.raise();
                return true;
            }
            return false;
        default: return false;
    }
}

void Window::pumpEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) handleEvent(e);
}

void Window::swap() {
    if (window_) SDL_GL_SwapWindow(window_);
}

void Window::setFullscreen(bool on) {
    if (window_ && on != fullscreen_) {
        if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
            Debug::logWarning(std::string("window: fullscreen switch failed: ") + SDL_GetError());
            // After a failure the old state stands, and the last line of this method writes it
            // back to Screen.
            on = fullscreen_;
        }
        fullscreen_ = on;
        refreshSize();
    }
    // Runs even when nothing was switched. If a refused request stayed in Screen, onEndOfFrame()
    // would see a difference and try again each frame.
    if (Application::exists()) Screen::setFullScreen(fullscreen_);
}

void Window::onEndOfFrame() {
    if (window_ && Screen::fullScreen() != fullscreen_) setFullscreen(Screen::fullScreen());
}

}  // namespace engine
