/*
 * Registers a start-up hook that adds the game's tags to the engine.
 */
#include "game/state/game_tags.hpp"

#include "engine/core/application.hpp"
#include "engine/core/tags.hpp"

void GameTags::addTo(engine::Application&) {
    for (std::string_view tag : kAll) engine::Tags::add(tag);
}

bool GameTags::hookIntoStartUp() {
    // The static's initialiser runs on the first call only.
    static const bool once = [] {
        engine::Application::addStartupHook(&GameTags::addTo);
        return true;
    }();
    return once;
}
