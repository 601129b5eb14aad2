// AudioSource and AudioListener as game scripts see them. Every case runs
// on the dummy device and without any device: the answers must not differ.
#include <SDL.h>
#include <gtest/gtest.h>

#include "audio_test_support.hpp"
#include "engine/audio/audio_listener.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/audio/audio_system.hpp"
#include "engine/core/application.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/time.hpp"
#include "support/test_game.hpp"

namespace {

using audio_test::ScopedEnv;
using audio_test::tone;
using engine::AudioListener;
using engine::AudioSource;
using engine::AudioSystem;

// The parameter: the SDL_AUDIODRIVER value, or nullptr for a headless run without a device.
class AudioSourceTest : public ::testing::TestWithParam<const char*> {
protected:
    AudioSourceTest() : env_("SDL_AUDIODRIVER", GetParam()) {}

    // Makes a new object on each call, so a test can hold several sources. The reference stays
    // valid as long as the object in the scene does.
    AudioSource& source(engine::AudioClipPtr clip, bool loop = false, const std::string& name = "speaker") {
        auto& s = game->scene().create(name).add<AudioSource>(std::move(clip)).setLoop(loop);
        game->frame();  // registered, as a builder's objects are before the scene runs
        return s;
    }
    // Looked up anew on each call, since a test may replace the game and with it the audio system.
    AudioSystem& audio() { return engine::Application::current().subsystem<AudioSystem>(); }

    // Must stay above game: members are built in the order of their declaration, so the driver is
    // set before the game starts, and the game is gone before this member is destroyed.
    ScopedEnv env_;
    std::unique_ptr<test::Game> game = std::make_unique<test::Game>();
};

TEST_P(AudioSourceTest, DeviceIsThereOnlyWithADriver) {
    // Something is played first, so a device that can be opened has been asked for by now.
    source(tone(0.1)).play();
    EXPECT_EQ(audio().deviceOpen(), GetParam() != nullptr);
}

struct PlayRun {
    float pitch;
    bool loop;
    float seconds;  // of frames after play()
    bool playing;
};

TEST_P(AudioSourceTest, PlaysForTheClipsLengthOverItsPitchOrForeverWhenLooping) {
    // The playing time is the clip's 0.5 s divided by the pitch: 0.25 s at pitch 2 and 1 s at
    // pitch 0.5, with one row just before and one just after each end.
    const PlayRun runs[] = {
        {1.0f, false, 0.4f, true}, {1.0f, false, 0.6f, false}, {2.0f, false, 0.2f, true},
        {2.0f, false, 0.3f, false}, {0.5f, false, 0.9f, true}, {0.5f, false, 1.1f, false},
        {1.0f, true, 3.3f, true},
    };
    auto& s = source(tone(0.5));
    for (const PlayRun& r : runs) {
        SCOPED_TRACE(::testing::Message() << "pitch " << r.pitch << " loop " << r.loop << " after " << r.seconds);
        s.setPitch(r.pitch);
        s.setLoop(r.loop);
        s.play();
        EXPECT_TRUE(s.isPlaying());
        game->advance(r.seconds);
        EXPECT_EQ(s.isPlaying(), r.playing);
        if (r.playing) {
            EXPECT_GT(s.time(), 0.0f);
            // Holds for the loop as well: after 3.3 s it is in its seventh round, and time()
            // counts within the clip.
            EXPECT_LT(s.time(), 0.5f);
        }
        // Brings the source back to the start, since the next row uses the same one.
        s.stop();
        EXPECT_FALSE(s.isPlaying());
        EXPECT_EQ(s.time(), 0.0f);
    }
}

TEST_P(AudioSourceTest, PlayRestartsFromTheBeginning) {
    auto& s = source(tone(0.5));
    s.play();
    game->advance(0.4f);
    // Without a restart the clip would end 0.1 s from here, and the check after 0.3 s would find
    // it silent.
    s.play();
    game->advance(0.3f);
    EXPECT_TRUE(s.isPlaying());
    EXPECT_NEAR(s.time(), 0.3f, 0.02f);
    game->advance(0.3f);
    EXPECT_FALSE(s.isPlaying());
}

TEST_P(AudioSourceTest, PlayDelayedWaitsInAudioTimeWhichRunsAtTimeScaleZero) {
    auto& s = source(tone(0.5));
    // Freezes game time. The waiting and the playing below still have to go on.
    engine::Time::setTimeScale(0);
    s.playDelayed(0.5f);
    game->advance(0.4f);
    EXPECT_TRUE(s.isPlaying());  // scheduled counts as playing
    EXPECT_EQ(s.time(), 0.0f);
    game->advance(0.2f);
    // 0.6 s have passed, 0.5 of them in the delay, so the clip is 0.1 s in.
    EXPECT_NEAR(s.time(), 0.1f, 0.02f);
    game->advance(0.3f);
    EXPECT_TRUE(s.isPlaying());
    game->advance(0.15f);  // 1.05 s: delay and clip are over
    EXPECT_FALSE(s.isPlaying());
}

TEST_P(AudioSourceTest, ListenerPauseHoldsEverySourceAndItsDelay) {
    auto& now = source(tone(0.5), false, "now");
    auto& later = source(tone(0.5), false, "later");
    AudioListener::setVolume(0.5f);
    now.play();
    later.playDelayed(0.3f);
    game->advance(0.2f);
    const float held = now.time();
    AudioListener::setPause(true);
    EXPECT_TRUE(AudioListener::pause());
    // Far longer than what is left of the clip or the delay, so time that leaked through the pause
    // would show.
    game->advance(5.0f);
    EXPECT_TRUE(now.isPlaying());
    EXPECT_EQ(now.time(), held);
    // 0.2 s of its 0.3 s delay are used up, and the rest waits until the pause ends.
    EXPECT_EQ(later.time(), 0.0f);
    AudioListener::setPause(false);
    game->advance(0.2f);
    EXPECT_GT(later.time(), 0.0f);
    // Without the pause, 0.55 s have run: now has passed its 0.5 s, and later is 0.25 s into its
    // clip.
    game->advance(0.15f);
    EXPECT_FALSE(now.isPlaying());
    EXPECT_TRUE(later.isPlaying());
    // The pause leaves the master volume as it was set, so the two must be kept apart.
    EXPECT_EQ(AudioListener::volume(), 0.5f);
}

TEST_P(AudioSourceTest, ListenerPauseHoldsOneShotsAndDelayedPlays) {
    auto& shots = source(tone(0.5), false, "shots");
    auto& later = source(tone(0.5), false, "later");
    shots.playOneShot(tone(0.5));
    later.playDelayed(0.4f);
    game->advance(0.2f);
    AudioListener::setPause(true);
    game->advance(5.0f);
    // The shot had 0.3 s left when the pause began, so 5 s of leaking time would have ended it.
    EXPECT_EQ(shots.oneShotsPlaying(), 1);
    EXPECT_EQ(later.time(), 0.0f);
    AudioListener::setPause(false);
    game->advance(0.25f);  // the one-shot at 0.45 s of 0.5, the delayed clip 0.05 s in
    EXPECT_EQ(shots.oneShotsPlaying(), 1);
    EXPECT_GT(later.time(), 0.0f);
    EXPECT_LT(later.time(), 0.1f);
    // Brings the one-shot to 0.55 s, past its end.
    game->advance(0.1f);
    EXPECT_EQ(shots.oneShotsPlaying(), 0);
}

TEST_P(AudioSourceTest, OneShotsPlayOverTheClipEachToItsEndWithoutStoppingIt) {
    auto& s = source(tone(1.0), true);
    s.play();
    game->advance(0.2f);
    s.playOneShot(tone(0.3));
    game->advance(0.1f);
    s.playOneShot(tone(0.3), 0.5f);
    EXPECT_EQ(s.oneShotsPlaying(), 2);
    // The system counts the looping clip and each one-shot on its own, although one source plays
    // all three.
    EXPECT_EQ(audio().activeSources(), 3);
    EXPECT_TRUE(s.isPlaying());
    EXPECT_NEAR(s.time(), 0.3f, 0.02f) << "the clip went on";
    // The shots last 0.3 s and started 0.1 s apart, so here they stand at 0.35 s and 0.25 s.
    game->advance(0.25f);  // the first is over, the second 0.25 s in
    EXPECT_EQ(s.oneShotsPlaying(), 1);
    game->advance(0.1f);
    EXPECT_EQ(s.oneShotsPlaying(), 0);
    EXPECT_TRUE(s.isPlaying());
    EXPECT_NEAR(s.time(), 0.65f, 0.02f);
    EXPECT_EQ(audio().activeSources(), 1);
}

TEST_P(AudioSourceTest, OneShotsFollowTheSourcesPitchWhileSounding) {
    auto& s = source(tone(0.5));
    s.playOneShot(tone(0.6));
    game->advance(0.2f);
    // Changes a shot that already sounds: from here it runs through its 0.6 s at twice the speed.
    s.setPitch(2);
    game->advance(0.15f);  // 0.2 + 0.3 s into it
    EXPECT_EQ(s.oneShotsPlaying(), 1);
    // Another 0.2 s of the clip brings it to 0.7 s, past the end; at pitch 1 it would be at 0.45 s
    // and still sound.
    game->advance(0.1f);
    EXPECT_EQ(s.oneShotsPlaying(), 0);
}

TEST_P(AudioSourceTest, StopPauseAndDeactivationReachTheOneShots) {
    auto& s = source(tone(0.5));
    s.playOneShot(tone(0.5));
    s.playOneShot(tone(0.5));
    game->advance(0.1f);
    s.pause();
    game->advance(1.0f);
    EXPECT_EQ(s.oneShotsPlaying(), 2) << "held by the pause";
    s.unPause();
    // 0.4 s played in all. The second spent paused does not count, or both shots would be over.
    game->advance(0.3f);
    EXPECT_EQ(s.oneShotsPlaying(), 2);
    game->advance(0.15f);
    EXPECT_EQ(s.oneShotsPlaying(), 0);

    s.playOneShot(tone(0.5));
    s.stop();
    EXPECT_EQ(s.oneShotsPlaying(), 0);
    s.playOneShot(tone(0.5));
    // Checked without a frame in between: deactivating has to end the shots at once and not in the
    // next update.
    s.gameObject().setActive(false);
    EXPECT_EQ(s.oneShotsPlaying(), 0);
    s.playOneShot(tone(0.5));  // an inactive object cannot play
    EXPECT_EQ(s.oneShotsPlaying(), 0);
    // Lets the audio system update once, after which it must hold nothing of this source.
    game->frame();
    EXPECT_EQ(audio().activeSources(), 0);
}

TEST_P(AudioSourceTest, GroupVolumesAreKeptApartAndInRange) {
    using engine::AudioGroup;
    // A source that was given no group belongs to Effects.
    EXPECT_EQ(source(tone(0.1)).group(), AudioGroup::Effects);
    EXPECT_EQ(AudioListener::groupVolume(AudioGroup::Music), 1.0f);
    AudioListener::setGroupVolume(AudioGroup::Music, 0.3f);
    EXPECT_EQ(AudioListener::groupVolume(AudioGroup::Music), 0.3f);
    EXPECT_EQ(AudioListener::groupVolume(AudioGroup::Effects), 1.0f);
    // NaN becomes 0 for a group, unlike a source's own volume, which keeps its last value.
    const std::pair<float, float> cases[] = {{3.0f, 1.0f}, {-1.0f, 0.0f}, {std::nanf(""), 0.0f}};
    for (auto [in, out] : cases) {
        AudioListener::setGroupVolume(AudioGroup::Effects, in);
        EXPECT_EQ(AudioListener::groupVolume(AudioGroup::Effects), out) << in;
    }
}

TEST_P(AudioSourceTest, PauseHoldsThePlaceAndPlayOrUnPauseGoOn) {
    auto& s = source(tone(0.5));
    s.play();
    game->advance(0.2f);
    s.pause();
    const float held = s.time();
    game->advance(1.0f);
    // A source paused by itself does not count as playing, whereas one held by the listener's
    // pause still does.
    EXPECT_FALSE(s.isPlaying());
    EXPECT_TRUE(s.isPaused());
    EXPECT_EQ(s.time(), held);
    s.play();  // resumes, does not restart
    EXPECT_TRUE(s.isPlaying());
    game->advance(0.2f);
    s.pause();
    s.unPause();
    // 0.2 + 0.2 + 0.15 s is more than the clip's 0.5 s. It ends here because both ways of going on
    // kept the place.
    game->advance(0.15f);
    EXPECT_FALSE(s.isPlaying());
}

TEST_P(AudioSourceTest, PlayOnAwakePlaysOnEveryActivationAndDeactivationStops) {
    // One object starts inactive and one active, so the first frame must start just the active
    // one.
    engine::CreateOptions inactive;
    inactive.active = false;
    auto& g = game->scene().create("jingle", inactive);
    auto& s = g.add<AudioSource>(tone(0.5)).setPlayOnAwake(true);
    auto& live = game->scene().create("live").add<AudioSource>(tone(0.5)).setPlayOnAwake(true);
    game->frame();
    EXPECT_TRUE(live.isPlaying());
    EXPECT_FALSE(s.isPlaying());
    s.play();  // an inactive object cannot play
    EXPECT_FALSE(s.isPlaying());
    // Activation starts the sound within the call; no frame runs before the check.
    g.setActive(true);
    EXPECT_TRUE(s.isPlaying());
    game->advance(0.3f);
    g.setActive(false);
    EXPECT_FALSE(s.isPlaying());
    g.setActive(true);
    EXPECT_TRUE(s.isPlaying());
    // A new activation plays from the beginning and does not go on from the 0.3 s reached before.
    EXPECT_EQ(s.time(), 0.0f);
}

TEST_P(AudioSourceTest, SceneLoadStopsSceneSourcesAndSurvivorsPlayOnWithoutABreak) {
    // Assigning the new game directly would build it while the old one still exists, so the old
    // one goes first.
    game.reset();  // one Application at a time
    test::GameOptions options;
    options.buildList = {{"A", [](engine::Scene&) {}}, {"B", [](engine::Scene&) {}}};
    game = std::make_unique<test::Game>(std::move(options));
    game->loadScene("A");
    auto& musicObj = game->scene().create("music");
    auto& music = musicObj.add<AudioSource>(tone(2.0)).setLoop(true).setPlayOnAwake(true);
    engine::dontDestroyOnLoad(musicObj);
    // This source stays an ordinary object of scene A, so it has to stop when B replaces it.
    source(tone(2.0), true, "crowd").play();
    game->advance(0.5f);
    EXPECT_EQ(audio().activeSources(), 2);
    const float before = music.time();
    // The switch is made during the frame that follows.
    engine::SceneManager::loadScene("B");
    game->frame();
    game->advance(0.25f);
    EXPECT_EQ(audio().activeSources(), 1);
    EXPECT_TRUE(music.isPlaying());
    // Compared with the time before the load, so music that had restarted would fail. The clip is
    // 2 s long, so the position does not wrap round here.
    EXPECT_GT(music.time(), before + 0.2f);
}

TEST_P(AudioSourceTest, DestroyingTheObjectStopsItsSoundAndFreesTheChannel) {
    auto& g = game->scene().create("speaker");
    g.add<AudioSource>(tone(1.0)).setLoop(true).setPlayOnAwake(true);
    game->frame();
    EXPECT_EQ(audio().activeSources(), 1);
    // Without a device the source still counts as active, but it takes no mixer channel.
    EXPECT_EQ(audio().busyChannels(), GetParam() ? 1 : 0);
    engine::destroy(g);
    game->frame();
    EXPECT_EQ(audio().activeSources(), 0);
    // The channel fades out on the audio thread before it is freed.
    for (int i = 0; i < 200 && audio().busyChannels() > 0; ++i) {
        // The audio thread runs in real time, so stepping game time alone would not let the fade
        // finish. The loop waits for at least 1 s before it gives up.
        SDL_Delay(5);
        game->frame();
    }
    EXPECT_EQ(audio().busyChannels(), 0);
}

TEST_P(AudioSourceTest, ACopyTakesTheSettingsButNotThePlayState) {
    auto& g = game->scene().create("template");
    auto& s = g.add<AudioSource>(tone(0.5)).setVolume(0.3f).setPitch(1.5f).setLoop(true);
    s.setGroup(engine::AudioGroup::Music);
    game->frame();
    s.play();
    game->advance(0.2f);
    // Copied while the original is playing, so a play state that came along would show at once.
    auto* copy = engine::instantiate(g).get<AudioSource>();
    game->frame();
    ASSERT_NE(copy, nullptr);
    EXPECT_FALSE(copy->isPlaying());
    EXPECT_EQ(copy->clip(), s.clip());
    EXPECT_EQ(copy->volume(), 0.3f);
    EXPECT_EQ(copy->pitch(), 1.5f);
    EXPECT_TRUE(copy->loop());
    EXPECT_EQ(copy->group(), engine::AudioGroup::Music);
    copy->play();
    game->advance(0.1f);
    // 0.1 s at the copied pitch of 1.5 is 0.15 s of the clip.
    EXPECT_NEAR(copy->time(), 0.15f, 0.03f);
    EXPECT_TRUE(s.isPlaying());
}

TEST_P(AudioSourceTest, SettingsStayInRangeAndIgnoreNonsense) {
    auto& s = source(tone(0.5));
    struct Case {
        float in, volume, pitch;
    };
    // Each input goes to both setters: volume is held to 0 to 1 and pitch to 0 to 3. The NaN row
    // has to follow the row with 9, because it expects the values set there to stay.
    const Case cases[] = {{0.5f, 0.5f, 0.5f}, {2.0f, 1.0f, 2.0f}, {-1.0f, 0.0f, 0.0f}, {9.0f, 1.0f, 3.0f},
                          {std::nanf(""), 1.0f, 3.0f}};
    for (const Case& c : cases) {
        s.setVolume(c.in);
        s.setPitch(c.in);
        EXPECT_EQ(s.volume(), c.volume) << c.in;
        EXPECT_EQ(s.pitch(), c.pitch) << c.in;
    }
    AudioListener::setVolume(3);
    EXPECT_EQ(AudioListener::volume(), 1.0f);
}

TEST_P(AudioSourceTest, ChangingTheClipStopsAndASourceWithoutClipStaysSilent) {
    auto& s = source(tone(0.5), true);
    s.play();
    // The old clip is looping and would not end by itself, so the stop must come from the change
    // of clip.
    s.setClip(tone(0.3));
    EXPECT_FALSE(s.isPlaying());
    s.setClip(nullptr);
    // Playing without a clip is allowed and does nothing.
    s.play();
    EXPECT_FALSE(s.isPlaying());
    game->advance(0.1f);
    EXPECT_EQ(audio().activeSources(), 0);
}

// Runs each test of the suite twice. A null parameter needs a name of its own, because a
// std::string cannot be built from a null pointer. gtest expands the suite when the run starts, so
// a TEST_P placed further down gets both values too.
INSTANTIATE_TEST_SUITE_P(Devices, AudioSourceTest, ::testing::Values("dummy", nullptr),
                         [](const auto& info) { return std::string(info.param ? info.param : "none"); });

}  // namespace

namespace {

// A deferred clip is made the first time it is read and only then: a
// looping sound nobody can hear never needs it, a sound that ends does, and
// a device makes it before its voice starts (never in the mixer).
TEST_P(AudioSourceTest, DeferredClipsAreMadeOnlyWhenSomethingNeedsThem) {
    // Counts how often a clip is really made. The makers below hold it by reference, so it has to
    // outlive the clips.
    int made = 0;
    auto deferred = [&made] {
        return engine::AudioClip::deferred([&made] {
            ++made;
            return *tone(0.2);
        });
    };
    auto loop = deferred();
    auto& music = source(loop);
    music.setLoop(true);
    music.play();
    game->advance(0.5f);
    // With a device the voice needs the samples; without one a loop never asks for its length, so
    // nothing is made.
    EXPECT_EQ(loop->madeYet(), GetParam() != nullptr);
    EXPECT_TRUE(music.isPlaying());

    // With a device the looping clip has been counted already. The loop keeps playing below, so
    // the count also shows that it is not made again.
    made = 0;
    auto once = deferred();
    auto& effect = source(once);
    effect.play();
    game->advance(0.5f);
    // Holds without a device as well: the source must know the clip's length to tell when it has
    // ended.
    EXPECT_EQ(made, 1);
    EXPECT_FALSE(effect.isPlaying());  // ended after its 0.2 s
    EXPECT_EQ(once->frames(), std::size_t(0.2 * engine::AudioClip::kSampleRate));
    // Reading frames() above uses the clip that exists and does not make it a second time.
    EXPECT_EQ(made, 1);
}

}  // namespace
