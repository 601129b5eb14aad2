#pragma once
// The F3 readout: smoothed frame time and rate, "16.7 ms 60 fps", in a tiny
// built-in 3x5 pixel font so it needs no font file.
#include <string>

#include "engine/render/ui_batch.hpp"

namespace engine {

class FrameTimeOverlay {
public:
    void addFrame(float seconds);      // real time of one frame
    float smoothedMs() const { return ms_; }
    std::string text() const;          // what paint() shows
    // Top-left corner at (x, y) pixels; pixel is the size of one font dot.
    void paint(UiBatch& batch, float x, float y, float pixel) const;
    // Any text of digits, '.', ' ', 'm', 's', 'f', 'p' (others are skipped).
    static void paintText(UiBatch& batch, const std::string& text, float x, float y, float pixel, const Color& color);

private:
    float ms_ = 0;
    bool first_ = true;
};

}  // namespace engine
