#pragma once
// The objective box that opens a match: a card over the dimmed game with the
// level's objective (the DialogScript's `dialogText`) and a START button bound
// to `hideObjBox`. Its Animator (parameter "complete": false grows the card
// in, true shrinks it away) runs in real time, as the box opens with the
// game frozen. The box starts inactive: the level set-up opens it.
namespace engine {
class Scene;
}
namespace match {
class GamePlayManager;
}
class DialogScript;

namespace content::gameplay {

// Builds the box on a canvas of its own and wires gpm's `dialogScript`.
DialogScript& buildObjectiveBox(engine::Scene& scene, match::GamePlayManager& gpm);

}  // namespace content::gameplay
