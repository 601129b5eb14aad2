/*
 * Runs the cross-promotion code against a local HTTP server with real sockets and checks what it
 * fetches, shows and opens. PromoServer answers the status, image and text requests and keeps
 * counts; cpManager fills its records from those replies, and LoadCp panels take the picture and
 * link from a record or fetch their own. Because replies arrive in real time while the game moves
 * only when frames are stepped, the tests wait through waitReal, which does both. The manager is
 * reached through a static instance, so the fixture clears it after each test. The last tests
 * cover the ad buttons and the filter for openable addresses.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <mutex>
#include <thread>

#include "engine/core/application.hpp"
#include "engine/core/debug.hpp"
#include "engine/core/time.hpp"
#include "engine/render/texture.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/raw_image.hpp"
#include "engine/ui/ui_builder.hpp"
#include "game/monetization/cp_manager.hpp"
#include "game/monetization/cross_promotion.hpp"
#include "game/monetization/disable_ad_ui.hpp"
#include "game/monetization/load_cp.hpp"
#include "support/loopback_server.hpp"
#include "support/test_game.hpp"

namespace {

// Draws an 8 by 4 picture, saves it to a temporary file and reads the bytes back, so the server
// sends a real PNG that the game has to decode. The width of 8 is what the manager test looks for
// in the finished texture.
std::string pngBytes() {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 8, 4, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 200, 40, 40, 255));
    test::TempDir dir;
    const std::string path = dir.file("p.png");
    IMG_SavePNG(s, path.c_str());
    SDL_FreeSurface(s);
    std::ifstream f(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), {}};
}

// A promotion server that counts requests per path and, per chain (status,
// image, text), how many are in flight at once.
class PromoServer {
public:
    PromoServer() : png_(pngBytes()) {
        // Chain and kind are captured by value because the returned handler runs long after this
        // call has ended. The server object itself is captured by pointer, so it has to stay in
        // place while requests can arrive.
        auto handler = [this](int chain, const std::string& kind) {
            return [this, chain, kind](const httplib::Request& req, httplib::Response& res) {
                // The value returned by the increment is kept and passed on as the peak candidate.
                // Reading the counter a second time could miss a peak, since another request may
                // have finished in between.
                const int now = ++inFlight_[chain];
                const int all = ++inFlightAll_;
                bump(maxInFlight_[chain], now);
                bump(maxInFlightAll_, all);
                {
                    std::lock_guard lock(mutex_);
                    ++hits_[req.path];
                }
                // Holding every request open for a while makes overlap visible. With instant
                // answers two chains could run side by side and still never be counted together.
                std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
                if (kind == "image") res.set_content(png_, "image/png");
                else if (kind == "errorpage") {
                    res.status = 404;
                    res.set_content("<html><body>Not Found</body></html>", "text/html");
                } else res.set_content(kind + req.matches[1].str(), "text/plain");
                // The counters drop before the handler returns, and the reply is sent after that.
                // A client that waits for one reply before sending its next request therefore
                // never appears as two in flight.
                --inFlight_[chain];
                --inFlightAll_;
            };
        };
        server_.routes().Get(R"(/status/(\d+))", handler(0, "show-"));
        server_.routes().Get(R"(/image/(\d+))", handler(1, "image"));
        server_.routes().Get(R"(/text/(\d+))", handler(2, "https://example.org/app"));
        // The error page counts under chain 2 because a record uses it in place of the text
        // address.
        server_.routes().Get(R"(/broken/(\d+))", handler(2, "errorpage"));
        server_.start();
    }

    cpManager::Links record(int i, const std::string& textPath = "/text/") const {
        cpManager::Links l;
        l.name = "promo " + std::to_string(i);
        l.statusUrl = server_.url("/status/" + std::to_string(i));
        l.ImageUrl = server_.url("/image/" + std::to_string(i));
        l.TextUrl = server_.url(textPath + std::to_string(i));
        return l;
    }
    // A path that was never requested yields 0, since the map lookup creates the entry. The lock
    // is needed because handlers write the map from the server's threads.
    int hits(const std::string& path) {
        std::lock_guard lock(mutex_);
        return hits_[path];
    }
    int totalHits() {
        std::lock_guard lock(mutex_);
        int n = 0;
        for (auto& [k, v] : hits_) n += v;
        return n;
    }
    int maxInFlight(int chain) const { return maxInFlight_[chain]; }
    int maxInFlightAll() const { return maxInFlightAll_; }
    int delayMs = 40;

private:
    // Raises max to v without a lock. When the exchange fails, m is reloaded with the current
    // value and compared again: with max at 1 and v at 2, if another thread stores 3 first, m
    // becomes 3 and the loop ends, leaving 3.
    static void bump(std::atomic<int>& max, int v) {
        int m = max.load();
        while (v > m && !max.compare_exchange_weak(m, v)) {}
    }
    test::LoopbackServer server_;
    std::string png_;
    std::mutex mutex_;
    std::map<std::string, int> hits_;
    std::atomic<int> inFlight_[3]{}, maxInFlight_[3]{};
    std::atomic<int> inFlightAll_{0}, maxInFlightAll_{0};
};

// Replies come over a real socket: step frames while real time passes.
bool waitReal(test::Game& game, const std::function<bool()>& pred, std::chrono::milliseconds limit = std::chrono::seconds(10)) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!pred()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        game.frame(0.005f);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

struct Panel {
    LoadCp* script;
    engine::RawImage* image;
    engine::Button* button;
    engine::GameObject* badge;
};

class CrossPromotionTest : public ::testing::Test {
protected:
    void TearDown() override { cpManager::instance = nullptr; }

    // The records are assigned after add returns and before any frame is stepped, so the caller
    // can still place a panel before the manager gets its first frame.
    cpManager& makeManager(engine::Scene& scene, std::vector<cpManager::Links> links) {
        auto& m = scene.create("cpManager").add<cpManager>();
        m._links = std::move(links);
        return m;
    }
    // The id is the index of the record in the manager's list. The script is handed only the raw
    // image; the button sits on the same object and the badge below it, so it has to reach both
    // from there.
    Panel makePanel(engine::Scene& scene, int id) {
        auto& canvas = engine::ui::createCanvas(scene, "Canvas");
        auto& img = engine::ui::createRect(canvas, "Promo");
        auto& raw = img.add<engine::RawImage>();
        auto& button = img.add<engine::Button>();
        // The button starts locked and the badge hidden, so a test that finds them on knows the
        // panel did it.
        button.interactable = false;
        auto& badge = engine::ui::createRect(img, "Badge");
        badge.setActive(false);
        auto& panel = scene.create("Panel").add<LoadCp>();
        panel.CpID = id;
        panel.YourRawImage = raw;
        button.onClick.addListener([&panel] { panel.OpenLink(); });
        return {&panel, &raw, &button, &badge};
    }
    bool waitFor(const std::function<bool()>& pred) { return waitReal(game, pred); }

    // Members are destroyed in reverse order, so the game and its requests go first while the
    // server still stands.
    PromoServer server;
    test::Game game;
};

TEST_F(CrossPromotionTest, ManagerChainsRunOneRequestAtATimeAndOverlapEachOther) {
    auto& m = makeManager(game.scene(), {server.record(0), server.record(1), server.record(2)});
    // Only the last record is awaited: each chain goes through the list in order, so once record 2
    // is complete the earlier ones are too.
    ASSERT_TRUE(waitFor([&] { return m._links[2].Link && m._links[2].shouldShow && m._links[2].CpTexture; }));
    for (int chain = 0; chain < 3; ++chain) EXPECT_EQ(server.maxInFlight(chain), 1) << "chain " << chain;
    // At least two is asked for rather than three, because whether all three overlap at one moment
    // depends on thread timing.
    EXPECT_GE(server.maxInFlightAll(), 2) << "the three chains run side by side";
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(*m._links[i].shouldShow, "show-" + std::to_string(i));
        EXPECT_EQ(*m._links[i].Link, "https://example.org/app" + std::to_string(i));
        EXPECT_EQ(m._links[i].CpTexture->width(), 8);
    }
    EXPECT_TRUE(game.logged("show-1"));
    EXPECT_TRUE(game.logged("https://example.org/app2"));
}

TEST_F(CrossPromotionTest, PanelAfterTheManagerFilledItsRecordShowsAtOnceAndSendsNothing) {
    auto& m = makeManager(game.scene(), {server.record(0)});
    ASSERT_TRUE(waitFor([&] { return m._links[0].Link && m._links[0].CpTexture && m._links[0].shouldShow; }));
    const int before = server.totalHits();
    Panel p = makePanel(game.scene(), 0);
    game.frame();
    EXPECT_TRUE(p.image->enabled);
    EXPECT_EQ(p.image->texture, m._links[0].CpTexture);
    EXPECT_TRUE(p.button->interactable);
    EXPECT_TRUE(p.badge->activeSelf());
    EXPECT_EQ(p.script->link, "https://example.org/app0");
    // The result is ignored on purpose. The wait ends early if an extra request arrives and
    // otherwise lasts 200 ms; the count on the next line decides.
    waitReal(game, [&] { return server.totalHits() > before; }, std::chrono::milliseconds(200));
    EXPECT_EQ(server.totalHits(), before);

    p.button->onClick.invoke();
    EXPECT_TRUE(game.logged("link is https://example.org/app0"));
    EXPECT_EQ(engine::Application::openedURLs(), std::vector<std::string>{"https://example.org/app0"});
}

TEST_F(CrossPromotionTest, PanelBeforeTheRecordIsFilledFetchesItsOwnPictureAndLinkOnce) {
    // Manager and panel are both made before the first frame, so the panel finds its record still
    // empty and must fetch for itself.
    makeManager(game.scene(), {server.record(0)});
    Panel p = makePanel(game.scene(), 0);
    game.frame();
    EXPECT_FALSE(p.image->enabled) << "hidden until a picture is there";
    EXPECT_FALSE(p.badge->activeSelf());
    ASSERT_TRUE(waitFor([&] { return p.image->enabled; }));
    EXPECT_TRUE(p.button->interactable);
    EXPECT_TRUE(p.badge->activeSelf());
    ASSERT_TRUE(waitFor([&] { return server.hits("/text/0") == 2 && server.hits("/status/0") == 1; }));
    // Further frames give a repeated request the chance to show up before the counts are compared.
    game.advance(0.3f);
    EXPECT_EQ(server.hits("/image/0"), 2) << "the manager's and the panel's own";
    EXPECT_EQ(server.hits("/text/0"), 2);
    EXPECT_EQ(server.hits("/status/0"), 1) << "a panel never asks for the status";
}

TEST_F(CrossPromotionTest, AnErrorPageBecomesTheLinkButIsNotOpened) {
    auto& m = makeManager(game.scene(), {server.record(0, "/broken/")});
    // A 404 is still a completed reply, so its body lands in Link like any other text. has_value
    // checks that a reply came, not that it is usable.
    ASSERT_TRUE(waitFor([&] { return m._links[0].Link.has_value() && m._links[0].CpTexture; }));
    EXPECT_EQ(*m._links[0].Link, "<html><body>Not Found</body></html>");
    Panel p = makePanel(game.scene(), 0);
    game.frame();
    p.button->onClick.invoke();
    EXPECT_TRUE(game.logged("link is <html><body>Not Found</body></html>"));
    EXPECT_TRUE(engine::Application::openedURLs().empty());
}

TEST_F(CrossPromotionTest, AFailedRequestLeavesTheFieldUnsetAndThePanelHidden) {
    cpManager::Links dead;
    // Nothing listens on this port, so the requests fail to connect and bring no body, unlike the
    // error page. The second record is healthy, which shows that a failure does not stop the
    // chains.
    const std::string base = "http://127.0.0.1:" + std::to_string(test::closedPort());
    dead.statusUrl = base + "/s";
    dead.ImageUrl = base + "/i";
    dead.TextUrl = base + "/t";
    auto& m = makeManager(game.scene(), {dead, server.record(1)});
    Panel p = makePanel(game.scene(), 0);
    ASSERT_TRUE(waitFor([&] { return m._links[1].Link && m._links[1].CpTexture && m._links[1].shouldShow; }));
    game.advance(0.2f);
    EXPECT_FALSE(m._links[0].Link);
    EXPECT_FALSE(m._links[0].shouldShow);
    EXPECT_FALSE(m._links[0].CpTexture);
    EXPECT_FALSE(p.image->enabled);
    EXPECT_FALSE(p.button->interactable);
    p.script->OpenLink();  // a tap before any link: logged, nothing opened
    EXPECT_TRUE(game.logged("link is "));
    EXPECT_TRUE(engine::Application::openedURLs().empty());
}

TEST(CrossPromotionScenes, ReturningToTheManagersSceneMakesNoSecondManagerAndNoRequests) {
    PromoServer server;
    std::vector<cpManager::Links> links{server.record(0)};
    // Every load of MainMenu creates another manager object with the same records, which is what
    // sets up the duplicate.
    auto build = [&](engine::Scene& s) { s.create("cpManager").add<cpManager>()._links = links; };
    test::Game menu({.buildList = {{"MainMenu", build}, {"Other", [](engine::Scene&) {}}}});
    menu.loadScene("MainMenu");
    cpManager* first = cpManager::instance.get();
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(waitReal(menu, [&] { return first->_links[0].Link && first->_links[0].CpTexture &&
                                            first->_links[0].shouldShow; }));
    const int before = server.totalHits();
    engine::SceneManager::loadScene("Other");
    menu.frame();
    engine::SceneManager::loadScene("MainMenu");
    menu.frame();
    // Long enough for a new manager's first requests to reach the server.
    waitReal(menu, [&] { return server.totalHits() > before; }, std::chrono::milliseconds(400));
    EXPECT_EQ(cpManager::instance.get(), first);
    EXPECT_EQ(engine::findObjectsOfType<cpManager>().size(), 1u);
    EXPECT_EQ(server.totalHits(), before);
}

TEST(CrossPromotionButtons, CallCrossPromoAdAlwaysShowsTheFirstAndDisableAdUiWaitsForGameTime) {
    test::Game game;
    auto& promo = game.scene().create("promo").add<CrossPromotion>();
    std::vector<engine::GameObject*> ads;
    for (int i = 0; i < 3; ++i) {
        ads.push_back(&game.scene().create("ad" + std::to_string(i), {.active = false}));
        promo.AdsArray.push_back(*ads.back());
    }
    for (int n = 0; n < 3; ++n) {
        promo.CallCrossPromoAd();
        // Only the first ad is switched off between calls. Had a call moved on to the second or
        // third ad, that one would still be active at the checks below.
        ads[0]->setActive(false);
    }
    promo.CallCrossPromoAd();
    EXPECT_TRUE(ads[0]->activeSelf());
    EXPECT_FALSE(ads[1]->activeSelf());
    EXPECT_FALSE(ads[2]->activeSelf());

    auto& ui = game.scene().create("adUi", {.active = false});
    // The component is added while the object is inactive, so its wait begins with setActive
    // below, when time is already stopped.
    ui.add<DisableAdUi>();
    game.frame();
    engine::Time::setTimeScale(0);
    ui.setActive(true);
    game.advance(3.0f);
    EXPECT_TRUE(ui.activeSelf()) << "paused: game time stands still";
    engine::Time::setTimeScale(1);
    // The 0.9 and 0.1 second steps bracket a wait of one second of game time. The three paused
    // seconds before them count for nothing.
    game.advance(0.9f);
    EXPECT_TRUE(ui.activeSelf());
    game.advance(0.1f);
    EXPECT_FALSE(ui.activeSelf());
    ui.setActive(true);  // each showing starts the wait again
    game.advance(0.5f);
    EXPECT_TRUE(ui.activeSelf());
    game.advance(0.5f);
    EXPECT_FALSE(ui.activeSelf());
}

TEST(PromotionLinks, OnlyPlainWebAddressesAreOpenable) {
    struct Case {
        std::optional<std::string> link;
        std::optional<std::string> want;
    };
    // Surrounding white space is trimmed, but a space or control character inside the address
    // rejects it, as does any scheme other than http or https. The last case is 20 + 3000 = 3020
    // characters and is refused for its length.
    const Case cases[] = {
        {"https://example.org/x", "https://example.org/x"},
        {"http://example.org/x\n", "http://example.org/x"},
        {"  https://example.org/x  ", "https://example.org/x"},
        {std::nullopt, std::nullopt},
        {"", std::nullopt},
        {"<html><body>Not Found</body></html>", std::nullopt},
        {"javascript:alert(1)", std::nullopt},
        {"file:///etc/passwd", std::nullopt},
        {"https://example.org/a b", std::nullopt},
        {"https://example.org/\x01", std::nullopt},
        {"https://example.org/" + std::string(3000, 'a'), std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(LoadCp::openableAddress(c.link), c.want) << c.link.value_or("(unset)");
}

}  // namespace
