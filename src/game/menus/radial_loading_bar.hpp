#pragma once
// Carried by the menus' loading overlays: the bar's moving part and two
// numbers, wired in the scene. It has no behaviour of its own, so it shows
// no measured progress; an overlay that moves does so by other means.
#include "engine/core/object.hpp"
#include "engine/core/script.hpp"
#include "engine/core/transform.hpp"

class RadialLoadingBar : public engine::Script {
public:
    engine::Ref<engine::Transform> loadingBar;
    float currentAmount = 0;
    float speed = 0;
};
