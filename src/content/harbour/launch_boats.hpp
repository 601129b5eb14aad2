#pragma once
// The harbour's scene event that launches the boats: once the harbour is
// shown, each of its spawners puts out one boat (after the spawners have
// drawn their picks). A spawner left without the match's flow manager is
// given the one in the scene; with none there it launches nothing.
#include <vector>

#include "engine/core/object.hpp"
#include "engine/core/script.hpp"

namespace opponents {
class respawnerScript;
}

namespace content::harbour {

class LaunchBoats : public engine::Script {
public:
    static constexpr int executionOrder = 50;  // after the spawners' own start

    std::vector<engine::Ref<::opponents::respawnerScript>> spawners;
    int launched = 0;  // boats put out

protected:
    void start() override;
};

}  // namespace content::harbour
