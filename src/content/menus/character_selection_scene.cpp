/*
 * Assembles the car shop: a stage with the cars on the left, a panel with bars and price on the
 * right, then two notices and a loading overlay. The code here only builds and wires; taps go to
 * the CharacterSelection script, which receives the texts, panels and buttons it works with. That
 * script is created before the canvas because the button handlers capture a reference to it. The
 * cars are queued as build stages in number order, the same order in which the dots are made, so
 * the two lists share an index.
 */
#include <string>

#include "content/cars/player_cars.hpp"
#include "content/menus/menu_kit.hpp"
#include "content/menus/selection_scenes.hpp"
#include "content/menus/shop_car_info.hpp"
#include "content/menus/showroom.hpp"
#include "content/menus/stage_viewport.hpp"
#include "content/play/play_sprites.hpp"
#include "engine/core/game_object.hpp"
#include "engine/render/camera.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "game/menus/character_selection.hpp"
#include "game/menus/radial_loading_bar.hpp"

namespace content::menus {

namespace ui = engine::ui;
using engine::Color;
using engine::GameObject;
using engine::Vec2;

namespace {

// The car's panel on the right, in canvas units; the stage takes the rest
// (its camera's viewport follows the panel, see StageViewport).
constexpr float kPanelWidth = 452, kPanelMargin = 18;
// (1280 - 452 - 18) / 1280 = 810 / 1280, about 0.633 of the width. This is the stage camera's
// starting viewport, before the panel's real rectangle is followed.
constexpr float kStageShare = (1280 - kPanelWidth - kPanelMargin) / 1280;

// "SPEED" and a bar of the mode's colour filled by the script.
engine::Image& statBar(GameObject& panel, const std::string& caption, float y, Color color) {
    // One bar takes 54 units from y: the caption 28, a gap of 4, the track 22. With bars at 144,
    // 214 and 284 that leaves 16 between them.
    gameplay::label(panel, caption + " caption", at({0, 0}, {34, y}, {380, 28}), 20, caption,
                    Color(1, 1, 1, 0.85f), engine::TextAnchor::MiddleLeft);
    engine::Image& track = gameplay::plate(panel, caption + " track", at({0, 0}, {34, y + 32}, {384, 22}),
                                           Color(1, 1, 1, 0.12f));
    // Inset 3 on each side, so the fill has 378 x 16 inside the 384 x 22 track. It starts empty
    // and the returned image is what ShopCarInfo holds to set the amount.
    auto& fillImg = ui::createStretched(track.gameObject(), caption + " bar", 3, 3, 3, 3).add<engine::Image>();
    fillImg.type = engine::Image::Type::Filled;
    fillImg.fillAmount = 0;
    fillImg.color = color;
    fillImg.raycastTarget = false;
    return fillImg;
}

}  // namespace

void buildCharacterSelection(engine::Scene& scene) {
    addPersistentObjects(scene);
    // Behind the panels, where the stage is not drawn.
    auto& behind = scene.create("Backdrop camera").add<engine::Camera>();
    // The showroom camera covers just its own viewport, so without this clear the strip behind the
    // panel would have no background. The empty culling mask makes this camera draw no objects,
    // and depth -1 puts it before the stage.
    behind.clearFlags = engine::CameraClear::SolidColor;
    behind.backgroundColor = Color::hex(0x0A1438);
    behind.cullingMask = 0;
    behind.depth = -1;
    Showroom room = buildShowroom(scene, {.viewport = {0, 0, kStageShare, 1}});

    auto& controller = scene.create("CharacterSelection").add<CharacterSelection>();
    controller.btnSound = clickSound(scene);
    engine::Ref<CharacterSelection> shop = controller;
    controller.cars = room.podium;
    // A background load builds one car per frame.
    engine::Ref<GameObject> stand = room.stand;
    // Each stage captures its references and n by value, so it doesn't depend on this function's
    // locals. Cars are appended, so the order of the stages is the order of the list: car n lands
    // at index n - 1.
    for (int n = 1; n <= cars::kPlayerCarCount; ++n)
        scene.addBuildStage([shop, stand, n](engine::Scene& s) {
            shop->characters.push_back(displayCar(s, *stand, n, "Car " + std::to_string(n), false));
        });

    GameObject& canvas = ui::createCanvas(scene, "Canvas");
    titleBar(canvas, "CAR SHOP");
    pressedByBackKey(backButton(canvas, [shop] { shop->toLevelSelection(); }));
    controller.coinsText = coinBalance(canvas);

    // Over the stage, which takes what the panel leaves: previous / next, the
    // lock badge, the dots and a hint.
    GameObject& stage = ui::createStretched(canvas, "Stage", 0, 104, kPanelWidth + kPanelMargin, 0);
    gameplay::roundButton(stage, "Prev", at({0, 0.5f}, {30, -22}, {100, 100}), play::iconSprite(art::Icon::ArrowLeft),
                          [shop] { shop->prevCar(); });
    gameplay::roundButton(stage, "Next", at({1, 0.5f}, {-30, -22}, {100, 100}), play::iconSprite(art::Icon::ArrowRight),
                          [shop] { shop->nextCar(); });
    engine::Image& badge = gameplay::plate(stage, "LockBadge", at({0.5f, 0}, {0, 24}, {230, 64}),
                                           Color::hex(0xE0403A, 0.92f));
    gameplay::picture(badge.gameObject(), "Padlock", at({0, 0.5f}, {14, 0}, {44, 44}), play::iconSprite(art::Icon::Lock));
    gameplay::label(badge.gameObject(), "Caption", at({0, 0.5f}, {64, 0}, {150, 50}), 30, "LOCKED");
    // The script gets the whole badge, not the padlock picture, so showing or hiding it takes the
    // caption along.
    controller.lockImg = badge.gameObject();
    badge.gameObject().setActive(false);
    gameplay::label(stage, "DragHint", at({0.5f, 1}, {0, -18}, {400, 30}), 20, "Drag to turn the car",
                    Color(1, 1, 1, 0.6f));

    // The car's panel.
    engine::Image& panelImg =
        gameplay::plate(canvas, "CarPanel", at({1, 0}, {-kPanelMargin, 124}, {kPanelWidth, 580}), look::card);
    GameObject& panel = panelImg.gameObject();
    // Without this link the stage would keep the fixed share it was built with. The showroom's
    // camera must already carry a StageViewport, as the result of get is used unchecked.
    room.camera.get<StageViewport>()->panel = *panel.get<engine::RectTransform>();
    auto& info = panel.add<ShopCarInfo>();
    info.name = gameplay::label(panel, "CarName", at({0.5f, 0}, {0, 20}, {420, 56}), 44, "", look::ink);
    info.tagline = gameplay::label(panel, "Tagline", at({0.5f, 0}, {0, 78}, {410, 52}), 19, "", Color(1, 1, 1, 0.75f));
    info.tagline->lineSpacing = 0.95f;
    info.bars = {statBar(panel, "SPEED", 144, look::gold), statBar(panel, "ACCELERATION", 214, look::orange),
                 statBar(panel, "HANDLING", 284, Color::hex(0x3FD0FF))};
    // (n - 3) * 30 puts car 1 at -60 and car 3 on the centre line, so the row is centred for five
    // cars; another count needs another middle number.
    for (int n = 1; n <= cars::kPlayerCarCount; ++n)
        info.dots.push_back(gameplay::picture(stage, "Dot " + std::to_string(n),
                                              at({0.5f, 1}, {(float(n) - 3) * 30, -62}, {16, 16}), play::roundFaceSprite(),
                                              Color(1, 1, 1, 0.3f)));
    gameplay::label(panel, "PriceCaption", at({0.5f, 0}, {0, 368}, {400, 26}), 20, "PRICE", Color(1, 1, 1, 0.7f));
    controller.costTxt = gameplay::label(panel, "Price", at({0.5f, 0}, {0, 394}, {400, 60}), 48, "", look::gold);

    GameObject& select = pillButton(panel, "Select", "SELECT", at({0.5f, 1}, {0, -26}, {380, 88}),
                                    [shop] { shop->toWeatherSelection(); }, look::go, nullptr, 36);
    controller.selectBtn = select;
    focusFirst(select);  // every visit starts at vehicle 1, which is owned
    // Buy has the same rectangle as Select, so just one of them may be active at a time. Select is
    // the one showing at first.
    GameObject& buy = pillButton(panel, "Buy", "BUY", at({0.5f, 1}, {0, -26}, {380, 88}), [shop] { shop->buyVehicle(); },
                                 look::orange, play::iconSprite(art::Icon::Coin), 36);
    buy.setActive(false);
    controller.unlockBtn = buy;

    // The notices; closing either brings the cars back.
    NoticePanel notEnough = noticePanel(canvas, "NotEnoughPanel", "NOT ENOUGH COINS", "", [shop] {
        // A handler passed to noticePanel replaces its default hiding, so closing has to be done
        // here.
        shop->closeNotices();
        shop->toggleCompletePanel(false);
    });
    pressedByBackKey(notEnough.close);
    controller.notEnoughPanel = notEnough.root;
    controller.notEnoughTxt = notEnough.message;
    NoticePanel complete = noticePanel(canvas, "CompletionPanel", "CAR UNLOCKED", "",
                                       [shop] { shop->toggleCompletePanel(false); });
    complete.title.color = look::go;
    pressedByBackKey(complete.close);
    controller.completionPanel = complete.root;
    controller.completeTxt = complete.message;

    // Built last, after the notices, so that it lies over everything else on the canvas. The root
    // goes to the controller, which can show it when a load begins.
    LoadingOverlay loading = loadingOverlay(canvas);
    loading.root.add<RadialLoadingBar>().loadingBar = loading.ring.gameObject().transform();
    controller.loading = loading.root;
}

}  // namespace content::menus
