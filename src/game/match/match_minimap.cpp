/*
 * Moves the map's dots to match their objects once per drawn frame. lateUpdate() reads the map's
 * current size and hands each pair to place(), which gets the position from mapPoint() and hides
 * the dot when its target is missing or inactive.
 */
#include "game/match/match_minimap.hpp"

#include <algorithm>

#include "engine/core/game_object.hpp"
#include "engine/ui/rect_transform.hpp"
#include "game/match/game_play_manager.hpp"
#include "engine/render/renderer.hpp"

namespace match {

engine::Vec2 MatchMinimap::mapPoint(const engine::Vec3& world, engine::Vec2 mapSize) const {
    const engine::Vec3 d = world - pitchCentre;
    // The pitch centre maps to 0.5. With a length of 60, a point 15 m up the pitch gives 15 / 60 +
    // 0.5 = 0.75 of the map's width. The small floor prevents a division by zero when a size is
    // left at 0.
    const float u = std::clamp(d.z / std::max(pitchLength, 1e-3f) + 0.5f, 0.0f, 1.0f);
    const float v = std::clamp(d.x / std::max(pitchWidth, 1e-3f) + 0.5f, 0.0f, 1.0f);
    return {u * mapSize.x, v * mapSize.y};
}

void MatchMinimap::place(engine::RectTransform* dot, const engine::GameObject* target, engine::Vec2 mapSize) const {
    if (!dot) return;
    const bool on = target && target->activeInHierarchy();
    if (on) {
        dot->setAnchor({0, 0});
        dot->anchoredPosition = mapPoint(target->transform().position(), mapSize);
    }
    engine::GameObject& obj = dot->gameObject();
    if (obj.activeSelf() != on) obj.setActive(on);
}

void MatchMinimap::lateUpdate() {
    if (!engine::Renderer::framesDrawn()) return;  // nothing is drawn: nothing to move
    const engine::RectTransform* m = map.get();
    if (!m) return;
    const engine::Vec2 size = m->size();
    for (const Dot& d : dots) place(d.dot.get(), d.target.get(), size);
    place(playerDot.get(), gpm ? gpm->player.get() : nullptr, size);
}

}  // namespace match
