// The settings panel's look: a card with a row of six quality levels, two
// volume sliders, the two on-screen control schemes, a way to the privacy
// panel and DONE.
#include <string>

#include "content/menus/menu_kit.hpp"
#include "content/menus/menu_scenes.hpp"
#include "content/play/play_sprites.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/services.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/slider.hpp"
#include "game/menus/privacy_policy.hpp"
#include "game/menus/settings_panel.hpp"

namespace content::menus {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Ref;
using engine::Vec2;
namespace ui = engine::ui;

// Captions start at this edge, and the sliders and control buttons start 230 further in, at 278.
// Changing it moves them together but leaves the row of quality buttons, which is centred on its
// own.
constexpr float kLeft = 48;  // the row captions' left edge, card units

// The caption box is 50 high, and the controls on the same row are offset to share its middle, so
// a new height here needs new offsets there.
void rowCaption(GameObject& card, const std::string& name, const std::string& text, float y) {
    gameplay::label(card, name, at({0, 0}, {kLeft, y}, {220, 50}), 28, text, look::gold, engine::TextAnchor::MiddleLeft);
}

// A gold outline round a choice, shown while it is the one in force.
GameObject& selectedMark(GameObject& choice) {
    // The anchors span the whole button, so the outline follows whatever size the choice has.
    engine::Image& mark = gameplay::plate(choice, "Selected", {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .size = {12, 12}},
                                          look::gold);
    // Only the border is drawn; a filled plate would cover the button's caption.
    mark.fillCenter = false;
    mark.borderScale = 0.7f;
    return mark.gameObject();
}

// The slider is built from a track, a fill and a knob, and drives the last two through fillRect
// and handleRect. The caller attaches its listener afterwards.
engine::Slider& volumeSlider(GameObject& card, const std::string& name, float y) {
    // Takes the same y as its caption: the 8 centres a 34-high track on a 50-high caption, as 8 +
    // 17 = 25.
    GameObject& root = ui::createRect(card, name, at({0, 0}, {kLeft + 230, y + 8}, {470, 34}));
    engine::Image& track = root.add<engine::Image>();  // also the slider's hit area
    track.sprite = play::panelSprite();
    track.type = engine::Image::Type::Sliced;
    track.borderScale = 0.3f;
    track.color = Color(0, 0, 0, 0.55f);
    auto& slider = root.add<engine::Slider>();
    slider.transition = engine::Selectable::Transition::None;
    GameObject& area = ui::createStretched(root, "Fill Area", 4, 4, 4, 4);
    engine::Image& fillImage = gameplay::plate(area, "Fill", fill(), look::go);
    fillImage.borderScale = 0.25f;
    slider.fillRect = *fillImage.rectTransform();
    // The inset stops the knob's centre 14 units short of each end of the track, so at 0 or 1 it
    // hangs over the edge less.
    GameObject& handleArea = ui::createStretched(root, "Handle Area", 14, 0, 14, 0);
    GameObject& handle = ui::createRect(handleArea, "Handle", {.size = {46, 16}});
    auto& knob = handle.add<engine::Image>();
    knob.sprite = play::roundFaceSprite();
    knob.preserveAspect = true;
    // Presses on the knob fall through to the track, which handles the dragging.
    knob.raycastTarget = false;
    slider.handleRect = *handle.get<engine::RectTransform>();
    // Starts full without raising a change event.
    slider.setValueWithoutNotify(1);
    return slider;
}

}  // namespace

// The SettingsPanel script lives on its own scene object, not under the canvas, so hiding the
// panel's root does not deactivate it. The widgets are built here and handed to the script as
// references. The policy is used only when PRIVACY is pressed, so it has to be alive by then.
SettingsPanel& addSettingsPanel(engine::Scene& scene, GameObject& canvas, Ref<engine::AudioSource> click,
                                Ref<PrivacyPolicy> policy) {
    auto& panel = scene.create("SettingsPanel").add<SettingsPanel>();
    panel.btnSound = click;
    // The button and slider callbacks outlive this function, so they capture this Ref by value.
    Ref<SettingsPanel> sp = panel;

    GameObject& root = gameplay::backdrop(canvas, "Settings");
    GameObject& card = gameplay::card(root, "Card", {860, 620}, "SETTINGS", look::gold);
    // The script gets the backdrop, not the card, so both are shown and hidden together.
    panel.panel = root;

    rowCaption(card, "GraphicsCaption", "GRAPHICS", 100);
    panel.qualityText = gameplay::label(card, "Quality", at({1, 0}, {-kLeft, 100}, {300, 50}), 26, "",
                                        look::ink, engine::TextAnchor::MiddleRight);
    const auto& names = engine::QualitySettings::names();
    // Six buttons and five gaps take 6 * 118 + 5 * 10 = 758 of the card's 860, so the row starts
    // at 51 and ends at 809. The width, this sum and the colour ramp's division by 5 all assume
    // six levels; a different kLevelCount needs all three changed.
    const float w = 118, gap = 10, x0 = (860 - (6 * w + 5 * gap)) / 2;
    for (int level = 0; level < engine::QualitySettings::kLevelCount; ++level) {
        // Brighter faces for the higher levels: a ramp from grey-blue to gold.
        const Color face = Color::lerp(Color::hex(0x3A5A8C), Color::hex(0xE0902A), float(level) / 5);
        GameObject& b = pillButton(card, std::string("Quality ") + std::to_string(level), names[std::size_t(level)],
                                   at({0, 0}, {x0 + float(level) * (w + gap), 156}, {w, 64}),
                                   [sp, level] { sp->setQuality(level); }, face, nullptr, 19);
        // Pushed in level order, so a mark's index is its quality level.
        panel.qualityMarks.push_back(selectedMark(b));
    }

    rowCaption(card, "MusicCaption", "MUSIC", 250);
    engine::Slider& music = volumeSlider(card, "MusicVolume", 250);
    music.onValueChanged.addListener([sp](float v) { sp->setMusicVolume(v); });
    panel.musicSlider = music;
    rowCaption(card, "EffectsCaption", "EFFECTS", 320);
    engine::Slider& effects = volumeSlider(card, "EffectsVolume", 320);
    effects.onValueChanged.addListener([sp](float v) { sp->setEffectsVolume(v); });
    panel.effectsSlider = effects;

    rowCaption(card, "ControlsCaption", "CONTROLS", 400);
    const std::pair<const char*, std::shared_ptr<const engine::Sprite>> schemes[] = {
        {"BUTTONS", play::iconSprite(art::Icon::ArrowRight)},
        {"STEERING WHEEL", play::iconSprite(art::Icon::SteeringWheel)}};
    // The index is the value given to setControls: 0 for buttons, 1 for the wheel. They start at
    // 278 and 528, which leaves 20 between them, and 392 puts their middle at 425, level with the
    // caption's.
    for (int scheme = 0; scheme < 2; ++scheme) {
        GameObject& b = pillButton(card, std::string("Controls ") + std::to_string(scheme), schemes[scheme].first,
                                   at({0, 0}, {kLeft + 230 + float(scheme) * 250, 392}, {230, 66}),
                                   [sp, scheme] { sp->setControls(scheme); }, look::blue, schemes[scheme].second, 20);
        panel.controlsMarks.push_back(selectedMark(b));
    }

    pillButton(card, "Privacy", "PRIVACY", at({0.5f, 1}, {-150, -34}, {240, 76}), [policy] {
        policy->togglePrivacyPanel(true);
    }, look::grey, nullptr, 26);
    pillButton(card, "Done", "DONE", at({0.5f, 1}, {150, -34}, {240, 76}), [sp] { sp->closeSettings(); }, look::go,
               nullptr, 30);
    // Hidden last, once everything is built; the panel stays out of sight until something
    // activates the root.
    root.setActive(false);
    return panel;
}

}  // namespace content::menus
