#pragma once
// The renderer's lists of active render components. A component joins when
// its object becomes active in the hierarchy and leaves when it turns
// inactive or is destroyed, so a frame walks only what can be drawn.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/component.hpp"

namespace engine {

class RenderRegistry;

enum class RenderKind : std::uint8_t { Mesh, Camera, Light, Line, Atmosphere, Count };

// Base of MeshRenderer, Camera, Light, LineRenderer and Atmosphere. Copies
// (templates copied by instantiate) start outside the registry and join when
// their new object activates.
class RenderComponent : public Component {
public:
    explicit RenderComponent(RenderKind kind) : kind_(kind) {}
    RenderComponent(const RenderComponent& o) : Component(o), enabled(o.enabled), kind_(o.kind_) {}
    RenderComponent& operator=(const RenderComponent&) = delete;
    ~RenderComponent() override;

    // Off: kept in place but not drawn (or, for a camera, not rendering).
    bool enabled = true;

    RenderKind kind() const { return kind_; }
    // In an active object and enabled.
    bool isActiveAndEnabled() const { return slot_ >= 0 && enabled; }

    void onOwnerActivated() override;
    void onOwnerDeactivated() override;
    void onOwnerDestroyed() override;

private:
    friend class RenderRegistry;
    void leave();

    RenderKind kind_;
    int slot_ = -1;
    std::weak_ptr<RenderRegistry> registry_;
};

class RenderRegistry : public std::enable_shared_from_this<RenderRegistry> {
public:
    void add(RenderComponent& c);
    void remove(RenderComponent& c);
    // Active components of a kind, in no particular order.
    const std::vector<RenderComponent*>& list(RenderKind kind) const { return lists_[std::size_t(kind)]; }
    std::size_t count(RenderKind kind) const { return list(kind).size(); }
    // Bumped on every join or leave.
    std::uint64_t version() const { return version_; }

    template <class T>
    void each(RenderKind kind, auto&& fn) const {
        for (RenderComponent* c : list(kind)) fn(static_cast<T&>(*c));
    }

private:
    std::array<std::vector<RenderComponent*>, std::size_t(RenderKind::Count)> lists_;
    std::uint64_t version_ = 0;
};

}  // namespace engine
