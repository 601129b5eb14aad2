/*
 * Shows either the dialog box or the main canvas, and sets the time scale around it. hideObjBox is
 * the common way out. The banner is a chain of delayed calls: scaleUp, scaleDown after 3.5, then
 * hideDialog after a further 1.2.
 */
#include "game/arena/dialog_script.hpp"

#include "engine/anim/animator.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/time.hpp"
#include "engine/ui/text.hpp"
#include "game/match/game_play_manager.hpp"
#include "game/match/match_rules.hpp"
#include "game/state/game_constants.hpp"

void DialogScript::start() {
    // With no objective for this mode and level, the text already in the box stays.
    if (std::optional<std::string> text = match::objectiveText(GameConstants::activeMode, GameConstants::activeLevel))
        dialogText->text = *text;
    engine::Time::setTimeScale(0);
}

void DialogScript::hideObjBox() {
    gameObject().setActive(false);
    gpm->mainCanvas->setActive(true);
    // Sets 1 whatever the scale was before, also after a banner that never froze time.
    engine::Time::setTimeScale(1);
}

void DialogScript::showObjBox(const std::string& textToShow) {
    gpm->mainCanvas->setActive(false);
    dialogText->text = textToShow;
    gameObject().setActive(true);
}

void DialogScript::scaleUp(const std::string& textToDisplay) {
    gpm->mainCanvas->setActive(false);
    gameObject().setActive(true);
    dialogText->text = textToDisplay;
    setComplete(false);
    invoke(&DialogScript::scaleDown, 3.5f);
}

void DialogScript::scaleDown() {
    setComplete(true);
    invoke(&DialogScript::hideDialog, 1.2f);
}

void DialogScript::hideDialog() { hideObjBox(); }

void DialogScript::setComplete(bool value) {
    engine::Animator* animator = gameObject().getInChildren<engine::Animator>(true);
    // Thrown before the next step is scheduled, so the chain ends here.
    if (!animator) throw engine::MissingReference("the box's animator");
    animator->setBool("complete", value);
}
