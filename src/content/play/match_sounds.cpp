#include "content/play/match_sounds.hpp"

namespace content::play {

void MatchSounds::start() {
    kickOff();
    if (!match) return;
    subscribed_ = match;
    sub_ = match->goalScored().subscribe([this](sandbox::Team) {
        ++horns_;
        if (engine::AudioSource* h = goalHorn.get()) h->play();
    });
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

void MatchSounds::onDestroy() {
    if (sandbox::SandboxMatch* m = subscribed_.get()) m->goalScored().unsubscribe(sub_);
}

}  // namespace content::play
