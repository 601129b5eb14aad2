/*
 * Builds UI objects on kUILayer with their RectTransform already added. createStretched goes
 * through createRect and then replaces the placement it was given.
 */
#include "engine/ui/ui_builder.hpp"

namespace engine::ui {

GameObject& createCanvas(Scene& scene, std::string name, int sortingOrder, RenderMode mode) {
    CreateOptions o;
    o.layer = kUILayer;
    GameObject& g = scene.create(std::move(name), o);
    Canvas& c = g.add<Canvas>();
    c.sortingOrder = sortingOrder;
    c.renderMode = mode;
    g.add<RectTransform>();
    return g;
}

GameObject& createRect(GameObject& parent, std::string name, const RectSpec& s) {
    CreateOptions o;
    o.parent = parent;
    o.layer = kUILayer;
    // The child is created in its parent's scene, so callers need not pass one.
    GameObject& g = parent.scene().create(std::move(name), o);
    RectTransform& rt = g.add<RectTransform>();
    rt.anchorMin = s.anchorMin;
    rt.anchorMax = s.anchorMax;
    rt.pivot = s.pivot;
    rt.anchoredPosition = s.position;
    rt.sizeDelta = s.size;
    return g;
}

GameObject& createStretched(GameObject& parent, std::string name, float left, float top, float right, float bottom) {
    GameObject& g = createRect(parent, std::move(name));
    // createRect has just added the RectTransform, so get finds it; stretch then overrides the
    // default centred 100 x 100 layout.
    g.get<RectTransform>()->stretch(left, top, right, bottom);
    return g;
}

}  // namespace engine::ui
