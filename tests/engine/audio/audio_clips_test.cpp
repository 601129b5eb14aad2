// The synthesised clips: audible, normalised without clipping, clean at
// their ends and, for loops, at the seam; and made the same way every time.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <functional>

#include "engine/audio/audio_clips.hpp"
#include "engine/audio/synth.hpp"
#include "engine/audio/wav_file.hpp"
#include "support/test_game.hpp"

namespace {

using engine::AudioClip;
using engine::AudioClipPtr;

// Checks sound data without playing it: the built-in clips, the functions that synthesise them,
// the WAV writer and the conversion between float and 16-bit samples. The parameterised test takes
// a table of clips and measures level, length and the behaviour at both ends, with one rule for
// loops and another for one-shots. The later tests build small clips from known numbers, so the
// stored PCM values and the bytes in the file can be compared exactly. Samples of several channels
// lie interleaved, and one frame holds one sample for each channel.
struct ClipCase {
    const char* name;
    std::function<AudioClipPtr()> clip;
    // Picks the check at the ends: a loop has to join its own start, a one-shot has to begin and
    // end near silence.
    bool loop;
    int channels;
    double minSeconds, maxSeconds;
};

class SynthClip : public ::testing::TestWithParam<ClipCase> {};

// Root mean square over all channels together, as a share of full scale. The clip needs at least
// one sample, because the sum is divided by their number.
double rms(const AudioClip& c) {
    double s = 0;
    for (std::int16_t v : c.pcm()) s += double(v) * v;
    return std::sqrt(s / double(c.pcm().size())) / AudioClip::kFullScale;
}

TEST_P(SynthClip, IsAudibleNormalisedUnclippedAndCleanAtItsEnds) {
    const ClipCase& c = GetParam();
    const AudioClipPtr clip = c.clip();
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->sampleRate(), AudioClip::kSampleRate);
    EXPECT_EQ(clip->channels(), c.channels);
    EXPECT_GE(clip->length(), c.minSeconds);
    EXPECT_LE(clip->length(), c.maxSeconds);
    // Compares the pointers and not the samples, so a second clip with equal content would fail.
    EXPECT_EQ(c.clip(), clip) << "made once, then shared";

    const auto& x = clip->pcm();
    EXPECT_NEAR(clip->peak(), engine::synth::kPeak, 1e-4f);
    // Guards against a clip that is nearly silent but for one spike, which would pass the peak
    // check above.
    EXPECT_GT(rms(*clip), 0.03);
    // A clipped signal sits at its peak for several samples in a row.
    const int peak = int(std::lround(clip->peak() * AudioClip::kFullScale));
    // Counts both signs and all channels together, so a stereo clip also gets just two samples at
    // the peak. Widening to int before abs keeps -32768 from overflowing.
    EXPECT_LE(std::count_if(x.begin(), x.end(), [&](std::int16_t v) { return std::abs(int(v)) == peak; }), 2);

    // Channels are measured apart, since neighbours in the interleaved data belong to different
    // channels.
    for (int ch = 0; ch < c.channels; ++ch) {
        SCOPED_TRACE(ch);
        const std::size_t n = clip->frames();
        double diff2 = 0, mean = 0;
        // Stops one frame early because each step reads the next sample as well.
        for (std::size_t i = 0; i + 1 < n; ++i) {
            const double d = clip->sample(i + 1, ch) - clip->sample(i, ch);
            diff2 += d * d;
            mean += clip->sample(i, ch);
        }
        // The root mean square step between neighbours: the measure of how big a jump is normal
        // for this clip, so a noisy loop is allowed a bigger one at its seam than a smooth one.
        const double typicalStep = std::sqrt(diff2 / double(n - 1));
        const float first = clip->sample(0, ch), last = clip->sample(n - 1, ch);
        if (c.loop) {
            // Played round, the last sample leads into the first like any two neighbours.
            EXPECT_LE(std::fabs(first - last), 4 * typicalStep + 1e-3);
            EXPECT_LT(std::fabs(mean / double(n)), 0.01) << "no offset";
        } else {
            // 1e-3 of full scale is about 33 PCM steps.
            EXPECT_LT(std::fabs(first), 1e-3f);
            EXPECT_LT(std::fabs(last), 1e-3f);
        }
    }
}

// Each row gives the name, the maker, whether it loops, the channels and the shortest and longest
// length in seconds. The name becomes part of the test name, so it must be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Clips, SynthClip,
    ::testing::Values(ClipCase{"click", engine::AudioClips::buttonClick, false, 1, 0.02, 0.2},
                      ClipCase{"engine", engine::AudioClips::engineNote, true, 1, 0.5, 4},
                      ClipCase{"boost", engine::AudioClips::boostRoar, true, 1, 0.5, 4},
                      ClipCase{"hit", engine::AudioClips::ballHit, false, 1, 0.1, 1},
                      ClipCase{"whistle", engine::AudioClips::whistle, false, 1, 0.3, 2},
                      ClipCase{"goal", engine::AudioClips::goalHorn, false, 2, 2, 8},
                      ClipCase{"music", engine::AudioClips::music, true, 2, 20, 30}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Synth, ClipsArePureFunctionsOfTheirParameters) {
    using namespace engine::synth;
    // Two separate calls build two clips, so equal samples mean that no hidden state such as a
    // shared random generator leaks in.
    EXPECT_EQ(whistle().pcm(), whistle().pcm());
    EXPECT_NE(whistle().pcm(), whistle({.seed = 4}).pcm());
    EXPECT_EQ(engineNote().pcm(), engineNote().pcm());
    // A loop length that the firing rate does not divide still loops cleanly:
    // the rate is moved to the nearest one that does.
    const AudioClip odd = engineNote({.firingHz = 77.3f, .loopSeconds = 0.5f});
    // 77.3 Hz over 0.5 s would be 38.65 firings; the nearest whole number is 39, which means 78
    // Hz.
    EXPECT_LE(std::fabs(odd.sample(0, 0) - odd.sample(odd.frames() - 1, 0)), 0.1f);
}

TEST(WavFile, WritesA16BitPcmFileThatReadsBackAsTheClip) {
    test::TempDir dir;
    // Six samples in two channels make three frames, or 12 bytes of PCM data.
    const AudioClip clip("lr", {0.0f, 1.0f, -1.0f, 0.5f, 2.0f, -0.25f}, 2);
    ASSERT_TRUE(engine::writeWav(clip, dir.file("c.wav")));
    std::ifstream f(dir.file("c.wav"), std::ios::binary);
    std::vector<char> b((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    ASSERT_EQ(b.size(), 44u + 12u);
    // Puts little-endian bytes together by hand, so the test does not depend on the byte order of
    // the machine. The cast to uint8_t comes first because a negative char would spread its sign
    // over the upper bits; bytes 0x44 0xAC give 44100.
    auto u16 = [&](std::size_t at) { return std::uint16_t(std::uint8_t(b[at]) | std::uint8_t(b[at + 1]) << 8); };
    auto u32 = [&](std::size_t at) { return std::uint32_t(u16(at)) | std::uint32_t(u16(at + 2)) << 16; };
    EXPECT_EQ(std::string(b.data(), 4), "RIFF");
    // The RIFF size leaves out the first 8 bytes of the file: 56 - 8 = 48.
    EXPECT_EQ(u32(4), 36u + 12u);
    EXPECT_EQ(std::string(b.data() + 8, 8), "WAVEfmt ");
    EXPECT_EQ(u16(20), 1);       // PCM
    EXPECT_EQ(u16(22), 2);       // channels
    EXPECT_EQ(u32(24), 44100u);  // rate
    // Bytes per second: two channels of two bytes make 4 bytes a frame.
    EXPECT_EQ(u32(28), 44100u * 4);
    EXPECT_EQ(u16(34), 16);
    EXPECT_EQ(std::string(b.data() + 36, 4), "data");
    EXPECT_EQ(u32(40), 12u);
    const std::int16_t want[] = {0, 32767, -32767, 16384, 32767, -8192};  // 2.0 is clamped
    // Scaled by 32767 and rounded: 0.5 gives 16383.5 and so 16384, -0.25 gives -8191.75 and so
    // -8192.
    for (int i = 0; i < 6; ++i) EXPECT_EQ(std::int16_t(u16(44 + 2 * std::size_t(i))), want[i]) << i;
    // A file that cannot be opened is reported by the return value, not by an exception.
    EXPECT_FALSE(engine::writeWav(clip, dir.file("no/such/dir/c.wav")));
}

TEST(AudioClip, RejectsMalformedSamples) {
    // Three samples do not fill whole stereo frames. The next two lines try three channels and a
    // sample rate of 0.
    EXPECT_THROW(AudioClip("x", {0.0f, 0.0f, 0.0f}, 2), std::invalid_argument);
    EXPECT_THROW(AudioClip("x", {0.0f}, 3), std::invalid_argument);
    EXPECT_THROW(AudioClip("x", {0.0f}, 1, 0), std::invalid_argument);
    EXPECT_THROW(AudioClip::fromInt16("x", {0, 0, 0}, 2), std::invalid_argument);
}

TEST(AudioClip, StoresFloatSamplesAsRoundedClamped16BitPcm) {
    constexpr float q = 1.0f / AudioClip::kFullScale;  // one PCM step
    struct Case {
        float in;
        std::int16_t pcm;
    };
    // Finite values beyond full scale are clamped, but NaN and infinity become silence. The rows
    // around 100 steps show rounding to the nearest step, for both signs.
    const Case cases[] = {
        {0.0f, 0},          {1.0f, 32767},        {-1.0f, -32767},        {0.5f, 16384},
        {-0.25f, -8192},    {100.4f * q, 100},    {100.6f * q, 101},      {-100.6f * q, -101},
        {2.0f, 32767},      {-7.0f, -32767},      {std::nanf(""), 0},     {-INFINITY, 0},
    };
    std::vector<float> in;
    for (const Case& c : cases) in.push_back(c.in);
    const AudioClip clip("c", in, 1);
    ASSERT_EQ(clip.pcm().size(), std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(clip.pcm()[i], cases[i].pcm);
        EXPECT_FLOAT_EQ(clip.sample(i, 0), float(cases[i].pcm) * q);
        // In range, reading back is within half a step of what went in.
        if (std::fabs(cases[i].in) <= 1.0f) {
            // NaN and infinity fail the range test above, so they are left out here.
            EXPECT_NEAR(clip.sample(i, 0), cases[i].in, 0.5f * q);
        }
    }
    EXPECT_FLOAT_EQ(clip.peak(), 1.0f);
    // The peak is taken from the stored samples: -0.5 is kept as -16384, which reads back slightly
    // above 0.5 in size.
    EXPECT_FLOAT_EQ(AudioClip("s", {0.25f, -0.5f}, 2).peak(), 16384 * q);
}

TEST(AudioClip, KeepsInt16SamplesAsTheyAreAndReadsThemWithinPlusMinusOne) {
    // Four samples in two channels are two frames, and at 22050 Hz they last 2 / 22050 s.
    const AudioClip c = AudioClip::fromInt16("i", {-32768, -32767, 16384, 32767}, 2, 22050);
    EXPECT_EQ(c.pcm(), (std::vector<std::int16_t>{-32768, -32767, 16384, 32767}));
    EXPECT_EQ(c.frames(), 2u);
    EXPECT_DOUBLE_EQ(c.length(), 2.0 / 22050);
    EXPECT_EQ(c.sample(0, 0), -1.0f);  // -32768 is one step beyond full scale
    EXPECT_EQ(c.sample(0, 1), -1.0f);
    EXPECT_FLOAT_EQ(c.sample(1, 0), 16384.0f / 32767.0f);
    EXPECT_EQ(c.sample(1, 1), 1.0f);
    // Read as 32768 / 32767 the lowest sample would be just over 1, so the peak is limited as
    // well.
    EXPECT_EQ(c.peak(), 1.0f);
}

}  // namespace
