// The mixer voice on its own: resampling at a pitch, loops, and the ramps
// that keep pause, stop and volume changes free of clicks.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "engine/audio/voice.hpp"

namespace {

using engine::AudioClip;
using engine::Voice;

constexpr int kRate = AudioClip::kSampleRate;

// A mono sine of `hz` lasting `frames`; with whole cycles it loops seamlessly.
engine::AudioClipPtr sine(float hz, std::size_t frames) {
    std::vector<float> s(frames);
    for (std::size_t i = 0; i < frames; ++i)
        s[i] = 0.5f * std::sin(2 * std::numbers::pi_v<float> * hz * float(i) / kRate);
    return std::make_shared<const AudioClip>("sine", std::move(s), 1);
}

// The buffer is two floats a frame, left then right, and starts at 99, far outside any level a
// clip here can give. A frame the voice leaves unwritten, or adds to instead of overwriting,
// therefore fails the checks on level or silence.
std::vector<float> render(Voice& v, std::size_t frames) {
    std::vector<float> out(frames * 2, 99.0f);
    v.render(out.data(), frames);
    return out;
}

Voice::Start startOf(engine::AudioClipPtr clip, float pitch = 1, bool loop = false) {
    Voice::Start s;
    s.clip = std::move(clip);
    s.pitch = pitch;
    s.loop = loop;
    return s;
}

struct PitchCase {
    float pitch;
    bool loop;
};

class VoicePitch : public ::testing::TestWithParam<PitchCase> {};

// 441 Hz is 100 frames a cycle; 4400 frames are 44 whole cycles, so the looped
// clip is an endless sine and any output frame can be checked against it.
TEST_P(VoicePitch, PlaysTheSineAtPitchTimesItsFrequencyAcrossTheLoopPoint) {
    const auto [pitch, loop] = GetParam();
    const std::size_t clipFrames = 4400;
    Voice v;
    v.start(startOf(sine(441, clipFrames), pitch, loop), kRate);
    // A loop runs three clip lengths, 13200 frames: at pitch 1 it passes the loop point twice, at
    // 1.5 it covers 19800 clip frames and passes it four times. A one-shot stops 4 frames short of
    // its end, at pitch 2 after 4400 / 2 - 4 = 2196 frames, so that it is still unfinished below.
    const std::size_t frames = loop ? 3 * clipFrames : std::size_t(double(clipFrames) / pitch) - 4;
    const auto out = render(v, frames);
    float worst = 0;
    for (std::size_t i = 0; i < frames; ++i) {
        const float want = 0.5f * std::sin(2 * std::numbers::pi_v<float> * 441.0f * pitch * float(i) / kRate);
        worst = std::max(worst, std::fabs(out[2 * i] - want));
        ASSERT_EQ(out[2 * i], out[2 * i + 1]) << "mono plays on both sides";
    }
    // Near a zero crossing the sine moves about 0.5 * 2 * pi / 100 = 0.031 a frame at pitch 1, so
    // one frame dropped or repeated at the loop point goes well over this bound.
    EXPECT_LT(worst, 2e-3f);
    EXPECT_FALSE(v.finished());
}

INSTANTIATE_TEST_SUITE_P(Pitches, VoicePitch,
                         ::testing::Values(PitchCase{1.0f, false}, PitchCase{2.0f, false}, PitchCase{0.5f, false},
                                           PitchCase{1.37f, false}, PitchCase{1.0f, true}, PitchCase{1.5f, true}),
                         [](const auto& info) {
                             // Test names may hold only letters, digits and underscores, so the
                             // pitch is written in hundredths: 1.37 once becomes "pitch137once".
                             // The suffix keeps the two cases at pitch 1 apart, as names must be
                             // unique.
                             const std::string kind = info.param.loop ? "loop" : "once";
                             return "pitch" + std::to_string(int(info.param.pitch * 100)) + kind;
                         });

TEST(Voice, OneShotEndsAfterItsLengthOverPitchThenIsSilent) {
    Voice v;
    v.start(startOf(sine(441, 1000), 2.0f), kRate);
    // At pitch 2 the 1000 clip frames last 500 output frames, so 499 leave the voice just short of
    // its end and the next call crosses it.
    auto out = render(v, 499);
    EXPECT_FALSE(v.finished());
    out = render(v, 100);
    EXPECT_TRUE(v.finished());
    // The index counts floats, not frames: 10 skips the first five frames, where the tail of the
    // clip may still sound.
    for (std::size_t i = 10; i < out.size(); ++i) ASSERT_EQ(out[i], 0.0f) << i;
    out = render(v, 64);
    for (float s : out) ASSERT_EQ(s, 0.0f);
}

TEST(Voice, StartsAtTheGivenPositionAndStereoKeepsItsSides) {
    std::vector<float> s(200);
    for (std::size_t i = 0; i < 100; ++i) {
        s[2 * i] = float(i) / 100;  // left: a ramp
        s[2 * i + 1] = -1.0f;       // right: constant
    }
    Voice v;
    Voice::Start st = startOf(std::make_shared<const AudioClip>("lr", std::move(s), 2));
    // The start position is in seconds, so 50 / kRate is clip frame 50 and the first left sample
    // is 50 / 100 = 0.5.
    st.position = 50.0 / kRate;
    v.start(st, kRate);
    const auto out = render(v, 10);
    const float step = 1.0f / AudioClip::kFullScale;  // one step of the clip's 16-bit PCM
    for (std::size_t i = 0; i < 10; ++i) {
        EXPECT_NEAR(out[2 * i], float(50 + i) / 100, step);
        EXPECT_FLOAT_EQ(out[2 * i + 1], -1.0f);
    }
}

// Level changes move by at most one ramp step per frame: no jump, no click.
class VoiceRamp : public ::testing::Test {
protected:
    // The clip loops so that the voice cannot end by itself during a test, and the first 64 frames
    // leave it already playing at gain 1, the level from which the fades are measured.
    void SetUp() override {
        std::vector<float> dc(kRate, 1.0f);  // constant 1: the output is the gain
        v.start(startOf(std::make_shared<const AudioClip>("dc", std::move(dc), 1), 1, true), kRate);
        render(v, 64);
    }
    // Looks at the left side only. `from` is the level just before `out`, so a jump on the very
    // first frame counts too.
    static float maxStep(const std::vector<float>& out, float from) {
        float prev = from, worst = 0;
        for (std::size_t i = 0; i < out.size(); i += 2) {
            worst = std::max(worst, std::fabs(out[i] - prev));
            prev = out[i];
        }
        return worst;
    }
    Voice v;
};

TEST_F(VoiceRamp, PauseFadesOutHoldsThePlaceAndFadesBackIn) {
    v.setPaused(true);
    auto out = render(v, Voice::kRampFrames + 50);
    EXPECT_LE(maxStep(out, 1.0f), 1.0f / Voice::kRampFrames + 1e-6f);
    EXPECT_EQ(out[out.size() - 2], 0.0f);
    // Read once the fade is over; from here on, 1000 more paused frames must not move the place at
    // all.
    const double held = v.positionFrames();
    render(v, 1000);
    EXPECT_EQ(v.positionFrames(), held);
    EXPECT_FALSE(v.finished());
    v.setPaused(false);
    out = render(v, Voice::kRampFrames + 10);
    EXPECT_LE(maxStep(out, 0.0f), 1.0f / Voice::kRampFrames + 1e-6f);
    EXPECT_FLOAT_EQ(out[out.size() - 2], 1.0f);
}

TEST_F(VoiceRamp, StopFadesOutThenFinishes) {
    v.requestStop();
    // The fade takes up to kRampFrames, and the two spare frames give the voice room to notice
    // that it is silent and finish.
    const auto out = render(v, Voice::kRampFrames + 2);
    EXPECT_LE(maxStep(out, 1.0f), 1.0f / Voice::kRampFrames + 1e-6f);
    EXPECT_TRUE(v.finished());
}

TEST_F(VoiceRamp, VolumeGlidesToItsNewLevel) {
    v.setGain(0.25f);
    // Going from 1 to 0.25 at no more than 1 / kRampFrames a frame needs at least three quarters
    // of the ramp, so the last of these frames must already have the new level.
    const auto out = render(v, Voice::kRampFrames);
    EXPECT_LE(maxStep(out, 1.0f), 1.0f / Voice::kRampFrames + 1e-6f);
    EXPECT_FLOAT_EQ(out[out.size() - 2], 0.25f);
}

}  // namespace
