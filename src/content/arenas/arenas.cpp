#include "content/arenas/arenas.hpp"

#include <array>
#include <stdexcept>
#include <string>

#include "content/arenas/build_on_first_enable.hpp"
#include "content/art/goal_model.hpp"
#include "content/art/stadium.hpp"
#include "content/play/team_colors.hpp"
#include "content/props/arena_dressing.hpp"
#include "content/sandbox/sandbox.hpp"
#include "engine/render/atmosphere.hpp"

namespace content::arenas {
namespace {

using engine::Color;

struct ArenaLook {
    const char* name;
    art::StadiumOptions stadium;
    // Touches on top of the stadium's time of day (its sky), if any.
    void (*finish)(const art::StadiumObjects&) = nullptr;
};

// A deeper, redder sunset than the stadium's evening: violet overhead,
// glowing orange low down, pink clouds.
void sunsetSky(const art::StadiumObjects& built) {
    if (!built.sky) return;
    auto* sky = built.sky->get<engine::Atmosphere>();
    sky->skyTop = Color::hex(0x46387E);
    sky->skyHorizon = Color::hex(0xFF9350);
    sky->cloudColor = Color::hex(0xFFB49C);
    sky->cloudCover = 0.5f;
    sky->fogColor = Color::hex(0xE8956A);
}

art::StadiumOptions stadiumAt(art::TimeOfDay time, Color home, Color away) {
    art::StadiumOptions o;
    o.pitchLength = 2 * sandbox::kPitchHalfLength;
    o.pitchWidth = 2 * sandbox::kPitchHalfWidth;
    o.time = time;
    o.homeColor = home;  // the fans behind the -z goal, the player's own
    o.awayColor = away;
    return o;
}

std::array<ArenaLook, 3> looks() {
    // The sandbox's own look: blue sky, fans in the two sides' colours.
    ArenaLook day{"Day Stadium", stadiumAt(art::TimeOfDay::Day, play::kBlue, play::kOrange)};

    // Floodlit under a dark sky; cooler concrete, a fuller house, other adverts first.
    ArenaLook night{"Night Stadium", stadiumAt(art::TimeOfDay::Night, Color::hex(0xE0342C), Color::hex(0x2A6BE0))};
    night.stadium.standColor = Color::hex(0xD2DAEA);
    night.stadium.crowdDensity = 0.95f;
    night.stadium.firstAdvert = 3;
    night.stadium.seed = 11;
    night.stadium.turf.light = Color::hex(0x4FB04C);
    night.stadium.turf.dark = Color::hex(0x3C9140);

    // A low warm sun over sandstone stands, dry summer grass and a clay track
    // round the pitch; violet and gold fans.
    ArenaLook dusk{"Sunset Bowl", stadiumAt(art::TimeOfDay::Evening, Color::hex(0x8E3FD6), Color::hex(0xF5B800))};
    dusk.stadium.standColor = Color::hex(0xFFCB98);
    dusk.stadium.firstAdvert = 5;
    dusk.stadium.seed = 23;
    dusk.stadium.turf = {.light = Color::hex(0x7FB843),
                         .dark = Color::hex(0x66A23A),
                         .runOff = Color::hex(0xB4623A),
                         .land = Color::hex(0xA08C56),
                         .goalFloor = Color::hex(0x74AE3E)};
    dusk.finish = sunsetSky;
    return {day, night, dusk};
}

const std::array<ArenaLook, 3>& table() {
    static const std::array<ArenaLook, 3> t = looks();
    return t;
}

void buildArena(engine::GameObject& root, const ArenaLook& look) {
    art::StadiumOptions options = look.stadium;
    options.parent = root;
    const art::StadiumObjects built = props::buildDressedStadium(root, options, look.name);
    for (engine::GameObject* goal : {built.goalSouth, built.goalNorth})
        if (goal) art::fitGoalToMouth(*goal, sandbox::kGoalWidth, sandbox::kGoalHeight);
    if (look.finish) look.finish(built);
}

}  // namespace

int envCount() { return int(table().size()); }

const char* envName(int arenaNumber) {
    if (arenaNumber < 1 || arenaNumber > envCount()) return "";
    return table()[std::size_t(arenaNumber - 1)].name;
}

engine::GameObject& buildEnv(engine::Scene& scene, engine::ParentRef parent, int arenaNumber) {
    if (arenaNumber < 1 || arenaNumber > envCount())
        throw std::out_of_range("no arena " + std::to_string(arenaNumber));
    const ArenaLook& look = table()[std::size_t(arenaNumber - 1)];
    engine::GameObject& root = scene.create(look.name, {.parent = parent, .active = false});
    root.add<BuildOnFirstEnable>().build = [&look](engine::GameObject& self) { buildArena(self, look); };
    return root;
}

}  // namespace content::arenas
