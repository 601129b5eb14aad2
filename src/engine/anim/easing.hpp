#pragma once
// Easing curves: how a value travels from its start (t = 0) to its end
// (t = 1). Shared by keyframe segments and tweens.
namespace engine {

enum class Ease {
    Linear,
    Smooth,     // eases in and out (3t² - 2t³), what a keyframe's "smooth" means
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InBack,     // pulls back below the start first
    OutBack,    // overshoots the end, then settles: a pop-up
};

// The eased fraction for t, which is clamped to 0..1. Every curve gives 0 at
// 0 and 1 at 1; the Back curves leave 0..1 in between.
float ease(Ease curve, float t);

}  // namespace engine
