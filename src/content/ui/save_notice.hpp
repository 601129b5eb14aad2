#pragma once
// A line across the top of the screen that tells the player why their
// progress cannot be saved in this run (a locked or read-only save file): it
// shows the first time a scene asks, for some seconds, and never again in
// the same run, so the player hears it once and is not nagged.
#include <string>

namespace engine {
class GameObject;
}

namespace content::ui {

inline constexpr float kSaveNoticeSeconds = 8;  // real time on screen before it fades

// Adds the notice to `canvas` when `reason` is not empty and no notice has
// shown in this run; returns the notice object, or null.
engine::GameObject* addSaveNotice(engine::GameObject& canvas, const std::string& reason);
// A new run of the game (tests): the next reason shows again.
void resetSaveNotice();

}  // namespace content::ui
