// Frames per second of the sandbox match view (stadium, six cars, ball, HUD
// and on-screen controls) at 1280x720 on the GL renderer, at each quality
// level 0-5, and each level's peak memory. Beside each level, in a child of
// its own, gl_fill's "texture and a shadow-map compare" frame (clear, one
// full-screen textured and shadowed layer, present): the floor ratio is the
// level's median frame time over that floor's, so it holds across machines.
// Goals: quality 2 floor ratio <= 2.0; quality 0 >= 1.5x the fps of quality 2;
// each level faster than the next one up; quality 2 peak memory <= 150 MB.
//
//   SDL_VIDEODRIVER=offscreen LP_NUM_THREADS=2 ./render_frame [--frames N] [--quality Q]... [--png DIR] [--simple | --match [--rounds N]]
//
// --here runs only the first level, in this process rather than a child, so
// a heap profiler (heaptrack) sees it.
//
// --simple renders a small synthetic scene of plain parts instead (a striped
// pitch, walls, goals, six car-like groups, a ball, stands, about 150 draws),
// which isolates the renderer from the art.
//
// --match renders the game's match, "GamePlay" at quick level 5 (2 v 2) with
// the autopilot, from a few seconds after the kick-off, and beside each
// level the sandbox view again in the same run: the ratios compare across
// machines where the absolute figures do not. Goal: the match's peak memory
// <= 150 MB at quality 2. --arena N plays it in arena N (1-3; 3 is Sunset
// Bowl, whose harbour town and fortress carry the props and opponents).
// --rounds N measures the levels N times in turn and gives the medians.
#include <GL/gl.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <new>
#include <string>
#include <vector>

#include "content/play/sandbox_play.hpp"
#include "engine/core/application.hpp"
#include "engine/core/debug.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/services.hpp"
#include "engine/render/atmosphere.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/image_file.hpp"
#include "engine/render/light.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/renderer.hpp"
#include "packages/vehicle/car_controller.hpp"
#include "gl_fill_layer.hpp"
#include "windowed_game.hpp"

using namespace engine;

namespace {

CreateOptions at(const Vec3& p, ParentRef parent = {}, const Vec3& rotation = {0, 0, 0}) {
    CreateOptions o;
    o.parent = parent;
    o.position = p;
    o.rotation = rotation;
    return o;
}

struct Shared {
    std::shared_ptr<const Mesh> box = std::make_shared<const Mesh>(Mesh::box({1, 1, 1}));
    std::shared_ptr<const Mesh> wheel = std::make_shared<const Mesh>(Mesh::cylinder(0.35f, 0.3f, 16));
    std::shared_ptr<const Mesh> ball = std::make_shared<const Mesh>(Mesh::sphere(0.9f, 24, 16));
    std::shared_ptr<const Mesh> pole = std::make_shared<const Mesh>(Mesh::cylinder(0.12f, 1, 12));
};

GameObject& part(Scene& s, const Shared& sh, const std::shared_ptr<Material>& m, const Vec3& pos, const Vec3& size,
                 ParentRef parent = {}) {
    auto& g = s.create("part", at(pos, parent));
    g.transform().setLocalScale(size);
    g.add<MeshRenderer>(sh.box, m);
    return g;
}

std::vector<Transform*> buildScene(Scene& s) {
    Shared sh;
    auto& atm = s.create("Atmosphere").add<Atmosphere>();
    atm.cloudCover = 0.5f;
    auto& sun = s.create("Sun", at({0, 30, 0}, {}, {48, -35, 0})).add<Light>(LightType::Directional);
    sun.intensity = 1.0f;

    // Pitch: 12 stripes, 60 x 40 m.
    const auto light = Material::lit(Color::hex(0x4FA34A)), dark = Material::lit(Color::hex(0x3F8F3C));
    const auto stripe = std::make_shared<const Mesh>(Mesh::plane(40, 5, 4, 1));
    for (int i = 0; i < 12; ++i) s.create("stripe", at({0, 0, -27.5f + 5.0f * float(i)})).add<MeshRenderer>(stripe, i % 2 ? dark : light);
    auto& lines = s.create("lines", at({0, 0.01f, 0}));
    Mesh lm;
    lm.append(Mesh::plane(0.2f, 60), Mat4(1.0f)).append(Mesh::plane(40, 0.2f));
    lines.add<MeshRenderer>(std::move(lm), Material::lit(Color::white()));

    // Walls.
    const auto wall = Material::lit(Color::hex(0x9AA4B0));
    part(s, sh, wall, {20.5f, 1, 0}, {1, 2, 62});
    part(s, sh, wall, {-20.5f, 1, 0}, {1, 2, 62});
    part(s, sh, wall, {0, 1, 30.5f}, {40, 2, 1});
    part(s, sh, wall, {0, 1, -30.5f}, {40, 2, 1});

    // Goals: posts, bar and nets.
    const auto post = Material::lit(Color::white());
    auto net = Material::translucent(Color(1, 1, 1, 0.35f));
    net->doubleSided = true;
    for (float z : {29.0f, -29.0f}) {
        const float back = z > 0 ? 1.5f : -1.5f;
        part(s, sh, post, {-3.5f, 1.2f, z}, {0.2f, 2.4f, 0.2f});
        part(s, sh, post, {3.5f, 1.2f, z}, {0.2f, 2.4f, 0.2f});
        part(s, sh, post, {0, 2.4f, z}, {7.2f, 0.2f, 0.2f});
        part(s, sh, net, {0, 1.2f, z + back}, {7, 2.4f, 0.05f});
        part(s, sh, net, {-3.5f, 1.2f, z + back * 0.5f}, {0.05f, 2.4f, 1.5f});
        part(s, sh, net, {3.5f, 1.2f, z + back * 0.5f}, {0.05f, 2.4f, 1.5f});
        part(s, sh, net, {0, 2.4f, z + back * 0.5f}, {7, 0.05f, 1.5f});
    }

    // Cars: body, cabin, four wheels, two lamps.
    std::vector<Transform*> movers;
    const Color teams[2] = {Color::hex(0x2E6FD8), Color::hex(0xE0542E)};
    const auto glass = Material::lit(Color::hex(0x222833));
    const auto tyre = Material::lit(Color::hex(0x1C1C1C));
    const auto lamp = Material::glowing(Color::hex(0xFFF2B0));
    for (int c = 0; c < 6; ++c) {
        const auto paint = Material::lit(teams[c % 2]);
        auto& car = s.create("car", at({-12.0f + 4.8f * float(c), 0, c % 2 ? 8.0f : -8.0f}, {}, {0, c % 2 ? 180.0f : 0.0f, 0}));
        part(s, sh, paint, {0, 0.6f, 0}, {1.8f, 0.6f, 3.8f}, car);
        part(s, sh, glass, {0, 1.15f, -0.2f}, {1.5f, 0.5f, 1.8f}, car);
        for (float x : {-0.95f, 0.95f})
            for (float zz : {-1.25f, 1.25f}) {
                auto& w = s.create("wheel", at({x, 0.35f, zz}, car, {0, 0, 90}));
                w.add<MeshRenderer>(sh.wheel, tyre);
            }
        part(s, sh, lamp, {-0.6f, 0.65f, 1.91f}, {0.4f, 0.15f, 0.05f}, car);
        part(s, sh, lamp, {0.6f, 0.65f, 1.91f}, {0.4f, 0.15f, 0.05f}, car);
        movers.push_back(&car.transform());
    }
    auto& ball = s.create("ball", at({0, 0.9f, 0}));
    ball.add<MeshRenderer>(sh.ball, Material::lit(Color::hex(0xF4F4F4)));
    movers.push_back(&ball.transform());

    // Stands: stepped rows of seat blocks along the long sides and the ends.
    const Color seats[3] = {Color::hex(0x8C2F39), Color::hex(0x2F4F8C), Color::hex(0x6B6B6B)};
    for (int side = 0; side < 2; ++side)
        for (int row = 0; row < 5; ++row)
            for (int sec = 0; sec < 8; ++sec) {
                const float x = (side ? 1.0f : -1.0f) * (23.0f + 1.6f * float(row));
                part(s, sh, Material::lit(seats[(sec + row) % 3]), {x, 0.8f + 0.9f * float(row), -26.25f + 7.5f * float(sec)},
                     {1.5f, 0.8f + 1.8f * float(row), 7.2f});
            }
    for (int end = 0; end < 2; ++end)
        for (int row = 0; row < 5; ++row)
            for (int sec = 0; sec < 4; ++sec) {
                const float z = (end ? 1.0f : -1.0f) * (33.0f + 1.6f * float(row));
                part(s, sh, Material::lit(seats[(sec + row + 1) % 3]), {-15.0f + 10.0f * float(sec), 0.8f + 0.9f * float(row), z},
                     {9.6f, 0.8f + 1.8f * float(row), 1.5f});
            }
    // Floodlights.
    const auto steel = Material::lit(Color::hex(0x7A7F86));
    for (float x : {-30.0f, 30.0f})
        for (float z : {-38.0f, 38.0f}) {
            auto& p = s.create("pole", at({x, 12, z}));
            p.transform().setLocalScale({1, 24, 1});
            p.add<MeshRenderer>(sh.pole, steel);
            part(s, sh, lamp, {x, 24, z}, {3, 1.5f, 0.4f});
        }

    auto& cam = s.create("Main Camera", at({0, 6, -22}));
    cam.setTag("MainCamera");
    cam.transform().lookAt(Vec3(0, 1, 5));
    cam.add<Camera>().farClip = 500;
    return movers;
}

double cpuSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) * 1e-6;
}

enum class View { Simple, Sandbox, Match, Menu };

// The scene a Menu view shows.
std::string menuScene;
int matchArena = 1;  // --arena: the match view's arena, counted from 1

struct Run {
    int quality;
    bool shadowsOff;  // the medium device profile runs level 2 with shadows switched off
};

// What a child measured, handed to the parent through a shared page.
struct Figures {
    bool ok = false;
    double fps = 0, meanMs = 0, medianMs = 0, bestMs = 0, cpuMs = 0;
    int draws = 0, shadowDraws = 0;
    long long triangles = 0;
    int carCount = 0;       // the match's cars in play
    double carMetres = 0;   // how far they went in the timed frames, all together
    long startedKb = 0;     // resident memory once the view is up, before the timed frames
    long peakKb = 0;
    char gl[200] = {};
};

// Plays the match on from the objective box: the box dismissed as the
// player's START would, then the kick-off countdown and a few seconds of
// play, so the timed frames show the cars moving.
// Each frame is finished as a window's swap would: the offscreen driver's
// does not, and unfinished frames pile up in the driver's memory.
bool startMatch(Application& app) {
    app.loadSceneNow("GamePlay");
    app.step(1.0f / 60);
    glFinish();
    if (!bench::WindowedGame::hideObjectiveBox()) {
        std::fprintf(stderr, "render_frame: no objective box in GamePlay\n");
        return false;
    }
    for (int i = 0; i < 140; ++i) {  // 7 s: countdown and kick-off
        app.step(0.05f);
        glFinish();
    }
    return true;
}

// The match's cars: the player's and the computer's, those in play.
std::vector<Transform*> matchCars() {
    std::vector<Transform*> out;
    for (vehicle::CarController* c : findObjectsOfType<vehicle::CarController>()) out.push_back(&c->transform());
    return out;
}

// This process's resident memory now, from /proc.
long rssKb() {
    long pages = 0, resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// One level in this process, from a fresh start: the window, the scene, 20
// warm-up frames (targets, shadow map and shaders made), then the timed frames.
void runLevel(const Run& run, int frames, const std::string& pngDir, View view, Figures& out) {
    const std::string dataDir = (std::filesystem::temp_directory_path() / "cf-render-bench").string();
    std::filesystem::create_directories(dataDir);
    AppOptions options;
    options.dataDir = dataDir;
    options.logToStderr = false;
    options.logFile = false;
    options.headless = false;
    options.seed = 1;
    // Quick level 5 (2 v 2), the computer at the player's wheel.
    options.buildList = content::buildList(bench::benchMatch(2, 5, true, 1, matchArena));
    Application app(options);
    Renderer& renderer = app.subsystem<Renderer>();
    WindowOptions wo;
    wo.width = 1280;
    wo.height = 720;
    wo.hidden = true;
    wo.vsync = false;
    if (!renderer.openWindow(wo)) {
        for (const LogLine& l : Debug::captured()) std::fprintf(stderr, "%s\n", l.text.c_str());
        std::fprintf(stderr, "render_frame: no GL window\n");
        return;
    }
    std::snprintf(out.gl, sizeof out.gl, "%s", renderer.window()->glDescription().c_str());
    // The level is set before the scene is made, as the game sets it at start-up.
    QualitySettings::setQualityLevel(run.quality);
    if (run.shadowsOff) QualitySettings::setShadows(ShadowQuality::Disable);
    std::vector<Transform*> movers;
    if (view == View::Simple) {
        movers = buildScene(app.activeScene());
    } else if (view == View::Sandbox) {
        // The sandbox dressed for play (stadium, cars, HUD and on-screen
        // controls), computer drivers on every car so the view moves.
        content::play::PlayOptions play;
        play.autopilot = true;
        content::play::buildSandboxPlay(app.activeScene(), play);
    } else if (view == View::Menu) {
        app.loadSceneNow(menuScene);
    } else if (!startMatch(app)) {
        return;
    }
    std::vector<Vec3> home;
    for (Transform* t : movers) home.push_back(t->position());

    float clock = 0;
    auto step = [&] {
        // Cars and ball move every frame, as in a match: their poses and shadows are redone.
        clock += 1.0f / 60;
        for (std::size_t i = 0; i < movers.size(); ++i) {
            const float a = clock * 0.7f + float(i);
            movers[i]->setPosition(home[i] + Vec3(std::sin(a) * 3, 0, std::cos(a) * 3));
            movers[i]->setEulerAngles({0, a * 57.3f, 0});
        }
        if (Window* w = renderer.window()) w->pumpEvents();
        app.step(1.0f / 60);
        // The offscreen driver's swap does not make GL finish the frame; a window's would.
        glFinish();
    };
    for (int i = 0; i < 20; ++i) step();  // targets, shadow map and shaders made before timing
    out.startedKb = rssKb();
    const std::vector<Transform*> cars = view == View::Match ? matchCars() : std::vector<Transform*>{};
    std::vector<Vec3> last;
    for (Transform* t : cars) last.push_back(t->position());
    double metres = 0;
    std::vector<double> each(std::size_t(frames), 0.0);
    const double c0 = cpuSeconds();
    const auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < frames; ++i) {
        const auto f0 = std::chrono::steady_clock::now();
        step();
        each[std::size_t(i)] = std::chrono::duration<double>(std::chrono::steady_clock::now() - f0).count();
        for (std::size_t c = 0; c < cars.size(); ++c) {
            metres += glm::length(cars[c]->position() - last[c]);
            last[c] = cars[c]->position();
        }
    }
    const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    const double cpu = cpuSeconds() - c0;
    std::sort(each.begin(), each.end());
    const RenderStats& st = renderer.stats();
    out.fps = frames / s;
    out.meanMs = s * 1000 / frames;
    out.medianMs = each[each.size() / 2] * 1000;
    out.bestMs = each.front() * 1000;
    out.cpuMs = cpu * 1000 / frames;
    out.draws = st.drawCalls;
    out.shadowDraws = st.shadowDrawCalls;
    out.triangles = st.triangles;
    out.carCount = int(cars.size());
    out.carMetres = metres;
    if (!pngDir.empty())
        renderer.saveScreenshot(pngDir + "/render_frame_" + (view == View::Match ? "match_" : view == View::Menu ? menuScene + "_" : "") + "q" +
                                std::to_string(run.quality) + (run.shadowsOff ? "_noshadow" : "") + ".png");
    out.ok = true;
}

// Runs one level of one view in a child of its own, so each peak memory
// figure is that level's alone (a higher level's multisampled targets would
// hide a lower one's).
bool measure(const Run& run, int frames, const std::string& pngDir, View view, Figures& out) {
    auto* shared = static_cast<Figures*>(mmap(nullptr, sizeof(Figures), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0));
    if (shared == MAP_FAILED) {
        std::perror("render_frame: mmap");
        return false;
    }
    new (shared) Figures();
    std::fflush(stdout);
    const pid_t child = fork();
    if (child < 0) {
        std::perror("render_frame: fork");
        munmap(shared, sizeof(Figures));
        return false;
    }
    if (child == 0) {
        runLevel(run, frames, pngDir, view, *shared);
        std::fflush(stdout);
        _exit(shared->ok ? 0 : 1);
    }
    int status = 0;
    rusage usage{};
    const bool exited = wait4(child, &status, 0, &usage) >= 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    out = *shared;
    out.peakKb = usage.ru_maxrss;
    munmap(shared, sizeof(Figures));
    if (!exited || !out.ok) std::fprintf(stderr, "render_frame: quality %d failed\n", run.quality);
    return exited && out.ok;
}

// The floor frame's median milliseconds, in a child with a GL context of its own.
double floorMs(int frames) {
    auto* shared = static_cast<double*>(mmap(nullptr, sizeof(double), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0));
    if (shared == MAP_FAILED) return 0;
    *shared = 0;
    std::fflush(stdout);
    const pid_t child = fork();
    if (child == 0) {
        if (SDL_Window* w = bench::fill::openFillWindow()) *shared = bench::fill::layerFrameMs(w, bench::fill::shadowedLayer(), frames);
        _exit(*shared > 0 ? 0 : 1);
    }
    int status = 0;
    if (child > 0) waitpid(child, &status, 0);
    const double ms = *shared;
    munmap(shared, sizeof(double));
    if (ms <= 0) std::fprintf(stderr, "render_frame: no floor frame measured\n");
    return ms;
}

// One level's line of the table, and its floor ratio.
struct LevelResult {
    Run run;
    double fps = 0, medianMs = 0, floorMs = 0;
    double ratioOfRounds = -1;  // over several rounds: the median of each round's ratio
    double ratio() const { return ratioOfRounds >= 0 ? ratioOfRounds : floorMs > 0 ? medianMs / floorMs : 0; }
};

double medianOf(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v.size() % 2 ? v[v.size() / 2] : 0.5 * (v[v.size() / 2 - 1] + v[v.size() / 2]);
}

// One level over the rounds: the median of each figure and of the ratio.
LevelResult overRounds(const std::vector<LevelResult>& rounds) {
    LevelResult out{rounds.front().run};
    std::vector<double> fps, ms, floor, ratio;
    for (const LevelResult& r : rounds) {
        fps.push_back(r.fps);
        ms.push_back(r.medianMs);
        floor.push_back(r.floorMs);
        ratio.push_back(r.ratio());
    }
    out.fps = medianOf(fps);
    out.medianMs = medianOf(ms);
    out.floorMs = medianOf(floor);
    if (rounds.size() > 1) out.ratioOfRounds = medianOf(ratio);
    return out;
}

void printLevel(const LevelResult& r, long peakKb) {
    std::printf("quality %d%s: %.1f fps\n", r.run.quality, r.run.shadowsOff ? " (shadows off)" : "", r.fps);
    if (r.ratioOfRounds >= 0)
        std::printf("  floor ratio %.2f (the median of the rounds'; %.2f ms median against the floor's %.2f ms)\n", r.ratio(),
                    r.medianMs, r.floorMs);
    else
        std::printf("  floor ratio %.2f (%.2f ms median against the floor's %.2f ms)\n", r.ratio(), r.medianMs, r.floorMs);
    std::printf("  peak memory %.1f MB\n", double(peakKb) / 1024.0);
}

// The goals over the levels measured (those of the default set all are).
void printGoals(const std::vector<LevelResult>& levels, double q2PeakMb) {
    const LevelResult* q0 = nullptr;
    const LevelResult* q2 = nullptr;
    for (const LevelResult& r : levels) {
        if (r.run.shadowsOff) continue;
        if (r.run.quality == 0) q0 = &r;
        if (r.run.quality == 2) q2 = &r;
    }
    if (q2)
        std::printf("goal: quality 2 floor ratio <= 2.0: %.2f, %s\n", q2->ratio(), q2->ratio() <= 2.0 ? "met" : "NOT met");
    if (q0 && q2)
        std::printf("goal: quality 0 >= 1.5 x quality 2's fps: %.2f x, %s\n", q0->fps / q2->fps,
                    q0->fps >= 1.5 * q2->fps ? "met" : "NOT met");
    for (std::size_t i = 0; i + 1 < levels.size(); ++i) {
        const LevelResult& a = levels[i];
        const LevelResult& b = levels[i + 1];
        if (a.run.shadowsOff || b.run.shadowsOff || b.run.quality != a.run.quality + 1) continue;
        std::printf("margin: quality %d is %.2f x the fps of quality %d, %s\n", a.run.quality, a.fps / b.fps, b.run.quality,
                    a.fps > b.fps ? "faster" : "NOT faster");
    }
    if (q2PeakMb >= 0)
        std::printf("goal: quality 2 peak memory <= 150 MB: %.1f MB, %s\n", q2PeakMb, q2PeakMb <= 150 ? "met" : "NOT met");
}

void printFigures(const Figures& f, const char* indent) {
    std::printf("%sframe time %.2f ms mean, %.2f median, %.2f best; CPU %.2f ms a frame over all threads\n", indent,
                f.meanMs, f.medianMs, f.bestMs, f.cpuMs);
    std::printf("%s%d draws, %d shadow draws, %lld triangles\n", indent, f.draws, f.shadowDraws, f.triangles);
    if (f.carCount) std::printf("%s%d cars drove %.1f m together in the timed frames\n", indent, f.carCount, f.carMetres);
    std::printf("%speak RSS %.1f MB\n", indent, double(f.peakKb) / 1024.0);
}

std::string levelName(const Run& run) {
    return "quality " + std::to_string(run.quality) + (run.shadowsOff ? ", shadows off" : "");
}

// The sandbox view alone (or the simple scene), each level beside its floor.
int sandboxRuns(const std::vector<Run>& runs, int frames, const std::string& pngDir, View view) {
    long largest = 0;
    double q2Mb = -1;
    std::vector<LevelResult> levels;
    for (std::size_t i = 0; i < runs.size(); ++i) {
        Figures f;
        const double floor = floorMs(frames);
        if (!measure(runs[i], frames, pngDir, view, f)) return 1;
        if (i == 0)
            std::printf("render_frame: %s, 1280x720, %s, LP_NUM_THREADS=%s\n",
                        view == View::Simple ? "simple scene" : "sandbox match view", f.gl, std::getenv("LP_NUM_THREADS"));
        levels.push_back({runs[i], f.fps, f.medianMs, floor});
        printLevel(levels.back(), f.peakKb);
        printFigures(f, "  ");
        largest = std::max(largest, f.peakKb);
        if (runs[i].quality == 2 && !runs[i].shadowsOff) q2Mb = double(f.peakKb) / 1024.0;
    }
    std::printf("peak RSS, largest level: %.1f MB\n", double(largest) / 1024.0);
    printGoals(levels, q2Mb);
    return 0;
}

// The match view, each level beside the sandbox view measured in the same
// run, so the ratios hold across machines. Goal: peak RSS <= 150 MB at quality 2.
// With several rounds the levels are measured in turn, each round each level
// beside a floor frame of its own, and every figure is the median over the
// rounds: on a shared machine one round's figures may be off by a fifth.
int matchRuns(const std::vector<Run>& runs, int frames, const std::string& pngDir, int rounds) {
    long largestMatch = 0, largestSandbox = 0;
    std::vector<std::vector<LevelResult>> matchRounds(runs.size()), sandboxRounds(runs.size());
    std::vector<Figures> match(runs.size()), sandbox(runs.size());
    std::vector<long> matchPeak(runs.size(), 0), sandboxPeak(runs.size(), 0);
    for (int round = 0; round < rounds; ++round) {
        for (std::size_t i = 0; i < runs.size(); ++i) {
            Figures m, s;
            const double floor = floorMs(frames);
            if (!measure(runs[i], frames, round + 1 == rounds ? pngDir : "", View::Match, m) ||
                !measure(runs[i], frames, "", View::Sandbox, s))
                return 1;
            if (round == 0 && i == 0)
                std::printf("render_frame: GamePlay match view (quick level 5, 2 v 2, autopilot, arena %d) beside the sandbox "
                            "match view, 1280x720, %s, LP_NUM_THREADS=%s\n",
                            matchArena, m.gl, std::getenv("LP_NUM_THREADS"));
            matchRounds[i].push_back({runs[i], m.fps, m.medianMs, floor});
            sandboxRounds[i].push_back({runs[i], s.fps, s.medianMs, floor});
            // The round that writes the pictures peaks higher by their encoding: with
            // rounds to spare, the peak is that of the others.
            if (rounds == 1 || pngDir.empty() || round + 1 < rounds) {
                matchPeak[i] = std::max(matchPeak[i], m.peakKb);
                sandboxPeak[i] = std::max(sandboxPeak[i], s.peakKb);
            }
            match[i] = m;
            sandbox[i] = s;
            if (rounds > 1)
                std::printf("round %d, %s: match %.1f fps, floor ratio %.2f; sandbox %.1f fps, floor ratio %.2f (floor %.2f ms)\n",
                            round + 1, levelName(runs[i]).c_str(), m.fps, matchRounds[i].back().ratio(), s.fps,
                            sandboxRounds[i].back().ratio(), floor);
        }
    }
    double goalRss = -1, goalRatio = 0, sandboxQ2Mb = -1;
    std::vector<LevelResult> matchLevels, sandboxLevels;
    for (std::size_t i = 0; i < runs.size(); ++i) {
        Figures& m = match[i];
        Figures& s = sandbox[i];
        m.peakKb = matchPeak[i];
        s.peakKb = sandboxPeak[i];
        matchLevels.push_back(overRounds(matchRounds[i]));
        sandboxLevels.push_back(overRounds(sandboxRounds[i]));
        printLevel(matchLevels.back(), m.peakKb);
        std::printf("  sandbox: %.1f fps, floor ratio %.2f (match/sandbox fps %.2f)\n", sandboxLevels.back().fps,
                    sandboxLevels.back().ratio(), matchLevels.back().fps / sandboxLevels.back().fps);
        std::printf("  match%s:\n", rounds > 1 ? ", last round" : "");
        printFigures(m, "    ");
        std::printf("  sandbox%s:\n", rounds > 1 ? ", last round" : "");
        printFigures(s, "    ");
        const double ratio = double(m.peakKb) / double(s.peakKb);
        std::printf("  peak RSS: match %.1f MB, sandbox %.1f MB (match/sandbox %.2f); resident once up: match %.1f MB, sandbox %.1f MB\n",
                    double(m.peakKb) / 1024.0, double(s.peakKb) / 1024.0, ratio, double(m.startedKb) / 1024.0,
                    double(s.startedKb) / 1024.0);
        largestMatch = std::max(largestMatch, m.peakKb);
        largestSandbox = std::max(largestSandbox, s.peakKb);
        if (runs[i].quality == 2 && !runs[i].shadowsOff) {
            sandboxQ2Mb = double(s.peakKb) / 1024.0;
            goalRss = double(m.peakKb) / 1024.0;
            goalRatio = ratio;
        }
    }
    std::printf("peak RSS, largest level: match %.1f MB, sandbox %.1f MB\n", double(largestMatch) / 1024.0,
                double(largestSandbox) / 1024.0);
    if (goalRss >= 0) std::printf("match peak RSS at quality 2: %.1f MB (%.2f x the sandbox's)\n", goalRss, goalRatio);
    std::printf("match view%s:\n", rounds > 1 ? (", medians of " + std::to_string(rounds) + " rounds").c_str() : "");
    printGoals(matchLevels, goalRss);
    std::printf("sandbox view%s:\n", rounds > 1 ? (", medians of " + std::to_string(rounds) + " rounds").c_str() : "");
    printGoals(sandboxLevels, sandboxQ2Mb);
    return 0;
}

// Each menu scene beside the match view of the same run, all at quality 2.
int menuRuns(int frames, const std::string& pngDir) {
    const Run q2{2, false};
    Figures match;
    if (!measure(q2, frames, "", View::Match, match)) return 1;
    std::printf("render_frame: menu scenes beside the GamePlay match view, quality 2, 1280x720, %s, LP_NUM_THREADS=%s\n",
                match.gl, std::getenv("LP_NUM_THREADS"));
    std::printf("match view: %.1f fps, peak RSS %.1f MB\n", match.fps, double(match.peakKb) / 1024.0);
    double slowest = 1e9, largest = 0;
    for (const char* scene : {"MainMenu", "ModeSelection", "ArenaSelection", "LevelSelection", "CharacterSelection",
                              "WeatherSelection", "VehicleSelection"}) {
        menuScene = scene;
        Figures f;
        if (!measure(q2, frames, pngDir, View::Menu, f)) return 1;
        const double mb = double(f.peakKb) / 1024.0;
        std::printf("%s: %.1f fps (%.2f x the match view), peak RSS %.1f MB; %.2f ms median, %d draws\n", scene, f.fps,
                    f.fps / match.fps, mb, f.medianMs, f.draws);
        slowest = std::min(slowest, f.fps / match.fps);
        largest = std::max(largest, mb);
    }
    std::printf("goal: every menu >= 2x the match view's fps: slowest %.2f x, %s\n", slowest, slowest >= 2 ? "met" : "NOT met");
    std::printf("goal: every menu <= 150 MB: largest %.1f MB, %s\n", largest, largest <= 150 ? "met" : "NOT met");
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    bench::useOffscreenDrivers();  // the match view has sounds; none are needed here
    int frames = 300;
    std::string pngDir;
    std::vector<Run> runs;
    View view = View::Sandbox;
    bool here = false;
    int rounds = 1;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--frames") && i + 1 < argc) frames = std::max(1, std::atoi(argv[++i]));
        else if (!std::strcmp(argv[i], "--png") && i + 1 < argc) pngDir = argv[++i];
        else if (!std::strcmp(argv[i], "--quality") && i + 1 < argc) runs.push_back({std::atoi(argv[++i]), false});
        else if (!std::strcmp(argv[i], "--simple")) view = View::Simple;
        else if (!std::strcmp(argv[i], "--match")) view = View::Match;
        else if (!std::strcmp(argv[i], "--menus")) view = View::Menu;
        else if (!std::strcmp(argv[i], "--here")) here = true;
        else if (!std::strcmp(argv[i], "--rounds") && i + 1 < argc) rounds = std::clamp(std::atoi(argv[++i]), 1, 20);
        else if (!std::strcmp(argv[i], "--arena") && i + 1 < argc) matchArena = std::clamp(std::atoi(argv[++i]), 1, 3);
        else {
            std::fprintf(stderr, "usage: render_frame [--frames N] [--quality Q]... [--png DIR] [--simple | --match [--arena N] [--rounds N] | --menus] [--here]\n");
            return 2;
        }
    }
    if (runs.empty()) runs = {{0, false}, {1, false}, {2, false}, {3, false}, {4, false}, {5, false}};
    if (here) {
        Figures f;
        runLevel(runs.front(), frames, pngDir, view, f);
        if (!f.ok) return 1;
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        f.peakKb = usage.ru_maxrss;
        std::printf("%s, %s, in this process: %.1f fps\n",
                    view == View::Match ? "match" : view == View::Simple ? "simple scene" : "sandbox",
                    levelName(runs.front()).c_str(), f.fps);
        printFigures(f, "  ");
        return 0;
    }
    if (view == View::Menu) return menuRuns(frames, pngDir);
    return view == View::Match ? matchRuns(runs, frames, pngDir, rounds) : sandboxRuns(runs, frames, pngDir, view);
}
