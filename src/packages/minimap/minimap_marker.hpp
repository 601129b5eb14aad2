#pragma once
// Marks its object on the minimap as a round dot. Every active, enabled and
// unhidden marker is drawn by the Minimap of the screen.
#include <vector>

#include "engine/core/script.hpp"
#include "engine/render/color.hpp"

namespace minimap {

class MinimapMarker : public engine::Script {
public:
    engine::Color color = engine::Color::white();
    float size = 10;                                   // dot diameter, canvas units
    float ringWidth = 0;                               // > 0: a ring of ringColor round the dot
    engine::Color ringColor = engine::Color::white();
    int order = 0;                                     // higher is drawn over lower
    bool keepOnMap = true;                             // off the mapped area: on its edge, or not at all

    void hide() { hidden_ = true; }
    void show() { hidden_ = false; }
    bool isHidden() const { return hidden_; }

    // The markers that are enabled now, in the order they came (engine objects only).
    static const std::vector<MinimapMarker*>& live();

    MinimapMarker() = default;
    MinimapMarker(const MinimapMarker& o);
    ~MinimapMarker() override;

protected:
    void onEnable() override;
    void onDisable() override;

private:
    void leave();

    bool hidden_ = false;
    bool listed_ = false;
};

}  // namespace minimap
