/*
 * Each new contact is turned into an impact speed, then a volume, and plays the source unless it
 * is too soft or too soon.
 */
#include "content/play/ball_hit_sound.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/time.hpp"
#include "engine/physics/collision.hpp"

namespace content::play {

float BallHitSound::volumeFor(float speed) const {
    // Negated this way, the test also silences a NaN speed.
    if (!(speed >= minImpact)) return 0;
    // With the defaults, 9.75 m/s gives t = 0.5 and a volume of 0.575. The 1e-3 floor avoids
    // dividing by zero when both limits are equal.
    const float t = std::clamp((speed - minImpact) / std::max(fullImpact - minImpact, 1e-3f), 0.0f, 1.0f);
    return quietest + (1 - quietest) * t;
}

void BallHitSound::onCollisionEnter(const engine::Collision& c) {
    engine::AudioSource* s = source.get();
    if (!s || c.contactCount == 0) return;
    const float impact = std::fabs(glm::dot(c.relativeVelocity, c.contact(0).normal));
    const float volume = volumeFor(impact);
    const double now = engine::Time::timeAsDouble();
    // Rejected touches leave last_ alone, so a soft graze can't mute a hard hit right after it.
    if (volume <= 0 || now - last_ < minInterval) return;
    last_ = now;
    ++played_;
    s->setVolume(volume);
    s->play();
}

}  // namespace content::play
