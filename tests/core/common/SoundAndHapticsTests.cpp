/*
 * Checks that sounds and vibrations asked for by the game reach the engine's backends, and that
 * the settings in GameData can silence them. The fixture installs recorders as backends; a test
 * calls AudioController or VibrateUtil and then reads what the recorders hold.
 */
#include "support/TestWorld.h"

#include "core/common/AudioController.h"
#include "core/common/GameSound.h"
#include "core/common/VibrateUtil.h"
#include "core/data/GameData.h"
#include "engine/system/Audio.h"
#include "engine/system/AudioRecorder.h"
#include "engine/system/Haptics.h"
#include "engine/system/HapticsRecorder.h"

using engine::HapticPreset;

namespace {

class SoundAndHaptics : public TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        engine::Audio::SetBackend(audio);
        engine::Haptics::SetBackend(haptics);
    }
    void TearDown() override {
        // The backends are set for the whole engine, so they are cleared here; otherwise a later
        // test could still send its requests to this test's recorders.
        engine::Audio::SetBackend(nullptr);
        engine::Haptics::SetBackend(nullptr);
        TestWorld::TearDown();
    }
    // GoogleTest builds a new fixture object for each test, so both recorders start fresh.
    std::shared_ptr<engine::AudioRecorder> audio = std::make_shared<engine::AudioRecorder>();
    std::shared_ptr<engine::HapticsRecorder> haptics = std::make_shared<engine::HapticsRecorder>();
};

TEST_F(SoundAndHaptics, SoundsPlayByNameAtFullVolumeWithoutPitchOrDelay) {
    AudioController::PlaySound(GameSound::Win);
    ASSERT_EQ(audio->Requests().size(), 1u);
    EXPECT_EQ(audio->Requests()[0], (engine::SoundRequest{"win", 1.0f, 1.0f, 0.0f}));
}

TEST_F(SoundAndHaptics, TheSoundSettingIsReadAtEachCall) {
    GameData::SetSoundOn(false);
    AudioController::PlaySound("win");
    EXPECT_TRUE(audio->Requests().empty());
    GameData::SetSoundOn(true);
    AudioController::PlaySound("win");
    // One name after two calls: the sound asked for while muted was dropped, not held back and
    // played later.
    EXPECT_EQ(audio->Names(), (std::vector<std::string>{"win"}));
}

TEST_F(SoundAndHaptics, EachVibrationPlaysItsPreset) {
    VibrateUtil::VibrateSelection();
    VibrateUtil::VibrateSuccess();
    VibrateUtil::VibrateLightImpact();
    VibrateUtil::VibrateMediumImpact();
    VibrateUtil::VibrateHeavyImpact();
    VibrateUtil::VibrateSoftImpact();
    EXPECT_EQ(haptics->Presets(),
              (std::vector<HapticPreset>{HapticPreset::Selection, HapticPreset::Success,
                                         HapticPreset::LightImpact, HapticPreset::MediumImpact,
                                         HapticPreset::HeavyImpact, HapticPreset::SoftImpact}));
}

TEST_F(SoundAndHaptics, NoVibrationWhileItIsSwitchedOff) {
    GameData::SetVibrationOn(false);
    VibrateUtil::VibrateHeavyImpact();
    EXPECT_TRUE(haptics->Presets().empty());
    GameData::SetVibrationOn(true);
    VibrateUtil::VibrateHeavyImpact();
    // A count of 1 shows that the call made while vibration was off is not made up for afterwards.
    EXPECT_EQ(haptics->Count(HapticPreset::HeavyImpact), 1);
}

} // namespace
