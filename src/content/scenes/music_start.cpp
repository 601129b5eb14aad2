/*
 * Runs the clip's synthesis on a worker when a window is open, and polls for its end from
 * update(); otherwise plays at once.
 */
#include "content/scenes/music_start.hpp"

#include <chrono>

#include "engine/audio/audio_source.hpp"
#include "engine/core/game_object.hpp"
#include "engine/render/renderer.hpp"

namespace content {

void MusicStart::start() {
    auto* source = gameObject().get<engine::AudioSource>();
    engine::AudioClipPtr clip = source ? source->clip() : nullptr;
    if (!clip || clip->madeYet() || !engine::Renderer::current().hasWindow()) {
        playNow();
        return;
    }
    making_ = std::async(std::launch::async, [clip] { clip->frames(); });
}

void MusicStart::update() {
    // The zero wait only polls, so a frame never blocks on the worker.
    if (!making_.valid() || making_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return;
    // get() rethrows whatever the worker threw.
    making_.get();
    playNow();
}

void MusicStart::playNow() {
    if (auto* source = gameObject().get<engine::AudioSource>(); source && !source->isPlaying()) source->play();
    setEnabled(false);
}

}  // namespace content
