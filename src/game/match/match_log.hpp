#pragma once
// Writes every event of a match as one line, to standard output and the
// debug log, so a headless run reads like a match report:
//   level <mode> <level> start
//   goal <side> at <t>           side: player or opponent; t in game seconds
//   half-time
//   result win|loss <scored>-<conceded> coins +<n>
//   unlocked <mode> <level>      a level opened by this result
#include <string>
#include <vector>

#include "engine/core/object.hpp"
#include "engine/core/script.hpp"

namespace engine {
class GameObject;
}

namespace match {

class DestinationPoint;
class GamePlayManager;

class MatchLog : public engine::Script {
public:
    engine::Ref<GamePlayManager> gpm;
    std::vector<engine::Ref<DestinationPoint>> goals;
    bool toStdout = true;

    static void write(const std::string& line, bool toStdout);

protected:
    void start() override;
    void lateUpdate() override;

private:
    void goal(bool forPlayer);

    int startMode_ = 0, startLevel_ = 0;
    int coinsAtStart_ = 0;
    int unlockedAtStart_[3]{};
    bool halfTimeShown_ = false;
    bool resultShown_ = false;
};

}  // namespace match
