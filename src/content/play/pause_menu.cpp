/*
 * One flag, paused_, decides what the keys and buttons do, and pauseGame() and resumeGame() are
 * the two places that change it. Both also switch engine-wide state, the time scale and the
 * listener's pause, along with the panel and the pause button, so these must change together. The
 * control scheme is kept in VehicleSettings and only displayed here. buildPauseMenu() creates the
 * widgets, connects them to the script and leaves the panel for start() to hide.
 */
#include "content/play/pause_menu.hpp"

#include "content/play/play_sprites.hpp"
#include "content/ui/ui_kit.hpp"
#include "engine/audio/audio_listener.hpp"
#include "engine/core/application.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/time.hpp"
#include "engine/input/input.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/ui_builder.hpp"
#include "packages/vehicle/vehicle_settings.hpp"

namespace content::play {

using vehicle::MobileController;
using vehicle::VehicleSettings;

void PauseMenu::start() {
    if (panel) panel->setActive(false);
    showScheme();
}

void PauseMenu::update() {
    using engine::Input;
    using engine::KeyCode;
    // Either key works both ways, and one press makes one switch even if both go down in the same
    // frame.
    if (Input::getKeyDown(KeyCode::Escape) || Input::getKeyDown(KeyCode::P)) paused_ ? resumeGame() : pauseGame();
}

void PauseMenu::pauseGame() {
    // A second call changes nothing, so the button and the keys can both lead here.
    if (paused_) return;
    paused_ = true;
    engine::Time::setTimeScale(0);
    engine::AudioListener::setPause(true);
    if (panel) panel->setActive(true);
    if (pauseButton) pauseButton->setActive(false);
    // The scheme may have changed since the label was last written, so it is read again each time
    // the panel opens.
    showScheme();
}

void PauseMenu::resumeGame() {
    // Without this check, a call while the game runs would overwrite a time scale set elsewhere.
    if (!paused_) return;
    paused_ = false;
    // Goes back to normal speed, not to a remembered one: a slow motion running before the pause
    // is not restored.
    engine::Time::setTimeScale(1);
    engine::AudioListener::setPause(false);
    if (panel) panel->setActive(false);
    if (pauseButton) pauseButton->setActive(true);
}

void PauseMenu::changeControls() {
    // Any scheme other than the touch-screen buttons leads back to them, so repeated presses
    // alternate between two.
    VehicleSettings::setMobileController(VehicleSettings::mobileController() == MobileController::TouchScreen
                                             ? MobileController::SteeringWheel
                                             : MobileController::TouchScreen);
    showScheme();
}

void PauseMenu::showScheme() {
    if (!schemeLabel) return;
    schemeLabel->text = VehicleSettings::mobileController() == MobileController::TouchScreen ? "Controls: buttons"
                                                                                             : "Controls: wheel";
}

void PauseMenu::onDestroy() {
    // Time scale and sound pause belong to the engine and outlive this script, so they are undone
    // here, but only if this menu set them and the application still exists to receive the calls.
    if (!paused_ || !engine::Application::exists()) return;
    engine::Time::setTimeScale(1);
    engine::AudioListener::setPause(false);
}

PauseMenu& buildPauseMenu(engine::GameObject& hud, engine::GameObject& overlay) {
    namespace ui = engine::ui;
    using engine::Color;
    auto& menu = overlay.add<PauseMenu>();

    engine::GameObject& button = ui::createRect(
        hud, "Pause button", {.anchorMin = {1, 0}, .anchorMax = {1, 0}, .pivot = {1, 0}, .position = {-16, 12}, .size = {72, 72}});
    auto& face = button.add<engine::Image>();
    face.sprite = roundFaceSprite();
    face.color = Color(0.05f, 0.07f, 0.1f, 0.6f);
    // Insets of 17 on each side leave a 38 unit icon in the 72 unit button.
    auto& icon = ui::createStretched(button, "Icon", 17, 17, 17, 17).add<engine::Image>();
    icon.sprite = iconSprite(art::Icon::Pause);
    icon.preserveAspect = true;
    // Keeps the icon from taking the touches meant for the button under it.
    icon.raycastTarget = false;
    // The click callbacks run after this function returns, so each copies this handle to the
    // script.
    engine::Ref<PauseMenu> self = menu;
    button.add<engine::Button>().onClick.addListener([self] { self->pauseGame(); });
    menu.pauseButton = button;

    // Created visible; the script's start() hides it before play.
    engine::GameObject& panel = ui::createStretched(overlay, "Pause panel");
    panel.add<engine::Image>().color = Color(0.02f, 0.03f, 0.06f, 0.62f);  // dims the game and takes every touch
    menu.panel = panel;
    auto& card = ui::createRect(panel, "Card", {.size = {420, 330}}).add<engine::Image>();
    card.sprite = panelSprite();
    card.type = engine::Image::Type::Sliced;
    card.borderScale = 0.8f;
    card.color = Color(0.1f, 0.14f, 0.2f, 0.92f);
    engine::GameObject& c = card.gameObject();
    content::ui::label(c, "Title", "Paused", {.anchorMin = {0.5f, 0}, .anchorMax = {0.5f, 0}, .pivot = {0.5f, 0},
                                              .position = {0, 22}, .size = {380, 84}},
                       64);
    content::ui::button(
        c, "Resume", "Resume",
        {.anchorMin = {0.5f, 0}, .anchorMax = {0.5f, 0}, .pivot = {0.5f, 0}, .position = {0, 124}, .size = {300, 72}},
        [self] { self->resumeGame(); }, content::ui::colors::button, 30);
    // The caption is empty because showScheme() writes it from the current setting. Resume above
    // spans 124 to 196 and this button starts at 214, so 18 units separate them.
    auto scheme = content::ui::button(
        c, "Change controls", "",
        {.anchorMin = {0.5f, 0}, .anchorMax = {0.5f, 0}, .pivot = {0.5f, 0}, .position = {0, 214}, .size = {300, 56}},
        [self] { self->changeControls(); }, content::ui::colors::buttonAlt, 22);
    menu.schemeLabel = scheme.label;
    content::ui::label(c, "Hint", "Esc / P to resume", {.anchorMin = {0.5f, 1}, .anchorMax = {0.5f, 1}, .pivot = {0.5f, 1},
                                                        .position = {0, -8}, .size = {380, 26}},
                       16, engine::TextAnchor::MiddleCenter, Color(1, 1, 1, 0.6f));
    return menu;
}

}  // namespace content::play
