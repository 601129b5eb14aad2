/*
 * Builds the box that shows a level's objective: a dimmed backdrop that carries the script and the
 * animator, with the card, its text and the START button beneath it. The button calls the script,
 * while the animator scales only the card, so the backdrop keeps its size. The flow manager gets
 * its link to the script here, while the box is still hidden.
 */
#include "content/gameplay/objective_box.hpp"

#include <memory>

#include "content/gameplay/match_widgets.hpp"
#include "content/play/play_sprites.hpp"
#include "engine/anim/animator.hpp"
#include "engine/core/game_object.hpp"
#include "engine/ui/ui_builder.hpp"
#include "game/arena/dialog_script.hpp"
#include "game/match/game_play_manager.hpp"

namespace content::gameplay {

namespace ui = engine::ui;
using engine::AnimatedProperty;
using engine::Ease;
using engine::GameObject;

namespace {

constexpr int kBoxOrder = 25;

// Made on the first call and shared by later ones. The curves find their target by the name
// "Card", so the card built below must keep that name or nothing scales.
std::shared_ptr<const engine::AnimatorController> boxAnimation() {
    static const auto controller = [] {
        auto grow = std::make_shared<engine::AnimationClip>("grow-in");
        // The card grows past full size to 1.08 at 0.25 s and settles at 1 by 0.35 s.
        grow->curve("Card", AnimatedProperty::LocalScale,
                    {{0, 0.0f, Ease::Smooth}, {0.25f, 1.08f, Ease::Smooth}, {0.35f, 1.0f}});
        auto shrink = std::make_shared<engine::AnimationClip>("shrink-away");
        shrink->curve("Card", AnimatedProperty::LocalScale, {{0, 1.0f, Ease::InBack}, {0.4f, 0.0f}});
        auto c = std::make_shared<engine::AnimatorController>();
        c->addBool("complete");
        c->addState("grow-in", grow);
        c->addState("shrink-away", shrink);
        c->addTransition("grow-in", "shrink-away").when("complete", true);
        c->addTransition("shrink-away", "grow-in").when("complete", false);
        return c;
    }();
    return controller;
}

}  // namespace

DialogScript& buildObjectiveBox(engine::Scene& scene, match::GamePlayManager& gpm) {
    GameObject& canvas = ui::createCanvas(scene, "Objective box canvas", kBoxOrder);
    GameObject& box = backdrop(canvas, "Objective box");
    auto& dialog = box.add<DialogScript>();
    dialog.gpm = gpm;
    auto& animator = box.add<engine::Animator>(boxAnimation());
    animator.updateMode = engine::Animator::UpdateMode::UnscaledTime;

    GameObject& c = card(box, "Card", {620, 330}, "OBJECTIVE", look::gold);
    picture(c, "Star left", at({0, 0}, {40, 26}, {48, 48}), play::iconSprite(art::Icon::Star));
    picture(c, "Star right", at({1, 0}, {-40, 26}, {48, 48}), play::iconSprite(art::Icon::Star));
    engine::Text& text = label(c, "Objective", at({0.5f, 0}, {0, 98}, {560, 120}), 40, "");
    text.horizontalOverflow = engine::HorizontalWrapMode::Wrap;
    dialog.dialogText = text;
    // The click handler outlives this function, so it captures its own Ref by value and not the
    // local `dialog`.
    engine::Ref<DialogScript> self = dialog;
    button(c, "Start", "START", at({0.5f, 1}, {0, -26}, {260, 76}), [self] { self->hideObjBox(); },
           {.face = look::go, .icon = play::iconSprite(art::Icon::ArrowRight), .fontSize = 32});

    // Hidden only once everything is attached and wired.
    box.setActive(false);
    gpm.dialogScript = dialog;
    return dialog;
}

}  // namespace content::gameplay
