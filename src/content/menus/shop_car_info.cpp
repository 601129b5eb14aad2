/*
 * Copies the active vehicle's details into the shop's texts, bars and dots, once per change of
 * number rather than on each frame.
 */
#include "content/menus/shop_car_info.hpp"

#include "content/cars/player_cars.hpp"
#include "content/menus/menu_kit.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "game/state/game_constants.hpp"

namespace content::menus {

void ShopCarInfo::lateUpdate() {
    const int n = GameConstants::activeCharacter;
    // A number out of range leaves the previous details up. shown_ starts at 0, so the first valid
    // number always fills the panel.
    if (n == shown_ || n < 1 || n > cars::kPlayerCarCount) return;
    shown_ = n;
    const cars::PlayerCarInfo info = cars::playerCarInfo(n);
    name->text = info.name;
    tagline->text = info.tagline;
    const float values[3] = {info.speed, info.acceleration, info.handling};
    for (int i = 0; i < 3; ++i) bars[i]->fillAmount = values[i];
    for (std::size_t i = 0; i < dots.size(); ++i)
        dots[i]->color = int(i) + 1 == n ? look::gold : engine::Color(1, 1, 1, 0.3f);
}

}  // namespace content::menus
