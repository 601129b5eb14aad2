/*
 * Keeps active render components in one list per kind, with each component storing its own index
 * so that it can leave without a search. Activation adds it; deactivation, destruction and the
 * destructor all go through leave(), which does nothing the second time.
 */
#include "engine/render/render_registry.hpp"

#include "engine/core/application.hpp"
#include "engine/render/renderer.hpp"

namespace engine {

RenderComponent::~RenderComponent() { leave(); }

void RenderComponent::onOwnerActivated() {
    if (slot_ >= 0 || !Application::exists()) return;
    Renderer::current().registry().add(*this);
}

void RenderComponent::onOwnerDeactivated() { leave(); }
void RenderComponent::onOwnerDestroyed() { leave(); }

void RenderComponent::leave() {
    if (slot_ < 0) return;
    // The registry may already be gone with its Application.
    if (auto r = registry_.lock()) r->remove(*this);
    slot_ = -1;
    registry_.reset();
}

void RenderRegistry::add(RenderComponent& c) {
    if (c.slot_ >= 0) return;
    auto& l = lists_[std::size_t(c.kind_)];
    c.slot_ = int(l.size());
    c.registry_ = weak_from_this();
    l.push_back(&c);
    ++version_;
}

void RenderRegistry::remove(RenderComponent& c) {
    auto& l = lists_[std::size_t(c.kind_)];
    const int slot = c.slot_;
    if (slot < 0 || slot >= int(l.size()) || l[std::size_t(slot)] != &c) return;
    RenderComponent* last = l.back();
    // The last entry fills the gap: removing B from [A, B, C] gives [A, C]. This is why order is
    // not kept.
    l[std::size_t(slot)] = last;
    last->slot_ = slot;
    l.pop_back();
    c.slot_ = -1;
    c.registry_.reset();
    ++version_;
}

}  // namespace engine
