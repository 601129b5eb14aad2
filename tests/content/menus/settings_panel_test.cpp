/*
 * Drives the settings panel by taps and slider values, and checks that changes take effect at
 * once, are stored and are marked on the panel. A relaunch through the splash scene then shows
 * that the stored choices come back over the device profile. The second test leaves the panel out:
 * it writes out-of-range values to PlayerPrefs and has them applied directly. What is in force is
 * read from the static accessors of the quality, audio and vehicle settings, not from the panel.
 */
#include "game/menus/settings_panel.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/audio/audio_listener.hpp"
#include "engine/core/services.hpp"
#include "engine/ui/slider.hpp"
#include "game/menus/player_settings.hpp"
#include "menu_fixture.hpp"

using engine::AudioGroup;
using engine::AudioListener;
using engine::QualitySettings;
using menus::PlayerSettings;
using vehicle::MobileController;
using vehicle::VehicleSettings;

namespace menu_test {
namespace {

class SettingsTest : public MenuTest {
protected:
    // Works on a first launch, where the privacy panel is in the way, and on a later one, where
    // the daily reward is. The ASSERT ends only this helper, so a caller still runs on after it
    // fails.
    void openSettings() {
        open("MainMenu");
        if (shown("PrivacyPanel")) acceptConsent();
        else closeDailyReward();
        tap("SettingsButton");
        ASSERT_TRUE(shown("Settings"));
    }
    engine::Slider& slider(const char* name) { return *object("Settings", std::string("Card/") + name).get<engine::Slider>(); }
    bool marked(const std::string& choice) { return object("Settings", "Card/" + choice + "/Selected").activeSelf(); }
};

TEST_F(SettingsTest, ChangesApplyAtOnceAndAreSaved) {
    QualitySettings::setQualityLevel(2);  // as the device profile left it
    openSettings();
    EXPECT_TRUE(marked("Quality 2")) << "the profile is the default";
    EXPECT_EQ(object("Settings", "Card/Quality").get<engine::Text>()->text, QualitySettings::names()[2]);

    tap(object("Settings", "Card/Quality 4"));
    EXPECT_EQ(QualitySettings::getQualityLevel(), 4);
    EXPECT_EQ(stored(PlayerSettings::qualityKey), 4);
    EXPECT_TRUE(marked("Quality 4"));
    EXPECT_FALSE(marked("Quality 2"));

    slider("MusicVolume").setValue(0.25f);
    slider("EffectsVolume").setValue(0.6f);
    EXPECT_FLOAT_EQ(AudioListener::groupVolume(AudioGroup::Music), 0.25f);
    EXPECT_FLOAT_EQ(AudioListener::groupVolume(AudioGroup::Effects), 0.6f);
    EXPECT_FLOAT_EQ(engine::PlayerPrefs::getFloat(PlayerSettings::musicVolumeKey), 0.25f);

    tap(object("Settings", "Card/Controls 1"));
    EXPECT_EQ(VehicleSettings::mobileController(), MobileController::SteeringWheel);
    // The stored number and the scheme in force are separate constants, so both are checked; a
    // stored 1 stands for the wheel, as the damaged-values test also relies on.
    EXPECT_EQ(stored(PlayerSettings::controlsKey), PlayerSettings::SteeringWheel);
    EXPECT_TRUE(marked("Controls 1"));

    tap(object("Settings", "Card/Done"));
    EXPECT_FALSE(shown("Settings"));

    // A new launch: the splash applies the device profile, then the saved
    // settings, so the player's quality wins; the panel shows what was saved.
    relaunch();
    game().loadScene("Splash");
    game().frame();
    // One of these lines proves that the device profile ran before the saved quality was put back.
    // Which one is left open.
    EXPECT_TRUE(game().logged("HighestSettings") || game().logged("MediumSettings") || game().logged("LowSettings"));
    EXPECT_EQ(QualitySettings::getQualityLevel(), 4);
    EXPECT_FLOAT_EQ(AudioListener::groupVolume(AudioGroup::Music), 0.25f);
    EXPECT_FLOAT_EQ(AudioListener::groupVolume(AudioGroup::Effects), 0.6f);
    EXPECT_EQ(VehicleSettings::mobileController(), MobileController::SteeringWheel);
    openSettings();
    EXPECT_TRUE(marked("Quality 4"));
    EXPECT_FLOAT_EQ(slider("MusicVolume").value(), 0.25f);
    EXPECT_TRUE(marked("Controls 1"));
}

TEST_F(SettingsTest, DamagedStoredValuesAreBroughtIntoRange) {
    // The first three fields are what is stored, the last three what must be in force afterwards.
    struct Case {
        int quality;
        float volume;
        int controls;
        int quality_in_force;
        float volume_in_force;
        MobileController scheme;
    };
    // Quality and volume go to the nearest end of their range: 99 becomes 5, -3 becomes 0, 7.5 and
    // infinity become 1, -1 becomes 0. An unknown control number has no nearest value, so 42 and
    // -1 both give the touch screen.
    const Case cases[] = {
        {99, 7.5f, 42, 5, 1.0f, MobileController::TouchScreen},
        {-3, -1.0f, -1, 0, 0.0f, MobileController::TouchScreen},
        {3, std::numeric_limits<float>::infinity(), 1, 3, 1.0f, MobileController::SteeringWheel},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.quality);
        engine::PlayerPrefs::setInt(PlayerSettings::qualityKey, c.quality);
        engine::PlayerPrefs::setFloat(PlayerSettings::musicVolumeKey, c.volume);
        engine::PlayerPrefs::setInt(PlayerSettings::controlsKey, c.controls);
        PlayerSettings::applyStored();
        EXPECT_EQ(QualitySettings::getQualityLevel(), c.quality_in_force);
        EXPECT_FLOAT_EQ(AudioListener::groupVolume(AudioGroup::Music), c.volume_in_force);
        EXPECT_EQ(VehicleSettings::mobileController(), c.scheme);
    }
}

}  // namespace
}  // namespace menu_test
