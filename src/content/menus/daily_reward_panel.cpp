/*
 * Draws the daily reward pictures in code and builds the reward panel, its claim popup and the
 * button that opens it. The reward list feeds the keeper script, while the panel script receives
 * references to the day tiles, timer, claim button and popup that it updates. Button presses go
 * back to the panel script through captured handles. Pictures are made once and shared from then
 * on, so the lists can be asked for again without redrawing. The panel has to be built before its
 * opening button, which needs the panel script.
 */
#include "content/menus/daily_reward_panel.hpp"

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "content/art/raster.hpp"
#include "content/cars/player_cars.hpp"
#include "content/menus/menu_art.hpp"
#include "content/menus/menu_kit.hpp"
#include "content/play/play_sprites.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"

namespace content::menus {

namespace ui = engine::ui;
using art::Raster;
using art::Shape;
using engine::Color;
using engine::GameObject;
using engine::ImageData;
using engine::Vec2;

namespace {

// Has to agree with the eight entries of dailyRewardList and with the grid of four columns and two
// rows that dailyRewardPanel sizes.
constexpr int kDays = 8;
constexpr Vec2 kTile{210, 178};
constexpr float kGap = 18;

// A car seen from the side, `scale` times the 192 x 128 design, its nose to the right.
void drawPrizeCar(Raster& r, Vec2 at, float s, Color paint) {
    // Maps a design point to the raster. With at = {4, 2} and s = 0.62 the body corner (12, 58)
    // lands on about (11.4, 38). Radii do not pass through here, so they are multiplied by s
    // separately.
    auto p = [&](float x, float y) { return at + Vec2(x, y) * s; };
    const Color dark = Color::lerp(paint, Color::black(), 0.45f);
    // Later shapes cover earlier ones, so the order matters: the body starts at y = 58 and hides
    // the cabin's lower edge at 62, and the wheels go last to overlap the body.
    r.fill(Shape::roundedRect(p(18, 104), p(176, 112), 4 * s), Color(0, 0, 0, 0.35f));  // ground shadow
    r.fill(Shape::polygon({p(52, 62), p(74, 34), p(124, 34), p(150, 62)}), dark);           // cabin
    r.fill(Shape::polygon({p(62, 60), p(79, 40), p(97, 40), p(97, 60)}), Color::hex(0xBFE6FF));
    r.fill(Shape::polygon({p(103, 60), p(103, 40), p(121, 40), p(139, 60)}), Color::hex(0xBFE6FF));
    r.fill(Shape::roundedRect(p(12, 58), p(182, 96), 16 * s), paint);                      // body
    r.fill(Shape::roundedRect(p(20, 64), p(174, 70), 3 * s), Color::lerp(paint, Color::white(), 0.45f));
    r.fill(Shape::roundedRect(p(170, 68), p(182, 78), 3 * s), Color::hex(0xFFF2B0));        // head lamp
    r.fill(Shape::roundedRect(p(12, 68), p(22, 78), 3 * s), Color::hex(0xE53935));         // tail lamp
    for (float x : {52.0f, 144.0f}) {
        r.fill(Shape::circle(p(x, 96), 20 * s), Color::hex(0x15171C));
        r.fill(Shape::circle(p(x, 96), 9 * s), Color::hex(0xB8C0CC));
    }
}

ImageData carPrizeImage(const std::vector<int>& vehicles) {
    Raster r(192, 128);
    if (vehicles.size() == 1) {
        drawPrizeCar(r, {0, 0}, 1, content::cars::playerCarModel(vehicles[0]).paint);
    } else {  // a small fleet, back to front
        const float s = 0.62f;
        // Cars go two to a row, each row shifted 6 right and 44 down. Four cars start at (4, 2),
        // (72, 2), (10, 46) and (78, 46), the last reaching about x = 191 of 192. A third row
        // would run past the bottom edge, so four is the limit. Neighbours overlap, the later one
        // in front.
        for (std::size_t i = 0; i < vehicles.size(); ++i) {
            const float col = float(i % 2), row = float(i / 2);
            drawPrizeCar(r, {4 + col * 68 + row * 6, 2 + row * 44}, s, content::cars::playerCarModel(vehicles[i]).paint);
        }
    }
    return r.image();
}

// The prizes' car pictures: one list of cars, one picture per process.
std::shared_ptr<const engine::Sprite> carPrizeSprite(const std::vector<int>& vehicles, const char* name) {
    static std::map<std::vector<int>, std::shared_ptr<const engine::Sprite>> made;
    // A new key gets an empty pointer, which the next line fills on the first request. The key is
    // the list in its given order, so the name counts just for the first call with that list. The
    // drawing callback owns a copy of the list because callers pass temporaries.
    auto& s = made[vehicles];
    if (!s) s = drawnSprite(192, 128, [vehicles] { return carPrizeImage(vehicles); }, name);
    return s;
}

std::shared_ptr<const engine::Sprite> rewardTickSprite() {
    static const auto sprite = drawnSprite(128, 128, [] {
        Raster r(128, 128);
        r.fill(Shape::circle({64, 64}, 56), Color::hex(0x2FB04A));
        r.fill(Shape::ring({64, 64}, 54, 6), Color::hex(0xFFFFFF, 0.9f));
        r.fill(Shape::polyline({{36, 66}, {56, 86}, {94, 44}}, 14), Color::white());
        return r.image();
    }, "tick");
    return sprite;
}

std::shared_ptr<const engine::Sprite> rewardCloseSprite() {
    static const auto sprite = drawnSprite(96, 96, [] {
        Raster r(96, 96);
        r.fill(Shape::segment({28, 28}, {68, 68}, 12) | Shape::segment({68, 28}, {28, 68}, 12), Color::white());
        return r.image();
    }, "cross");
    return sprite;
}

std::shared_ptr<const engine::Sprite> rewardGiftSprite() {
    static const auto sprite = drawnSprite(128, 128, [] {
        Raster r(128, 128);
        const Color red = Color::hex(0xE0403A), gold = Color::hex(0xFFC93E);
        r.fill(Shape::roundedRect({22, 58}, {106, 114}, 8), red);
        // The lid overlaps the box by 4 units so no gap shows, then the ribbon, centred on x = 64,
        // crosses both.
        r.fill(Shape::roundedRect({14, 40}, {114, 62}, 6), Color::lerp(red, Color::white(), 0.2f));
        r.fill(Shape::rect({56, 40}, {72, 114}), gold);
        r.fill(Shape::ring({48, 30}, 13, 7) | Shape::ring({80, 30}, 13, 7), gold);
        return r.image();
    }, "gift");
    return sprite;
}

engine::Image& prizePicture(GameObject& parent, const std::string& name, const ui::RectSpec& layout,
                       std::shared_ptr<const engine::Sprite> sprite, Color color = Color::white()) {
    engine::Image& img = gameplay::picture(parent, name, layout, std::move(sprite), color);
    // Fits differently shaped sprites into one box without stretching. A 192 x 128 car in the 150
    // x 88 tile box is limited by height and comes out 132 x 88.
    img.preserveAspect = true;
    return img;
}

dailyreward::DailyRewardsPanel::DayCard rewardDayTile(GameObject& grid, int day) {
    // Days count from 1, cells from 0. Day 6 gives column 1, row 1, so its tile starts at x = 228,
    // y = 196.
    const int col = (day - 1) % 4, row = (day - 1) / 4;
    GameObject& root = ui::createRect(grid, "Day " + std::to_string(day),
                                      at({0, 0}, {col * (kTile.x + kGap), row * (kTile.y + kGap)}, kTile));
    // The gold frame of the next day sits behind the face and shows round it.
    engine::Image& glow = gameplay::plate(root, "Highlight", {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .size = {14, 14}},
                                          look::gold);
    gameplay::plate(root, "Face", fill(), Color::hex(0x1B2A55, 0.97f));
    // With stretched anchors the size is added to the parent's: -12 makes the band 198 wide, 6 in
    // from each side, just as the highlight's 14 above makes it stick out by 7 all round.
    engine::Image& band = gameplay::plate(root, "Band", {.anchorMin = {0, 0}, .anchorMax = {1, 0}, .pivot = {0.5f, 0},
                                                         .position = {0, 6}, .size = {-12, 38}},
                                          Color::hex(0x2178E0));
    // The fixed word is right-aligned in the left half and the day text left-aligned in the right
    // half, so they meet in the middle whatever the number's width.
    gameplay::label(band.gameObject(), "DayWord", {.anchorMin = {0, 0}, .anchorMax = {0.5f, 1}, .size = {0, 0}}, 24,
                    "DAY", look::ink, engine::TextAnchor::MiddleRight);
    engine::Text& label = gameplay::label(band.gameObject(), "Label",
                                          {.anchorMin = {0.5f, 0}, .anchorMax = {1, 1}, .size = {0, 0}}, 26, "",
                                          look::gold, engine::TextAnchor::MiddleLeft);
    engine::Image& pic = prizePicture(root, "Picture", at({0.5f, 0}, {0, 48}, {150, 88}), nullptr);
    engine::Text& amount = gameplay::label(root, "Amount", at({0.5f, 1}, {0, -6}, {kTile.x - 12, 40}), 28, "",
                                           look::ink);
    amount.outlineWidth = 2;
    // Added last so that it dims the face, band, picture and amount together. The tick is its
    // child and appears with it.
    engine::Image& done = gameplay::plate(root, "Claimed", fill(), Color(0.02f, 0.04f, 0.1f, 0.62f));
    prizePicture(done.gameObject(), "Tick", at({0.5f, 0.5f}, {0, 4}, {86, 86}), rewardTickSprite());
    return {.root = root, .label = label, .picture = pic, .amount = amount, .highlight = glow.gameObject(),
            .claimed = done.gameObject()};
}

}  // namespace

// Order is day order: the first entry belongs to day 1. Car prizes carry an amount of 0 because
// their name says what is won. The last picture shows cars 2 to 5, leaving out car 1, which the
// player already owns.
std::vector<dailyreward::Reward> dailyRewardList() {
    const auto coins = play::iconSprite(art::Icon::Coin);
    return {
        {"Coins", 100, coins},
        {"Coins", 200, coins},
        {content::cars::playerCarName(3), 0, carPrizeSprite({3}, "prize car 3")},
        {"Coins", 400, coins},
        {"Coins", 500, coins},
        {content::cars::playerCarName(4), 0, carPrizeSprite({4}, "prize car 4")},
        {"Coins", 1000, coins},
        {"All Cars", 0, carPrizeSprite({2, 3, 4, 5}, "prize all cars")},
    };
}

std::vector<std::shared_ptr<const engine::Sprite>> dailyRewardPictures() {
    std::vector<std::shared_ptr<const engine::Sprite>> out{rewardTickSprite(), rewardCloseSprite(), rewardGiftSprite()};
    // Compares pointers, not images. The five coin entries share one sprite, so it is added once,
    // and with the two single cars and the fleet the result holds seven sprites.
    for (const dailyreward::Reward& r : dailyRewardList())
        if (r.sprite && std::find(out.begin(), out.end(), r.sprite) == out.end()) out.push_back(r.sprite);
    return out;
}

DailyRewardParts dailyRewardPanel(GameObject& canvas, engine::Text& cash, GameObject& obj) {
    // The scripts live on an object of their own outside the canvas, so hiding the panel's root
    // does not deactivate them.
    GameObject& holder = canvas.scene().create("DailyRewards");
    auto& keeper = holder.add<dailyreward::DailyRewards>();
    keeper.rewards = dailyRewardList();
    auto& handler = holder.add<DailyRewardScript>();
    handler.cash = cash;
    // Starts switched off, and nothing in this function turns it on.
    handler.setEnabled(false);
    auto& panel = holder.add<DailyRewardMenuPanel>();
    panel.DRS = handler;
    panel.obj = obj;
    panel.textTimeDuePattern = " {0} ";
    // D2 pads a number to two digits, so 5, 7 and 9 become 05:07:09.
    panel.textTimeFormat = "{0:D2}:{1:D2}:{2:D2}";
    panel.textTimeReady = "每日奖励!";
    panel.textRewardAmount = " {0} {1}!";
    panel.textRewardUnit = " {0}!";
    panel.textDay = " {0}";

    GameObject& root = gameplay::backdrop(canvas, "DailyRewardPanel");
    root.get<engine::Image>()->color = look::dim;
    // This is the dimmed backdrop and not the canvas passed in, so showing or hiding it leaves the
    // rest of the menu alone.
    panel.canvas = root;
    // A little below the middle, clear of the coin balance top right.
    GameObject& card = gameplay::card(root, "Card", {960, 600}, "DAILY REWARD", look::gold);
    card.get<engine::RectTransform>()->anchoredPosition = {0, 24};
    engine::Ref<DailyRewardMenuPanel> self = panel;
    // The back key closes the popup first, then the panel.
    gameplay::roundButton(card, "Close", at({1, 0}, {-14, 14}, {76, 76}), rewardCloseSprite(), [self] { self->close(); },
                          Color::hex(0xE0403A, 0.95f))
        .get<engine::Button>()
        ->pressedByBackKey = true;

    // Gives 894 x 374. In the 960 x 600 card that leaves 33 on either side, and the grid ends at y
    // = 470, above the bottom controls that begin at 496. Larger tiles or gaps soon use up that
    // room.
    const Vec2 gridSize{4 * kTile.x + 3 * kGap, 2 * kTile.y + kGap};
    GameObject& grid = ui::createRect(card, "Days", at({0.5f, 0}, {0, 96}, gridSize));
    // Tiles are appended in day order, so days[i] lines up with rewards[i] in the keeper.
    for (int day = 1; day <= kDays; ++day) panel.days.push_back(rewardDayTile(grid, day));

    // The timer chip spans -340 to 0 from the card's middle and the claim button 40 to 340, which
    // centres the pair with a gap of 40.
    engine::Image& chip = gameplay::plate(card, "TimeDue", at({0.5f, 1}, {-170, -28}, {340, 76}), Color(0, 0, 0, 0.5f));
    panel.textTimeDue = gameplay::label(chip.gameObject(), "Text", fill(), 36, "", look::gold);
    GameObject& claim = pillButton(card, "Claim", "CLAIM", at({0.5f, 1}, {190, -28}, {300, 76}),
                                   [self] { self->claim(); }, look::go, play::iconSprite(art::Icon::Star), 34);
    panel.buttonClaim = *claim.get<engine::Button>();

    // The popup after a claim sits beside the panel, not in it: the menu
    // puts the panel away once nothing is due, which a claim brings about.
    GameObject& popup = gameplay::backdrop(canvas, "RewardPopup");
    popup.get<engine::Image>()->color = look::dim;
    GameObject& pcard = gameplay::card(popup, "Card", {560, 420}, "YOU GOT", look::gold);
    // Starts without a sprite, as does the text below without words, since the prize is known only
    // at the claim.
    panel.imageReward = prizePicture(pcard, "Picture", at({0.5f, 0.5f}, {0, -30}, {220, 150}), nullptr);
    panel.textReward = gameplay::label(pcard, "Text", at({0.5f, 0.5f}, {0, 76}, {520, 56}), 40, "", look::gold);
    pillButton(pcard, "OK", "OK", at({0.5f, 1}, {0, -28}, {220, 74}), [self] { self->closeReward(); }, look::blue)
        .get<engine::Button>()
        ->pressedByBackKey = true;
    panel.panelReward = popup;
    return {holder, keeper, handler, panel, root};
}

GameObject& dailyRewardButton(GameObject& parent, const ui::RectSpec& layout, DailyRewardMenuPanel& panel) {
    // The callback keeps a handle of its own, since it runs long after the reference parameter has
    // gone out of scope.
    engine::Ref<DailyRewardMenuPanel> target = panel;
    return gameplay::roundButton(parent, "DailyRewardButton", layout, rewardGiftSprite(), [target] { target->open(); },
                                 Color::hex(0x8A4BE0, 0.95f));
}

}  // namespace content::menus
