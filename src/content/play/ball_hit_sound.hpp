#pragma once
// The thump of the ball: on the ball's object, it plays `source` each time
// the ball starts touching something, louder for a harder hit: the impact
// speed (the relative velocity along the contact normal) from minImpact
// (quietest) to fullImpact (full volume). Softer touches and repeats within
// minInterval seconds stay silent.
#include "engine/audio/audio_source.hpp"
#include "engine/core/object.hpp"
#include "engine/core/script.hpp"

namespace content::play {

class BallHitSound : public engine::Script {
public:
    engine::Ref<engine::AudioSource> source;
    float minImpact = 1.5f;    // m/s
    float fullImpact = 18;     // m/s
    float quietest = 0.15f;    // volume at minImpact
    float minInterval = 0.06f; // s of game time

    // Volume for an impact of `speed` m/s; 0 when too soft to hear.
    float volumeFor(float speed) const;
    int hitsPlayed() const { return played_; }

protected:
    void onCollisionEnter(const engine::Collision& collision) override;

private:
    double last_ = -1e9;
    int played_ = 0;
};

}  // namespace content::play
