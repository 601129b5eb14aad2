#pragma once
// The scene event behind the health stars: each shot of a watched gun that
// meets the player's car (or a part of it) counts one hit in the shared hit
// count and has the health display take a star.
#include <vector>

#include "engine/core/object.hpp"
#include "engine/core/script.hpp"

namespace match {
class GamePlayManager;
}
namespace opponents {
class MuzzleFire;
class UserHealth;
}  // namespace opponents

namespace content::harbour {

class HitsOnPlayer : public engine::Script {
public:
    engine::Ref<match::GamePlayManager> gpm;
    engine::Ref<::opponents::UserHealth> health;
    std::vector<engine::Ref<::opponents::MuzzleFire>> guns;

protected:
    void start() override;
    void update() override;

private:
    bool struckPlayer(const ::opponents::MuzzleFire& gun) const;
    std::vector<float> lastShot_;  // each gun's nextFire when last seen
};

}  // namespace content::harbour
