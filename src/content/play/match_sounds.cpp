/*
 * Goals arrive as an event, while later kick-offs are found by polling for waitingForKickoff() to
 * turn false.
 */
#include "content/play/match_sounds.hpp"

namespace content::play {

void MatchSounds::start() {
    // waiting_ starts false, so update() would not see this first kick-off.
    kickOff();
    if (match) match->goalScored().subscribe(*this, &MatchSounds::goal);
}

void MatchSounds::goal(sandbox::Team) {
    // Counted even when no horn is set.
    ++horns_;
    if (engine::AudioSource* h = goalHorn.get()) h->play();
}

void MatchSounds::update() {
    const bool waiting = match && match->waitingForKickoff();
    if (waiting_ && !waiting) kickOff();
    waiting_ = waiting;
}

void MatchSounds::kickOff() {
    ++whistles_;
    if (engine::AudioSource* w = whistle.get()) w->play();
}

}  // namespace content::play
