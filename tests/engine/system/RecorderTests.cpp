/*
 * Checks that the static Audio and Haptics calls reach the installed back end in order, using
 * recorders that store what they receive. The back end is global, so each fixture installs its own
 * recorder before a test and passes null afterwards, which detaches it. The fixture keeps a shared
 * pointer, so the recorder can still be read once it is detached.
 */
#include "engine/core/Log.h"
#include "engine/system/Audio.h"
#include "engine/system/AudioRecorder.h"
#include "engine/system/Haptics.h"
#include "engine/system/HapticsRecorder.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

class AudioTest : public ::testing::Test {
protected:
    void SetUp() override { Audio::SetBackend(_recorder); }
    void TearDown() override { Audio::SetBackend(nullptr); }

    std::shared_ptr<AudioRecorder> _recorder = std::make_shared<AudioRecorder>();
};

TEST_F(AudioTest, RecordsRequestsInOrderWithTheirSettings) {
    Audio::PlaySound("Jump");
    Audio::PlaySound("Hit", 0.5f, 1.25f, 0.1f);
    Audio::PlaySound("Jump", 0.8f);
    // Settings left out of the call arrive as 1, 1 and 0, so the recorder sees complete requests.
    std::vector<SoundRequest> expected = {
        {"Jump", 1.0f, 1.0f, 0.0f},
        {"Hit", 0.5f, 1.25f, 0.1f},
        {"Jump", 0.8f, 1.0f, 0.0f},
    };
    EXPECT_EQ(_recorder->Requests(), expected);
    EXPECT_EQ(_recorder->Names(), (std::vector<std::string>{"Jump", "Hit", "Jump"}));
    EXPECT_EQ(_recorder->Count("Jump"), 2);
    _recorder->Clear();
    EXPECT_TRUE(_recorder->Requests().empty());
}

TEST_F(AudioTest, NullBackendRestoresSilence) {
    Audio::SetBackend(nullptr);
    // Null does not leave the back end empty. Something is still installed to take the next call,
    // and the old recorder receives nothing from it.
    ASSERT_NE(Audio::Backend(), nullptr);
    Audio::PlaySound("Jump");
    EXPECT_TRUE(_recorder->Requests().empty());
}

TEST_F(AudioTest, SoundWithoutNameIsRefusedWithAWarning) {
    // The request is stopped before the back end and leaves only a warning in the log.
    LogCapture log;
    Audio::PlaySound("");
    EXPECT_TRUE(_recorder->Requests().empty());
    EXPECT_TRUE(log.Contains("without a sound name", LogLevel::Warning));
}

class HapticsTest : public ::testing::Test {
protected:
    void SetUp() override { Haptics::SetBackend(_recorder); }
    void TearDown() override { Haptics::SetBackend(nullptr); }

    std::shared_ptr<HapticsRecorder> _recorder = std::make_shared<HapticsRecorder>();
};

TEST_F(HapticsTest, RecordsPresetsInOrder) {
    const std::vector<HapticPreset> all = {
        HapticPreset::Selection,   HapticPreset::Success,     HapticPreset::Warning,
        HapticPreset::Failure,     HapticPreset::LightImpact, HapticPreset::MediumImpact,
        HapticPreset::HeavyImpact, HapticPreset::RigidImpact, HapticPreset::SoftImpact,
    };
    for (HapticPreset p : all)
        Haptics::Play(p);
    // Repeating one preset shows that duplicates are kept: the list grows to ten entries and
    // Success counts twice.
    Haptics::Play(HapticPreset::Success);
    std::vector<HapticPreset> expected = all;
    expected.push_back(HapticPreset::Success);
    EXPECT_EQ(_recorder->Presets(), expected);
    EXPECT_EQ(_recorder->Count(HapticPreset::Success), 2);
    EXPECT_STREQ(HapticPresetName(HapticPreset::MediumImpact), "MediumImpact");
    Haptics::SetBackend(nullptr);
    Haptics::Play(HapticPreset::Failure);
    // The play after detaching adds nothing to the recorder.
    EXPECT_EQ(_recorder->Presets().size(), expected.size());
}

} // namespace
