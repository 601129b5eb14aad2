#pragma once
// Stands in a menu scene that is not built yet: says so and loads the main
// menu, so every way out of a match lands somewhere a player can go on from.
#include "engine/core/script.hpp"

class MenuToCome : public engine::Script {
protected:
    void start() override;
};
