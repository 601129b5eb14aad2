/*
 * Builds the advert demo screen: camera, advert and cross-promotion objects, a grid of buttons
 * made from the controller's action table, and two promotion panels to its right. Each button
 * holds a reference to the object it acts on, so a click goes straight to the controller or to
 * that panel's LoadCp. Panel ids start at 0, like positions in _links, while captions and URL
 * folders count from 1.
 */
#include "content/build_list.hpp"
#include "content/demo/ads_demo_controller.hpp"
#include "content/ui/ui_kit.hpp"
#include "engine/render/camera.hpp"
#include "engine/ui/raw_image.hpp"
#include "game/monetization/ad_calls.hpp"
#include "game/monetization/cp_manager.hpp"
#include "game/monetization/load_cp.hpp"

namespace content {
namespace {

using engine::ui::RectSpec;

// Anchors and pivot share the top-left corner, so x and y place the rectangle's own top-left
// corner and y grows downwards.
RectSpec at(float x, float y, float w, float h) { return {{0, 0}, {0, 0}, {0, 0}, {x, y}, {w, h}}; }

void promoPanel(engine::GameObject& canvas, engine::Scene& scene, int id, float y) {
    auto& frame = ui::panel(canvas, "Promo frame " + std::to_string(id), at(900, y, 320, 200));
    auto& imageObj = engine::ui::createStretched(frame.gameObject(), "Promo " + std::to_string(id), 8, 8, 8, 8);
    auto& raw = imageObj.add<engine::RawImage>();
    auto& button = imageObj.add<engine::Button>();
    // Starts unclickable, and with its badge hidden, because the panel is built before any
    // promotion has been loaded into it.
    button.interactable = false;
    // Pinned to the image's top-right corner, 4 units in from both edges.
    auto badge = ui::label(imageObj, "Badge", "AD", {{1, 0}, {1, 0}, {1, 0}, {-4, 4}, {40, 24}}, 16,
                           engine::TextAnchor::MiddleCenter, ui::colors::accent);
    badge.object.setActive(false);
    auto& panel = scene.create("LoadCp " + std::to_string(id)).add<LoadCp>();
    panel.CpID = id;
    panel.YourRawImage = raw;
    // The listener outlives this function, so it captures a Ref by value and not the local
    // reference.
    engine::Ref<LoadCp> ref = panel;
    button.onClick.addListener([ref] { ref->OpenLink(); });
    ui::label(frame.gameObject(), "Waiting", "promotion " + std::to_string(id + 1), at(0, 0, 320, 200), 18);
}

}  // namespace

void buildAdsDemo(engine::Scene& scene, const ContentOptions& options) {
    auto& cam = scene.create("Main Camera").add<engine::Camera>();
    cam.clearFlags = engine::CameraClear::SolidColor;
    cam.backgroundColor = engine::Color::hex(0x1B2838);

    auto& ads = scene.create("AdCalls").add<AdCalls>();
    ads.TestAds = true;

    auto& promo = scene.create("cpManager").add<cpManager>();
    for (int i = 0; i < 2; ++i) {
        // For i = 0 the folder is promoBaseUrl + "/1", giving "/1/link.txt", "/1/status.txt" and
        // "/1/image.png" under the base.
        const std::string base = options.promoBaseUrl + "/" + std::to_string(i + 1);
        promo._links.push_back({"promo " + std::to_string(i + 1), base + "/link.txt", base + "/status.txt",
                                base + "/image.png", std::nullopt, std::nullopt, nullptr});
    }

    auto& canvas = engine::ui::createCanvas(scene, "Canvas");
    ui::label(canvas, "Title", "Adverts, analytics and cross-promotion", at(40, 24, 800, 50), 34,
              engine::TextAnchor::MiddleLeft, ui::colors::accent);
    auto& controller = scene.create("AdsDemo").add<AdsDemoController>();
    controller.autoplay = options.autoplay;
    auto msg = ui::label(canvas, "Message", "Starting the advert networks…", at(40, 620, 820, 40), 24,
                         engine::TextAnchor::MiddleLeft);
    controller.message = msg.text;

    engine::Ref<AdsDemoController> ref = controller;
    const auto& actions = AdsDemoController::actions();
    for (std::size_t i = 0; i < actions.size(); ++i) {
        // Three columns, filled row by row; i / 3 is integer division. Index 4 is column 1, row 1,
        // so x = 320 and y = 200. The third column ends at 860, which keeps the grid clear of the
        // panels at 900.
        const float x = 40 + float(i % 3) * 280, y = 100 + float(i / 3) * 100;
        // Copied so that the click handler owns what it calls and doesn't depend on the loop.
        auto run = actions[i].run;
        ui::button(canvas, actions[i].caption, actions[i].caption, at(x, y, 260, 80), [ref, run] { run(*ref); },
                   i + 1 == actions.size() ? ui::colors::buttonAlt : ui::colors::button);
    }
    promoPanel(canvas, scene, 0, 100);
    promoPanel(canvas, scene, 1, 330);
}

}  // namespace content
