#pragma once
// Holds a reference to the match flow manager for the scene's wiring; it
// has no behaviour of its own.
#include "engine/core/object.hpp"
#include "engine/core/script.hpp"

class GamePlayManager;  // the match flow manager (game/match)

class LookAtMe : public engine::Script {
public:
    engine::Ref<GamePlayManager> gpm;  // nothing reads it
};
