#pragma once
// The shop's panel about the vehicle on show: its name, how it drives, bars
// for speed, acceleration and handling from its tuning, and a dot per
// vehicle with the shown one lit. It follows activeCharacter, which the shop
// keeps equal to the vehicle on display.
#include <array>
#include <vector>

#include "engine/core/object.hpp"
#include "engine/core/script.hpp"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace content::menus {

class ShopCarInfo : public engine::Script {
public:
    engine::Ref<engine::Text> name;
    engine::Ref<engine::Text> tagline;
    std::array<engine::Ref<engine::Image>, 3> bars;  // speed, acceleration, handling (filled images)
    std::vector<engine::Ref<engine::Image>> dots;    // one per vehicle

    int shown() const { return shown_; }

protected:
    void lateUpdate() override;

private:
    int shown_ = 0;
};

}  // namespace content::menus
