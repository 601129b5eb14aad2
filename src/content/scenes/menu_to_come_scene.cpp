/*
 * Creates the scene's single object, which carries the MenuToCome component.
 */
#include "content/build_list.hpp"
#include "game/menus/menu_to_come.hpp"

namespace content {

void buildMenuToCome(engine::Scene& scene) { scene.create("MenuToCome").add<MenuToCome>(); }

}  // namespace content
