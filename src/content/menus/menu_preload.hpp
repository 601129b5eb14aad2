#pragma once
// The main menu's shared pictures (the stadium backdrop, the logo, the
// icons, the loading ring, the daily reward's pictures) drawn and uploaded
// under the splash, one a frame, so the first menu frame does not draw them.
#include "engine/core/script.hpp"

namespace engine {
class Scene;
}

namespace content::menus {

class MenuPreload : public engine::Script {
protected:
    void start() override;

private:
    engine::Routine run();
};

void addMenuPreload(engine::Scene& scene);

}  // namespace content::menus
