#pragma once
// Helpers of the audio tests: environment switches and test clips.
#include <cmath>
#include <cstdlib>
#include <memory>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.hpp"

namespace audio_test {

// Sets (or with nullptr removes) an environment variable for one scope.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) setenv(name, value, 1);
        else unsetenv(name);
    }
    ~ScopedEnv() {
        if (old_) setenv(name_.c_str(), old_->c_str(), 1);
        else unsetenv(name_.c_str());
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    std::string name_;
    std::optional<std::string> old_;
};

// A 440 Hz mono tone of `seconds`, faded at both ends.
inline engine::AudioClipPtr tone(double seconds, float level = 0.5f) {
    const std::size_t n = std::size_t(seconds * engine::AudioClip::kSampleRate);
    std::vector<float> s(n);
    for (std::size_t i = 0; i < n; ++i) {
        const float fade = std::min({1.0f, float(i) / 200, float(n - i) / 200});
        const float t = float(i) / engine::AudioClip::kSampleRate;
        s[i] = level * fade * std::sin(2 * std::numbers::pi_v<float> * 440.0f * t);
    }
    return std::make_shared<const engine::AudioClip>("tone", std::move(s), 1);
}

}  // namespace audio_test
