/*
 * Records the clip names sent to the audio backend and checks them after a skin is unlocked. The
 * fixture installs the recorder before it creates the SkinController and removes it before the
 * world goes; each test then adds a GameController before unlocking.
 */
#include "support/TestWorld.h"

#include "core/data/GameData.h"
#include "engine/system/Audio.h"
#include "engine/system/AudioRecorder.h"
#include "gameplay/level/GameController.h"
#include "gameplay/skins/SkinController.h"

using namespace engine;

namespace {

class SkinUnlockSoundTest : public TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        Audio::SetBackend(audio);
        skins = world().CreateObject("Skins")->AddComponent<SkinController>();
    }
    void TearDown() override {
        Audio::SetBackend(nullptr);
        TestWorld::TearDown();
    }

    std::shared_ptr<AudioRecorder> audio = std::make_shared<AudioRecorder>();
    SkinController* skins = nullptr;
};

TEST_F(SkinUnlockSoundTest, UnlockingInTheGameplaySceneSoundsOnlyForANewSkin) {
    world().CreateObject("Game")->AddComponent<GameController>();
    EXPECT_FALSE(skins->UnlockCharacter(CharacterKey::Samurai));
    EXPECT_EQ(audio->Names(), (std::vector<std::string>{"unlock_skin"}));
    // UnlockCharacter returns whether the skin was already unlocked: false the first time, true
    // now. The count of 1 therefore includes the first call's sound and shows the repeat added
    // none.
    EXPECT_TRUE(skins->UnlockCharacter(CharacterKey::Samurai));
    EXPECT_EQ(audio->Count("unlock_skin"), 1);
}

TEST_F(SkinUnlockSoundTest, NoSoundWhileSoundIsSwitchedOff) {
    world().CreateObject("Game")->AddComponent<GameController>();
    GameData::SetSoundOn(false);
    EXPECT_FALSE(skins->UnlockCharacter(CharacterKey::Samurai));
    EXPECT_TRUE(audio->Names().empty());
}

} // namespace
