// main() of every test program: sets the headless drivers before anything
// touches SDL, so tests behave the same under CTest and when run by hand.
#include <gtest/gtest.h>

#include <cstdlib>

// Mesa and SDL keep a few process-lifetime allocations; leak reports of those
// would drown real ones, so leak checking is left to dedicated runs.
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("CF_TEST_ARTIFACTS", CF_TEST_ARTIFACTS_DEFAULT, 0);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
