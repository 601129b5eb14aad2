#pragma once
// Small platform services: random numbers, the screen, system facts and the
// graphics quality level. They are backed by the running Application.
#include <array>
#include <cstdint>
#include <string>

namespace engine {

class Random {
public:
    static void initState(std::uint32_t seed);
    static int range(int minInclusive, int maxExclusive);  // max <= min gives min
    static float range(float minInclusive, float maxInclusive);
    static float value();  // [0, 1]
};

enum class ScreenOrientation { Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight, AutoRotation };
const char* toString(ScreenOrientation o);

class Screen {
public:
    static constexpr int kNeverSleep = -1;
    static constexpr int kSystemSetting = -2;
    static int width();
    static int height();
    static void setSize(int width, int height);  // the platform layer reports window size
    static float dpi();
    // Orientation and sleep time-out are a phone's; on the desktop they are
    // kept for reading back, and each value's first request writes one log line.
    static ScreenOrientation orientation();
    static void setOrientation(ScreenOrientation o);
    static int sleepTimeout();
    static void setSleepTimeout(int value);  // seconds, or kNeverSleep / kSystemSetting
    static bool fullScreen();
    static void setFullScreen(bool on);
};

class SystemInfo {
public:
    static int systemMemorySize();  // megabytes; from SDL unless the app options override it
    static std::string deviceModel();
    static std::string operatingSystem();
};

enum class ShadowQuality { Disable, HardOnly, All };

struct QualityLevel {
    const char* name;
    ShadowQuality shadows;
    int shadowMapSize;   // texels per side; 0 without shadows
    float renderScale;   // fraction of the window resolution rendered
    int antiAliasing;    // MSAA samples, 0 off
    bool trilinear;      // mipmapped textures blend two mip levels (else the nearest level)
    // Shadows are the casters flattened onto the ground and darkening it, instead
    // of a shadow map read on every receiver's pixel: only the ground takes them.
    bool groundShadows = false;
};

class QualitySettings {
public:
    static constexpr int kLevelCount = 6;
    static const std::array<QualityLevel, kLevelCount>& levels();
    static const std::array<const char*, kLevelCount>& names();
    static int getQualityLevel();
    // Applying a level also sets its shadow mode; a later setShadows overrides it.
    static void setQualityLevel(int index, bool applyExpensiveChanges = true);
    static ShadowQuality shadows();
    static void setShadows(ShadowQuality q);
    // Bumped on every change, so the renderer knows when to read the settings again.
    static std::uint64_t version();
    static bool lastApplyWasExpensive();
};

}  // namespace engine
