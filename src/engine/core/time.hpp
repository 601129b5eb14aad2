#pragma once
// Game time: scaled by timeScale, frozen at 0. The fixed step is 0.02 s.
// Unscaled values keep running at any time scale.
namespace engine {

class Time {
public:
    static float deltaTime();          // seconds; the fixed step inside fixedUpdate
    static float unscaledDeltaTime();
    static float time();               // game seconds since start
    static double timeAsDouble();
    static float unscaledTime();
    static float realtimeSinceStartup();
    static float fixedDeltaTime();
    static float fixedTime();
    static float timeScale();
    static void setTimeScale(float scale);
    static unsigned long long frameCount();
    static bool inFixedStep();
    // Interpolation factor between the last two fixed steps, for rendering.
    static float fixedInterpolation();
};

}  // namespace engine
