/*
 * Keeps one dot on the map image for each live marker. Every drawn frame lateUpdate clears the
 * seen flags, makes dots for new markers, then styles, places and shows or hides each dot, and
 * finally hides or removes those not seen. Dots hold references to markers and UI objects that can
 * vanish on their own, so both are checked before use.
 */
#include "packages/minimap/minimap.hpp"

#include <algorithm>

#include "engine/core/game_object.hpp"
#include "engine/core/scene.hpp"
#include "engine/render/renderer.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui_builder.hpp"
#include "packages/minimap/minimap_marker.hpp"

namespace minimap {

// World z runs along the map's width and world x along its height, measured from the area centre.
// With areaLength 200 and a z offset of 50, u is 50 / 200 + 0.5 = 0.75, or 225 on a map 300 wide.
// Clamping holds points outside the area at the edge, and the small minimum avoids dividing by
// zero.
engine::Vec2 Minimap::mapPoint(const engine::Vec3& world, engine::Vec2 mapSize) const {
    const engine::Vec3 d = world - areaCentre;
    const float u = std::clamp(d.z / std::max(areaLength, 1e-3f) + 0.5f, 0.0f, 1.0f);
    const float v = std::clamp(d.x / std::max(areaWidth, 1e-3f) + 0.5f, 0.0f, 1.0f);
    return {u * mapSize.x, v * mapSize.y};
}

bool Minimap::onArea(const engine::Vec3& world) const {
    const engine::Vec3 d = world - areaCentre;
    return std::abs(d.z) <= areaLength * 0.5f && std::abs(d.x) <= areaWidth * 0.5f;
}

// Null until lateUpdate has met the marker and made its dot.
engine::RectTransform* Minimap::dotOf(const MinimapMarker& marker) const {
    for (const Dot& d : dots_)
        if (d.marker.get() == &marker) return d.rect.get();
    return nullptr;
}

Minimap::Dot* Minimap::find(const MinimapMarker* m) {
    for (Dot& d : dots_)
        if (d.marker.get() == m) return &d;
    return nullptr;
}

Minimap::Dot& Minimap::make(MinimapMarker& m) {
    // Both anchors sit at the map's zero corner, the same origin mapPoint measures from.
    engine::GameObject& obj = engine::ui::createRect(map->gameObject(), m.gameObject().name() + " dot",
                                                     {.anchorMin = {0, 0}, .anchorMax = {0, 0}});
    Dot d;
    d.marker = m;
    d.rect = *obj.get<engine::RectTransform>();
    auto& face = obj.add<engine::Image>();
    face.sprite = markerSprite;
    face.raycastTarget = false;
    d.face = face;
    dots_.push_back(d);
    // The reference points into the vector, so the next make may invalidate it.
    return dots_.back();
}

void Minimap::dress(Dot& d, const MinimapMarker& m) const {
    // A ring is the dot's own image in the ring colour with a smaller image on top: size 10 with
    // ringWidth 2 gives an outer 14 and an inner 10. Without a ring the outer image is the dot,
    // and an inner one made earlier is kept but switched off.
    const bool ring = m.ringWidth > 0;
    if (ring && !d.inner) {  // the dot inside its ring
        auto& inner = engine::ui::createRect(d.rect->gameObject(), "Inner").add<engine::Image>();
        inner.sprite = markerSprite;
        inner.raycastTarget = false;
        d.inner = inner;
    }
    d.face->color = ring ? m.ringColor : m.color;
    const float outer = ring ? m.size + 2 * m.ringWidth : m.size;
    d.rect->sizeDelta = {outer, outer};
    if (d.inner) {
        d.inner->color = m.color;
        d.inner->rectTransform()->sizeDelta = {m.size, m.size};
        if (d.inner->gameObject().activeSelf() != ring) d.inner->gameObject().setActive(ring);
    }
}

void Minimap::lateUpdate() {
    if (!engine::Renderer::framesDrawn()) return;  // nothing is drawn: nothing to move
    engine::RectTransform* m = map.get();
    if (!m) return;
    const engine::Vec2 size = m->size();
    for (Dot& d : dots_) d.seen = false;

    // Markers met for the first time get their dots in drawing order.
    std::vector<MinimapMarker*> fresh;
    for (MinimapMarker* marker : MinimapMarker::live())
        if (!find(marker)) fresh.push_back(marker);
    // The stable sort leaves markers of equal order in the sequence live() gave them.
    std::stable_sort(fresh.begin(), fresh.end(),
                     [](const MinimapMarker* a, const MinimapMarker* b) { return a->order < b->order; });
    for (MinimapMarker* marker : fresh) make(*marker);

    for (MinimapMarker* marker : MinimapMarker::live()) {
        Dot* d = find(marker);
        if (!d || !d->rect) continue;
        const engine::Vec3 at = marker->transform().position();
        // keepOnMap shows a marker beyond the area too, where mapPoint pins it to the edge;
        // isHidden wins over both.
        const bool on = !marker->isHidden() && (marker->keepOnMap || onArea(at));
        engine::GameObject& obj = d->rect->gameObject();
        if (on) {
            // Styling is reapplied on each visible frame, so changes to a marker's colour, size or
            // ring show up without a notification.
            dress(*d, *marker);
            d->rect->anchoredPosition = mapPoint(at, size);
        }
        if (obj.activeSelf() != on) obj.setActive(on);
        d->seen = true;
    }
    // Dots of markers switched off or gone wait hidden; a gone marker's dot goes.
    for (Dot& d : dots_) {
        if (d.seen || !d.rect) continue;
        if (d.rect->gameObject().activeSelf()) d.rect->gameObject().setActive(false);
        if (!d.marker) engine::destroy(d.rect->gameObject());
    }
    // Entries are erased only after the loop, which still needs them to reach the UI objects. A
    // live marker whose dot object has vanished loses its entry too, so the next pass treats it as
    // new and makes another dot.
    std::erase_if(dots_, [](const Dot& d) { return !d.marker || !d.rect; });
}

}  // namespace minimap
