// The real output path: what reaches a device (SDL's disk driver writes the
// mixed stream to a file) and what happens when there is no device at all.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <cstring>
#include <fstream>
#include <functional>
#include <numbers>

#include "audio_test_support.hpp"
#include "engine/audio/audio_clips.hpp"
#include "engine/audio/audio_listener.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/audio/audio_system.hpp"
#include "engine/core/application.hpp"
#include "engine/core/debug.hpp"
#include "support/test_game.hpp"

namespace {

using audio_test::ScopedEnv;
using engine::AudioSource;
using engine::AudioSystem;

// Plays sounds through the real mixer into a file and measures the recorded samples, then repeats
// the basics with a driver that does not exist. The recordings go through one helper: it sets the
// driver, builds a game, lets the test start its sound, polls the growing file, closes the game
// and reads the file back as interleaved stereo floats. The tests then compare peaks with the
// product of the gains, or count zero crossings to find the pitch. The device runs in real time,
// so the tests wait for an amount of output and not for a number of frames.
std::vector<float> readFloats(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    std::vector<float> out(bytes.size() / sizeof(float));
    std::memcpy(out.data(), bytes.data(), out.size() * sizeof(float));
    return out;
}

// Runs a game on SDL's disk driver, lets `start` play something, waits (not a
// timed check: the device plays in real time) until `seconds` of output are
// written, closes the device and returns the interleaved stereo output.
// `midway`, when given, runs once `midSeconds` of output are written.
std::vector<float> recordDisk(const std::function<void(test::Game&)>& start, double seconds,
                              const std::function<void(test::Game&)>& midway = {}, double midSeconds = 0) {
    test::TempDir dir;
    const std::string file = dir.file("out.raw");
    // Both variables have to be set before the game exists, because SDL reads them when it opens
    // the audio output.
    ScopedEnv driver("SDL_AUDIODRIVER", "disk");
    ScopedEnv out("SDL_DISKAUDIOFILE", file.c_str());
    {
        // The game lives in a block of its own: its end closes the device, so the file is finished
        // before it is read below.
        test::Game game;
        start(game);
        auto& audio = game.app().subsystem<AudioSystem>();
        EXPECT_TRUE(audio.deviceOpen());
        EXPECT_EQ(audio.driverName(), "disk");
        // Cuts to whole frames before multiplying by two channels of four bytes: 0.5 s is 22050
        // frames or 176400 bytes.
        const auto bytesFor = [](double s) { return std::uintmax_t(s * 44100) * 2 * sizeof(float); };
        // Without a midway step there is nothing to wait for, so it counts as done.
        bool midwayRan = !midway;
        // Gives up after 500 rounds of at least 10 ms, about 5 s, so a stuck device fails the size
        // check instead of hanging the test.
        for (int i = 0; i < 500; ++i) {
            // The file may not be there yet; with an error code the size query reports that
            // instead of throwing.
            std::error_code ec;
            const auto written = std::filesystem::file_size(file, ec);
            // Tested before the stop condition, so the step still runs when one poll finds both
            // marks passed.
            if (!midwayRan && !ec && written > bytesFor(midSeconds)) {
                midway(game);
                midwayRan = true;
            }
            if (!ec && written > bytesFor(seconds)) break;
            SDL_Delay(10);
            game.frame();
        }
        EXPECT_TRUE(midwayRan);
    }
    auto samples = readFloats(file);
    // Counts single floats, two for each frame. Callers rely on having at least this much output.
    EXPECT_GT(samples.size(), std::size_t(seconds * 44100) * 2);
    return samples;
}

struct DiskCase {
    const char* name;
    float volume;
    float master;
    bool mute;
    float peak;  // expected in the output: the click's peak times the gains
};

class DiskOutput : public ::testing::TestWithParam<DiskCase> {};

TEST_P(DiskOutput, APlayedClickReachesTheOutputAtItsVolume) {
    const DiskCase c = GetParam();
    const auto samples = recordDisk(
        [&](test::Game& game) {
            auto& click = game.scene().create("button").add<AudioSource>(engine::AudioClips::buttonClick());
            click.setVolume(c.volume).setMute(c.mute);
            engine::AudioListener::setVolume(c.master);
            // The gains are set and a frame has run before play(), so the short click starts at
            // its final volume.
            game.frame();
            click.play();
        },
        0.3);
    float peak = 0;
    for (float s : samples) peak = std::max(peak, std::fabs(s));
    EXPECT_NEAR(peak, c.peak, 0.02f);
    // Left and right carry the same mono click.
    for (std::size_t i = 0; i + 1 < samples.size(); i += 2) ASSERT_EQ(samples[i], samples[i + 1]) << i;
}

// The source volume and the master volume multiply: 0.5 * 0.5 leaves a quarter of the click's
// 0.89, about 0.22.
INSTANTIATE_TEST_SUITE_P(Gains, DiskOutput,
                         ::testing::Values(DiskCase{"full", 1.0f, 1.0f, false, 0.89f},
                                           DiskCase{"scaled", 0.5f, 0.5f, false, 0.89f * 0.25f},
                                           DiskCase{"muted", 1.0f, 1.0f, true, 0.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

// One row sets the source's group, the volumes of both groups and the scale of the single shot; a
// correct mix multiplies the click's peak by the volume of its own group and by that scale.
struct GroupCase {
    const char* name;
    engine::AudioGroup sourceGroup;
    float music, effects;  // group volumes
    float volumeScale;     // of the one-shot
    float peak;            // the click's peak times the gains
};

class GroupOutput : public ::testing::TestWithParam<GroupCase> {};

TEST_P(GroupOutput, AOneShotReachesTheOutputAtItsGroupsVolume) {
    const GroupCase c = GetParam();
    const auto samples = recordDisk(
        [&](test::Game& game) {
            // The source has no clip of its own; the one-shot brings the sound.
            auto& s = game.scene().create("speaker").add<AudioSource>().setGroup(c.sourceGroup);
            engine::AudioListener::setGroupVolume(engine::AudioGroup::Music, c.music);
            engine::AudioListener::setGroupVolume(engine::AudioGroup::Effects, c.effects);
            game.frame();
            s.playOneShot(engine::AudioClips::buttonClick(), c.volumeScale);
        },
        0.3);
    float peak = 0;
    for (float s : samples) peak = std::max(peak, std::fabs(s));
    EXPECT_NEAR(peak, c.peak, 0.02f);
}

using engine::AudioGroup;
// The two rows with music at 0 differ just in the group of the source: the effect is heard in
// full, the music not at all.
INSTANTIATE_TEST_SUITE_P(
    Groups, GroupOutput,
    ::testing::Values(GroupCase{"effects_halved", AudioGroup::Effects, 1.0f, 0.5f, 1.0f, 0.89f * 0.5f},
                      GroupCase{"music_silenced_effects_play", AudioGroup::Effects, 0.0f, 1.0f, 1.0f, 0.89f},
                      GroupCase{"music_silenced", AudioGroup::Music, 0.0f, 1.0f, 1.0f, 0.0f},
                      GroupCase{"one_shot_scaled", AudioGroup::Effects, 1.0f, 1.0f, 0.5f, 0.89f * 0.5f}),
    [](const auto& info) { return std::string(info.param.name); });

// Loudest sample between two times, over both channels. Times become even indexes, so a window
// starts on a left sample: 0.1 s is index 8820. Both ends are limited to the recording, and an
// empty window gives 0.
float peakBetween(const std::vector<float>& samples, double fromSeconds, double toSeconds) {
    const auto at = [&](double s) { return std::min(samples.size(), std::size_t(s * 44100) * 2); };
    float peak = 0;
    for (std::size_t i = at(fromSeconds); i < at(toSeconds); ++i) peak = std::max(peak, std::fabs(samples[i]));
    return peak;
}

// The volume changes while the loop is already sounding, after 0.3 s of output. The second window
// starts a quarter of a second later, which leaves time for the change to come through buffers
// that are already filled.
TEST(DiskOutputGroups, AGroupVolumeScalesWhatPlaysAtOnce) {
    const auto samples = recordDisk(
        [](test::Game& game) {
            game.scene().create("crowd").add<AudioSource>(audio_test::tone(1.0)).setLoop(true).play();
        },
        0.7, [](test::Game&) { engine::AudioListener::setGroupVolume(engine::AudioGroup::Effects, 0.25f); }, 0.3);
    EXPECT_NEAR(peakBetween(samples, 0.1, 0.2), 0.5f, 0.03f);
    // The tone peaks at 0.5, and a group volume of 0.25 brings it to 0.125.
    EXPECT_NEAR(peakBetween(samples, 0.55, 0.65), 0.125f, 0.02f);
}

// The output runs at 44.1 kHz and the voice applies the pitch: a 1 kHz tone
// at pitch 1.5 comes out at 1.5 kHz.
TEST(DiskOutputPitch, ALoopAtPitchOneAndAHalfSoundsAFifthUp) {
    const auto samples = recordDisk(
        [](test::Game& game) {
            std::vector<float> s(44100);
            // One second holds exactly 1000 periods, so the loop joins without a jump that could
            // add a crossing.
            for (std::size_t i = 0; i < s.size(); ++i)
                s[i] = 0.5f * std::sin(2 * std::numbers::pi_v<float> * 1000.0f * float(i) / 44100);
            auto clip = std::make_shared<const engine::AudioClip>("1 kHz", std::move(s), 1);
            game.scene().create("tone").add<AudioSource>(clip).setLoop(true).setPitch(1.5f).play();
        },
        0.5);
    // Count rising zero crossings over the part where the tone sounds.
    std::size_t first = 0;
    while (first + 1 < samples.size() / 2 && std::fabs(samples[2 * first]) < 0.1f) ++first;
    // At 1.5 kHz this stretch holds 0.2 * 1500 = 300 periods; a tone left at 1 kHz would give 200.
    const std::size_t frames = 8820;  // 0.2 s
    // Stops here if the tone started too late, because the loop below reads up to this frame
    // without a check.
    ASSERT_GT(samples.size() / 2, first + frames);
    int rising = 0;
    // Looks at the left channel alone, hence the step of two between neighbours. A sample below
    // zero followed by one at or above it counts as one period.
    for (std::size_t i = first; i + 1 < first + frames; ++i) rising += samples[2 * i] < 0 && samples[2 * i + 2] >= 0;
    EXPECT_NEAR(rising, 300, 2);
}

TEST(NoDevice, EverythingRunsSilentAfterOneInfoLine) {
    ScopedEnv driver("SDL_AUDIODRIVER", "nonexistent");
    test::Game game;
    auto& a = game.scene().create("a").add<AudioSource>(audio_test::tone(0.3));
    auto& b = game.scene().create("b").add<AudioSource>(audio_test::tone(0.3)).setLoop(true);
    game.frame();
    // Cleared after the first frame, so the line counted below has to come from the calls that
    // follow.
    engine::Debug::clearCapture();
    // Five rounds of plays would show a message that is repeated for each failed try.
    for (int i = 0; i < 5; ++i) {
        a.play();
        // Each call starts the wait of 0.1 s again, and the next comes after 0.05 s, so b is still
        // waiting when the loop ends.
        b.playDelayed(0.1f);
        game.advance(0.05f);
    }
    engine::AudioListener::setPause(true);
    engine::AudioListener::setPause(false);
    auto& audio = game.app().subsystem<AudioSystem>();
    EXPECT_FALSE(audio.deviceOpen());
    std::size_t audioLines = 0;
    // Lines below Info are ignored; the others must be Info, not a warning or an error, and must
    // name Audio.
    for (const auto& l : engine::Debug::captured())
        if (l.level >= engine::LogLevel::Info) {
            ++audioLines;
            EXPECT_EQ(l.level, engine::LogLevel::Info) << l.text;
            EXPECT_NE(l.text.find("Audio"), std::string::npos) << l.text;
        }
    EXPECT_EQ(audioLines, 1u);
    // Timing goes on as with a device.
    EXPECT_TRUE(a.isPlaying());
    // The last play() of a was 0.05 s before this step, so its 0.3 s are over by now; b loops and
    // goes on.
    game.advance(0.3f);
    EXPECT_FALSE(a.isPlaying());
    EXPECT_TRUE(b.isPlaying());
}

}  // namespace
