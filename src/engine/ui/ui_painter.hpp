#pragma once
// Draws every active canvas into the renderer's 2D batch each rendered
// frame, back to front (see canvas.hpp for the order). Headless runs draw
// nothing, but tests can paint into a UiBatch of their own.
#include <cstdint>

#include "engine/core/subsystem.hpp"

namespace engine {

class Canvas;
class UiBatch;

class UiPainter : public Subsystem {
public:
    SubsystemSlot slot() const override { return SubsystemSlot::ui; }
    UiPainter();
    ~UiPainter() override;
    UiPainter(const UiPainter&) = delete;
    UiPainter& operator=(const UiPainter&) = delete;

    // The running Application's painter (the first Canvas makes it).
    static UiPainter& current();

    // Paints all canvases; returns the number of graphics drawn.
    int paint(UiBatch& batch);
    // Paints one canvas (and what lies below it). Button and slider looks are
    // brought up to date on the way.
    static int paintCanvas(const Canvas& canvas, UiBatch& batch);

private:
    std::uint64_t painterId_ = 0;
    bool hooked_ = false;
};

}  // namespace engine
