#include "content/build_list.hpp"

namespace content {

// Placeholder until the menus exist: an empty scene that says what it is.
void buildMainMenu(engine::Scene& scene) { scene.create("MainMenu (placeholder)"); }

}  // namespace content
