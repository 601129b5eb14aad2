#pragma once
// Writes a background scene load's progress ("42%") into the loading
// overlay's text while the load runs; nothing before one begins.
#include <functional>
#include <memory>

#include "engine/core/object.hpp"
#include "engine/core/script.hpp"

namespace engine {
class AsyncOperation;
class Text;
}  // namespace engine

namespace content::menus {

class LoadProgressText : public engine::Script {
public:
    engine::Ref<engine::Text> text;
    // The load to follow: the controller's `async`, read each frame.
    std::function<std::shared_ptr<engine::AsyncOperation>()> operation;

    void update() override;
};

}  // namespace content::menus
