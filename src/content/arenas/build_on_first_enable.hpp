#pragma once
// Builds an object's contents the first time the object becomes active, so
// content a scene may never show (the arenas a match does not use) costs no
// build time, no memory and no draws until it is shown. Later activations
// find it built.
#include <functional>

#include "engine/core/script.hpp"

namespace engine {
class GameObject;
}

namespace content::arenas {

class BuildOnFirstEnable : public engine::Script {
public:
    // Called once, with this script's object, from its first onEnable.
    std::function<void(engine::GameObject&)> build;

    bool built() const { return built_; }
    // Builds now, still inactive, if not built yet: a staged scene build uses
    // it for the arena its match is going to show.
    void buildNow();

protected:
    void onEnable() override;

private:
    bool built_ = false;
};

}  // namespace content::arenas
