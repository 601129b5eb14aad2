#pragma once
// The big "GOAL!" banner: shown with the crowd's cheer when any of `goals`
// counts a goal, for as long as the goal camera shows; gone at that goal's
// kick-off reset, or when the match ends (a deciding goal has no kick-off).
#include <string>
#include <vector>

#include "engine/core/object.hpp"
#include "engine/core/script.hpp"

namespace engine {
class AudioSource;
class GameObject;
class Text;
}  // namespace engine

namespace match {

class DestinationPoint;
class GamePlayManager;

class GoalBanner : public engine::Script {
public:
    engine::Ref<GamePlayManager> gpm;
    std::vector<engine::Ref<DestinationPoint>> goals;
    engine::Ref<engine::GameObject> banner;
    engine::Ref<engine::Text> caption;       // who scored
    engine::Ref<engine::AudioSource> cheer;  // horn and crowd
    std::string scoredCaption = "YOU SCORED!";
    std::string concededCaption = "THEY SCORED";

    bool showing() const;

protected:
    void start() override;
    void update() override;

private:
    void goalScored(bool forPlayer);
    void kickedOff();
};

}  // namespace match
