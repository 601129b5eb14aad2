#pragma once
// The hand-over of window events from whoever polls SDL (the input module)
// to the open Window. Header only, so the poller needs no link dependency on
// the renderer: for every event it takes from SDL_PollEvent it calls
// engine::WindowEvents::dispatch(event). The window reacts to resize, close
// (Application::quit) and its own keys F11 (fullscreen), F12 (screenshot) and
// F3 (frame-time readout); dispatch returns true for those, but the poller
// may hand them on to the game as well.
#include <SDL2/SDL_events.h>

#include <functional>

namespace engine {

class WindowEvents {
public:
    static bool dispatch(const SDL_Event& event) { return handler() ? handler()(event) : false; }
    // Set by the window while it is open; empty otherwise.
    static std::function<bool(const SDL_Event&)>& handler() {
        static std::function<bool(const SDL_Event&)> h;
        return h;
    }
};

}  // namespace engine
