/*
 * Keeps one shared list of enabled markers: enabling appends, disabling or destruction removes,
 * and listed_ makes repeated calls harmless.
 */
#include "packages/minimap/minimap_marker.hpp"

#include <algorithm>

namespace minimap {

namespace {
std::vector<MinimapMarker*>& registry() {
    static std::vector<MinimapMarker*> markers;
    return markers;
}
}  // namespace

const std::vector<MinimapMarker*>& MinimapMarker::live() { return registry(); }

// The copy's listed_ stays false, because the list holds the original's address and not the
// copy's; the copy joins through its own onEnable.
MinimapMarker::MinimapMarker(const MinimapMarker& o)
    : engine::Script(o),
      color(o.color),
      size(o.size),
      ringWidth(o.ringWidth),
      ringColor(o.ringColor),
      order(o.order),
      keepOnMap(o.keepOnMap),
      hidden_(o.hidden_) {}

MinimapMarker::~MinimapMarker() { leave(); }

void MinimapMarker::onEnable() {
    if (listed_) return;
    registry().push_back(this);
    listed_ = true;
}

void MinimapMarker::onDisable() { leave(); }

void MinimapMarker::leave() {
    if (!listed_) return;
    std::erase(registry(), this);
    listed_ = false;
}

}  // namespace minimap
