#pragma once
// Calendar time, for rules measured in days (daily rewards): whole seconds
// since 1970-01-01 00:00 UTC. It is the system clock unless a test or a demo
// has set it for the running Application; game time (Time) never drives it.
//
// Anything that stamps or compares calendar times reads WallClock::now(), so
// a test can move "the system clock" back and forth without touching the OS.
#include <cstdint>

namespace engine {

class WallClock {
public:
    static std::int64_t now();

    // The clock stands still at the set time until set or advanced again, or
    // reset, or until the running Application goes.
    struct testing {
        static void set(std::int64_t unixSeconds);
        static void advance(std::int64_t seconds);  // from now(); negative moves it back
        static void reset();                        // back to the system clock
    };
};

}  // namespace engine
