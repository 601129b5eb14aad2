/*
 * Snaps the camera in the frame where waitingForKickoff() turns from true to false.
 */
#include "content/play/kickoff_camera.hpp"

namespace content::play {

void KickoffCamera::lateUpdate() {
    const bool waiting = match && match->waitingForKickoff();
    if (waiting_ && !waiting && camera) camera->snap();
    waiting_ = waiting;
}

}  // namespace content::play
