/*
 * Shows and hides the goal banner by listening to the goals' scored and kickedOff events, and
 * polls the manager for the match's end, which raises no event here.
 */
#include "game/match/goal_banner.hpp"

#include "engine/audio/audio_source.hpp"
#include "engine/core/game_object.hpp"
#include "engine/ui/text.hpp"
#include "game/match/destination_point.hpp"
#include "game/match/game_play_manager.hpp"

namespace match {

bool GoalBanner::showing() const {
    const engine::GameObject* b = banner.get();
    return b && b->activeSelf();
}

void GoalBanner::start() {
    banner->setActive(false);
    for (const auto& goal : goals) {
        // Empty slots in the list are skipped, so a level may wire fewer goals.
        if (DestinationPoint* g = goal.get()) {
            g->scored().subscribe(*this, &GoalBanner::goalScored);
            g->kickedOff().subscribe(*this, &GoalBanner::kickedOff);
        }
    }
}

void GoalBanner::goalScored(bool forPlayer) {
    // Caption and cheer are optional; the banner itself must be wired.
    if (engine::Text* t = caption.get()) t->text = forPlayer ? scoredCaption : concededCaption;
    banner->setActive(true);
    if (engine::AudioSource* s = cheer.get()) s->play();
}

void GoalBanner::kickedOff() { banner->setActive(false); }

// A deciding goal's result comes 2 seconds or more after it, so the banner stays up until then.
void GoalBanner::update() {
    // A deciding goal ends in a result panel, never in a kick-off.
    if (showing() && (gpm->completeCheck || gpm->lossesShown() > 0)) banner->setActive(false);
}

}  // namespace match
