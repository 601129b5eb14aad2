#include "content/props/arena_dressing.hpp"

#include <vector>

#include "content/harbour/harbour.hpp"
#include "content/props/prop_pieces.hpp"
#include "content/sandbox/sandbox.hpp"
#include "engine/core/scene.hpp"

namespace content::props {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec3;

bool& dressingFlag() {
    static bool on = true;
    return on;
}

void dressArena(GameObject& root, const art::StadiumObjects& built, bool night) {
    GameObject& props = root.scene().create("Props", {.parent = root});
    const float hw = sandbox::kPitchHalfWidth, hl = sandbox::kPitchHalfLength;
    // Poles on the side ramps either side of the halfway line, where a car
    // running along the wall passes.
    for (float x : {-1.0f, 1.0f})
        for (float z : {-1.0f, 1.0f}) risingPole(props, {x * (hw - 1.3f), 0.3f, z * 8});
    // A siren on each goal's crossbar.
    for (float end : {-1.0f, 1.0f}) siren(props, {0, sandbox::kGoalHeight + 0.35f, end * (hl + 0.2f)});
    // Lamps along the top of both side walls, blinking in two groups.
    for (float x : {-1.0f, 1.0f}) {
        std::vector<Vec3> lamps;
        for (float z = -25; z <= 25; z += 10) lamps.push_back({x * (hw + 0.3f), sandbox::kCeiling + 0.3f, z});
        blinkingLamps(props, lamps, night ? Color::hex(0xFF3CF0) : Color::hex(0xFFD21E),
                      night ? Color::hex(0x3CF0FF) : Color::hex(0xFF6A1E), 0.5f);
    }
    // A ball pulsing above each goal, and the blimp circling the ground.
    for (float end : {-1.0f, 1.0f})
        pulsingBall(props, {0, sandbox::kCeiling + 3, end * (hl + 3)}, 1.4f, end < 0 ? Color::hex(0x2A6BE0) : Color::hex(0xE8742A));
    GameObject& centre = root.scene().create("Blimp centre", {.parent = props, .position = {0, 42, 0}});
    circlingBlimp(props, centre, {0, 42, 75}, 0.4f);
    (void)built;
}

}  // namespace

void setDressing(bool on) { dressingFlag() = on; }
bool dressing() { return dressingFlag(); }

art::StadiumObjects buildDressedStadium(GameObject& root, art::StadiumOptions options, std::string_view arenaName) {
    if (!dressing()) return art::buildStadium(root.scene(), options);
    const bool harbour = arenaName == kHarbourArena;
    // The harbour town takes the stands' place round the pitch.
    if (harbour) options.stands = false;
    const art::StadiumObjects built = art::buildStadium(root.scene(), options);
    dressArena(root, built, options.time == art::TimeOfDay::Night);
    if (harbour) harbour::buildHarbour(root);
    return built;
}

void addGoalArrows(GameObject& penaltyGoals, const engine::Transform& goal) {
    if (dressing()) goalArrows(penaltyGoals, goal);
}

}  // namespace content::props
