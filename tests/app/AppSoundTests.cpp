// Every sound name of the game plays a clip through SDL_mixer, as the sound setting allows, and the
// committed clips are what the synthesiser makes of the committed recipes.

#include "AppFixture.h"

#include "SoundSynth.h"
#include "core/common/AudioController.h"
#include "core/common/GameSound.h"
#include "core/data/GameData.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

namespace {

// Checks the game's sounds from two ends: the mixer of the running app, and the recipe and clip
// files in the source folder. This list joins them, since each name in it must have both a loaded
// clip and a recipe. The AppSound tests start the app and need an open sound device, while the
// SoundClips tests call only the synthesiser and read files. The list keeps addresses, so building
// it never reads a string that another source file may not have constructed yet.
const std::string* const GameSounds[] = {
    &GameSound::AttackInShield,
    &GameSound::BombExplode,
    &GameSound::BulletHit,
    &GameSound::ChainBreak,
    &GameSound::ClickButton,
    &GameSound::ClickOpen,
    &GameSound::CollectMoney,
    &GameSound::DoubleKill,
    &GameSound::EnemyGetHit,
    &GameSound::FirstBlood,
    &GameSound::Gate,
    &GameSound::Godlike,
    &GameSound::MonsterKill,
    &GameSound::PlayerGetHit,
    &GameSound::Rampage,
    &GameSound::GetMoney,
    &GameSound::RockBreak,
    &GameSound::ShowMoney,
    &GameSound::SpiderShoot,
    &GameSound::SwordEnemyHit,
    &GameSound::SwordEnemyHit2,
    &GameSound::TripleKill,
    &GameSound::UltraKill,
    &GameSound::UnlockSkin,
    &GameSound::Unstoppable,
    &GameSound::WickedSick,
    &GameSound::Win,
    &GameSound::WoodBoxBreak,
    &GameSound::WoodCylinderBreak,
    &GameSound::YouLose,
    &GameSound::YouWin,
    &GameSound::SkinUnlock,
};

class AppSound : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        // A skip in the base SetUp returns only from that function, so without this check the app
        // would still be started.
        if (IsSkipped()) return;
        Start({}, false);
        ASSERT_TRUE(App().Audio().IsOpen()) << "no sound device, even the dummy one";
    }
};

TEST_F(AppSound, EveryGameSoundHasAClipTheMixerReads) {
    // A new sound needs this number, the clip count below and the list changed together. With 32
    // different names that all have clips, a count of 32 leaves no room for a clip the list lacks.
    EXPECT_EQ(std::size(GameSounds), 32u);
    for (const std::string* name : GameSounds)
        EXPECT_TRUE(App().Audio().HasClip(*name)) << "no clip for " << *name;
    EXPECT_EQ(App().Audio().ClipCount(), 32);
}

TEST_F(AppSound, APlayReachesTheMixerOnlyWhileSoundIsOn) {
    Frames(1);
    // Counted after a first frame, so that sounds started by then are left out and the checks
    // below see only their own plays.
    int started = App().Audio().StartedCount();
    AudioController::PlaySound(GameSound::Win);
    Frames(1);
    EXPECT_EQ(App().Audio().StartedCount(), started + 1);
    GameData::SetSoundOn(false);
    AudioController::PlaySound(GameSound::Win);
    Frames(1);
    EXPECT_EQ(App().Audio().StartedCount(), started + 1);
    // The last count is two above the start, not three: the play asked for while sound was off is
    // dropped, not kept until sound returns.
    GameData::SetSoundOn(true);
    AudioController::PlaySound(GameSound::CollectMoney);
    Frames(1);
    EXPECT_EQ(App().Audio().StartedCount(), started + 2);
}

// Needs no display: the clips under assets/Sounds are the synthesiser's output, byte for byte.
TEST(SoundClips, AreTheSynthesisersOutputForTheCommittedRecipes) {
    std::ifstream file(std::string(WEBROPE_SOURCE_DIR) + "/tools/sounds/sounds.json");
    // The `false` turns exceptions off: a missing or malformed file gives a discarded value, which
    // the next line reports.
    nlohmann::json document = nlohmann::json::parse(file, nullptr, false);
    ASSERT_FALSE(document.is_discarded());
    std::vector<tools::SoundRecipe> recipes;
    std::string error;
    ASSERT_TRUE(tools::SoundSynth::ParseRecipes(document, recipes, error)) << error;
    std::set<std::string> names, files;
    for (const tools::SoundRecipe& recipe : recipes) {
        names.insert(recipe.name);
        // A clip that cannot be opened reads as no bytes, so it fails the comparison instead of
        // stopping the loop.
        std::ifstream clip(std::string(WEBROPE_SOURCE_DIR) + "/assets/Sounds/" + recipe.name + ".wav",
                           std::ios::binary);
        std::vector<uint8_t> committed((std::istreambuf_iterator<char>(clip)),
                                       std::istreambuf_iterator<char>());
        EXPECT_TRUE(committed == tools::SoundSynth::Wav(tools::SoundSynth::Render(recipe)))
            << recipe.name << ".wav is not what the recipe makes; run sound_synth again";
    }
    // Comparing whole sets works both ways: a recipe without a clip fails, and so does a stray
    // file in the folder, whatever its extension.
    for (const auto& entry :
         std::filesystem::directory_iterator(std::string(WEBROPE_SOURCE_DIR) + "/assets/Sounds"))
        files.insert(entry.path().stem().string());
    EXPECT_EQ(names, files);
    for (const std::string* name : GameSounds)
        EXPECT_TRUE(names.count(*name)) << "no recipe for " << *name;
}

TEST(SoundClips, ABadRecipeIsRefusedWithTheSoundAndTheField) {
    struct Case {
        const char* json;
        const char* message;
    };
    // Every text here is well-formed JSON, so a refusal comes from the recipe rules and not from
    // the parser. The messages are matched as parts of the error.
    const Case cases[] = {
        {R"({"sounds": [{"name": "a", "layers": [{"wave": "organ"}]}]})", "a: layers: wave 'organ'"},
        {R"({"sounds": [{"name": "b", "layers": [{"hz": [1, 2, 3]}]}]})", "b: layers: hz is"},
        {R"({"sounds": [{"name": "c"}]})", "c: no layers"},
        {R"({"sounds": [{"layers": []}]})", "a sound has no name"},
        {R"({"noises": []})", "needs a \"sounds\" list"},
    };
    for (const Case& c : cases) {
        // Made anew for each case, so an earlier case's error cannot satisfy a later one.
        std::vector<tools::SoundRecipe> recipes;
        std::string error;
        EXPECT_FALSE(tools::SoundSynth::ParseRecipes(nlohmann::json::parse(c.json), recipes, error))
            << c.json;
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
}

} // namespace
