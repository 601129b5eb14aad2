#pragma once
// What the "Sandbox" scene is told by the command line.
#include <cstdint>
#include <string>

namespace content::play {

struct PlayOptions {
    std::string format = "2v2";  // "1v1", "2v2" or "3v3"
    bool autopilot = false;      // a computer driver drives the player's car too
    bool report = false;         // print each goal and the final score on standard output
    std::uint32_t seed = 1;      // the computer drivers' aim noise
};

}  // namespace content::play
