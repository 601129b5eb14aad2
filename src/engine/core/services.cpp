/*
 * Random numbers, screen settings and quality settings here are thin static accessors over one
 * shared state object returned by in(), so a setter's effect shows in the next getter call. Most
 * setters only record a value for other code to read; the sleep time-out also acts on SDL at once.
 * Quality changes raise a version counter, which lets a reader detect them by comparing numbers
 * instead of being called back. The quality tables are constants built on first use.
 */
#include "engine/core/services.hpp"

#include <SDL.h>

#include <algorithm>

#include "engine/core/debug.hpp"
#include "engine/core/internals.hpp"

namespace engine {

void Random::initState(std::uint32_t seed) { in().rng.seed(seed); }

int Random::range(int minInclusive, int maxExclusive) {
    // An empty or reversed range returns before the distribution is built, since its lower bound
    // must not exceed its upper one. No number is drawn then, so the seeded sequence does not
    // advance. With range(0, 3) the distribution covers 0 to 2.
    if (maxExclusive <= minInclusive) return minInclusive;
    std::uniform_int_distribution<int> d(minInclusive, maxExclusive - 1);
    return d(in().rng);
}

float Random::range(float minInclusive, float maxInclusive) {
    if (maxInclusive <= minInclusive) return minInclusive;
    std::uniform_real_distribution<float> d(minInclusive, maxInclusive);
    return d(in().rng);
}

float Random::value() { return range(0.0f, 1.0f); }

int Screen::width() { return in().screenWidth; }
int Screen::height() { return in().screenHeight; }
void Screen::setSize(int w, int h) {
    // A size of 0 or less is stored as 1, so a ratio of width to height never divides by zero.
    in().screenWidth = std::max(1, w);
    in().screenHeight = std::max(1, h);
}
float Screen::dpi() { return 96.0f; }
ScreenOrientation Screen::orientation() { return in().orientation; }
// A desktop window neither turns nor locks like a phone: the value is kept
// for scripts to read back, and the first request of each value is logged.
void Screen::setOrientation(ScreenOrientation o) {
    auto& st = in();
    st.orientation = o;
    // insert().second is true only for a value not yet in the set: Portrait, LandscapeLeft,
    // Portrait again logs two lines.
    if (st.loggedOrientations.insert(int(o)).second)
        Debug::log(std::string("Screen orientation ") + toString(o) + " requested; a desktop window keeps its shape");
}
int Screen::sleepTimeout() { return in().sleepTimeout; }
void Screen::setSleepTimeout(int value) {
    auto& st = in();
    st.sleepTimeout = value;
    // The desktop's screen saver stays off while the game asks the display to stay awake.
    if (value == kNeverSleep) SDL_DisableScreenSaver();
    else SDL_EnableScreenSaver();
    if (st.loggedSleepTimeouts.insert(value).second) {
        // The std::to_string branch makes the whole conditional a std::string, so the literals
        // convert too.
        const std::string what = value == kNeverSleep       ? "never sleep"
                                 : value == kSystemSetting ? "system setting"
                                                           : std::to_string(value) + " s";
        Debug::log("Screen sleep time-out " + what + " requested; on the desktop only the screen saver follows it");
    }
}

const char* toString(ScreenOrientation o) {
    switch (o) {
        case ScreenOrientation::Portrait: return "Portrait";
        case ScreenOrientation::PortraitUpsideDown: return "PortraitUpsideDown";
        case ScreenOrientation::LandscapeLeft: return "LandscapeLeft";
        case ScreenOrientation::LandscapeRight: return "LandscapeRight";
        case ScreenOrientation::AutoRotation: return "AutoRotation";
    }
    // Reached only by a value outside the enumerators, such as one cast from an int.
    return "?";
}
bool Screen::fullScreen() { return in().fullScreen; }
void Screen::setFullScreen(bool on) { in().fullScreen = on; }

int SystemInfo::systemMemorySize() {
    auto& app = Application::current();
    if (app.options().systemMemoryMB) return *app.options().systemMemoryMB;
    return SDL_GetSystemRAM();
}

std::string SystemInfo::deviceModel() { return "Linux desktop"; }
std::string SystemInfo::operatingSystem() { return SDL_GetPlatform(); }

const std::array<QualityLevel, QualitySettings::kLevelCount>& QualitySettings::levels() {
    // Row order is the level index that setQualityLevel stores. Rows that leave out the last field
    // get groundShadows = false, so only Medium turns it on.
    static const std::array<QualityLevel, kLevelCount> table{{
        // Half the width and height: each pixel drawn shows as a clean 2x2 block.
        {"Very Low", ShadowQuality::Disable, 0, 0.5f, 0, false},
        {"Low", ShadowQuality::Disable, 0, 1.0f, 0, false},
        {"Medium", ShadowQuality::HardOnly, 1024, 1.0f, 0, false, true},
        {"High", ShadowQuality::HardOnly, 2048, 1.0f, 2, true},
        {"Very High", ShadowQuality::All, 2048, 1.0f, 2, true},
        // A 4096 map costs 32 MB more for little to see on a phone.
        {"Ultra", ShadowQuality::All, 2048, 1.0f, 4, true},
    }};
    return table;
}

const std::array<const char*, QualitySettings::kLevelCount>& QualitySettings::names() {
    // Copied from levels() so the two tables cannot disagree; the pointers stay valid because they
    // refer to string literals.
    static const std::array<const char*, kLevelCount> n = [] {
        std::array<const char*, kLevelCount> out{};
        for (int i = 0; i < kLevelCount; ++i) out[i] = levels()[i].name;
        return out;
    }();
    return n;
}

int QualitySettings::getQualityLevel() { return in().qualityLevel; }

void QualitySettings::setQualityLevel(int index, bool applyExpensiveChanges) {
    auto& I = in();
    // Out-of-range indices are clamped: -1 becomes 0 and 9 becomes 5. This must come before the
    // shadow lookup below, which uses the stored level as its index.
    I.qualityLevel = std::clamp(index, 0, kLevelCount - 1);
    I.shadows = levels()[I.qualityLevel].shadows;
    I.lastQualityExpensive = applyExpensiveChanges;
    // Raised even when the same level is set again, because that can still undo an earlier
    // setShadows.
    ++I.qualityVersion;
}

ShadowQuality QualitySettings::shadows() { return in().shadows; }

void QualitySettings::setShadows(ShadowQuality q) {
    // The level index stays as it was, so shadows() may differ from the mode listed for the
    // current level.
    in().shadows = q;
    ++in().qualityVersion;
}

std::uint64_t QualitySettings::version() { return in().qualityVersion; }
bool QualitySettings::lastApplyWasExpensive() { return in().lastQualityExpensive; }

}  // namespace engine
