/*
 * Checks how skins are found, selected, saved and unlocked. The skin controller ties three things
 * together: the saved name of the current skin, the saved record of each skin, and the asset with
 * its unlock conditions that gets attached to that record. Tests change the saved data or the
 * asset, call the controller and then read back GameData, the log and the recorded sounds. The
 * later fixture points the resource root at a folder of its own, so that assets are missing unless
 * a test writes them.
 */
#include "support/TestWorld.h"

#include "core/data/GameData.h"
#include "core/events/EventDispatcher.h"
#include "core/events/EventDispatcherExtension.h"
#include "core/skins/CharacterAsset.h"
#include "engine/core/Resources.h"
#include "engine/system/Audio.h"
#include "engine/system/AudioRecorder.h"
#include "gameplay/skins/SkinController.h"

#include <any>

using namespace engine;

namespace {

// Counts the posts of ChangeCharacter. It registers when enabled, so it has to be in the world
// before the change it should count.
class ChangeListener : public Component {
public:
    int changes = 0;
    void OnChange(const std::any&) { ++changes; }

protected:
    void OnEnable() override {
        EventDispatcherExtension::RegisterListener(this, EventID::ChangeCharacter, &ChangeListener::OnChange);
    }
};

class SkinControllerTest : public TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        Audio::SetBackend(audio);
    }
    void TearDown() override {
        // The backend is set for the whole program, not for this fixture, so it is taken back
        // before the next test brings its own recorder.
        Audio::SetBackend(nullptr);
        TestWorld::TearDown();
    }
    SkinController* MakeSkins() { return world().CreateObject("Skins")->AddComponent<SkinController>(); }
    // An asset of the given levels and ads, attached to the key's record in place of the authored one.
    std::shared_ptr<CharacterData> WithAsset(SkinController& skins, CharacterKey key, int levelToUnlock,
                                             int totalAdsToUnlock) {
        // Only the asset is replaced. The caller gets the controller's shared record, so a counter
        // changed through the result is what the controller sees too.
        auto asset = std::make_shared<CharacterAsset>();
        asset->characterKey = key;
        asset->levelToUnlock = levelToUnlock;
        asset->totalAdsToUnlock = totalAdsToUnlock;
        auto data = skins.GetCharacterData(key);
        data->asset = asset;
        return data;
    }

    std::shared_ptr<AudioRecorder> audio = std::make_shared<AudioRecorder>();
};

TEST_F(SkinControllerTest, EveryKeyHasItsAssetPathInSearchOrder) {
    SkinController* skins = MakeSkins();
    EXPECT_EQ(SkinController::Instance.Get(), skins);
    ASSERT_EQ(skins->loadPath.size(), 17u);
    // Key values in the order the controller searches them: 3 and 1 have changed places. The
    // position matters, because the first match wins when a skin is looked up by level.
    const int order[] = {0, 3, 2, 1, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
    for (size_t i = 0; i < 17; ++i) {
        EXPECT_EQ(static_cast<int>(skins->loadPath[i].first), order[i]);
        EXPECT_EQ(skins->loadPath[i].second,
                  "Skins/" + CharacterKeyName(static_cast<CharacterKey>(order[i])));
    }
}

TEST_F(SkinControllerTest, TheSavedSkinIsSelectedAndUnreadableTextSelectsTheBasicSkin) {
    struct Case {
        const char* saved;
        CharacterKey selected;
    };
    // Text is accepted as an exact name or as a key's number, so "3" gives Pirate. Case counts,
    // which makes "ninja" unreadable, and "17" is just past the last key, 16.
    const Case cases[] = {
        {"", CharacterKey::Basic},      {"Ninja", CharacterKey::Ninja},  {"3", CharacterKey::Pirate},
        {"ninja", CharacterKey::Basic}, {"Nobody", CharacterKey::Basic}, {"17", CharacterKey::Basic},
    };
    for (const Case& c : cases) {
        // Saved before the controller is made, since a new controller takes its selection from the
        // saved text; each round therefore makes another one.
        GameData::SetCurrentCharacter(c.saved);
        EXPECT_EQ(MakeSkins()->currentCharacter, c.selected) << "saved '" << c.saved << "'";
    }
}

TEST_F(SkinControllerTest, SelectionIsSavedByNameAndAChangeIsPosted) {
    SkinController* skins = MakeSkins();
    auto* listener = world().CreateObject("Level")->AddComponent<ChangeListener>();
    skins->SetCurrentCharacter(CharacterKey::Viking);
    EXPECT_EQ(GameData::CurrentCharacter(), "Viking");
    // SetCurrentCharacter saves without a post; the same step through ChangeCurrentCharacter below
    // is what listeners hear about.
    EXPECT_EQ(listener->changes, 0);
    skins->ChangeCurrentCharacter(CharacterKey::Knight);
    EXPECT_EQ(GameData::CurrentCharacter(), "Knight");
    EXPECT_EQ(skins->currentCharacter, CharacterKey::Knight);
    EXPECT_EQ(listener->changes, 1);
}

TEST_F(SkinControllerTest, DataIsTheSavedRecordWithItsAssetAttached) {
    SkinController* skins = MakeSkins();
    auto data = skins->GetCharacterData(CharacterKey::Robot);
    ASSERT_TRUE(data);
    ASSERT_TRUE(data->asset);
    EXPECT_EQ(data->asset->characterKey, CharacterKey::Robot);
    // Compares pointers, not contents: the controller hands out the very record kept in GameData.
    // That is why the count set below ends up in the saved text without being handed back.
    EXPECT_EQ(GameData::CharacterDatas().at(CharacterKey::Robot), data);
    EXPECT_EQ(skins->GetCharacterData(CharacterKey::Robot), data);

    data->countAdsWatched = 2;
    GameData::SaveCharacterDatas();
    // The closing brace right after the count shows that the attached asset is not written with
    // the record.
    EXPECT_NE(GameData::JsonCharacterDatas().find("\"Robot\":{\"unlocked\":false,\"countAdsWatched\":2}"),
              std::string::npos);
}

TEST_F(SkinControllerTest, ASkinCountsAsUnlockedOnceItsLevelIsWonAndItsAdsAreWatched) {
    SkinController* skins = MakeSkins();
    auto byLevel = WithAsset(*skins, CharacterKey::Ninja, 10, 0);
    // Reaching the level is not enough: with 10 required, the skin is locked while the level is 10
    // and unlocked at 11, once level 10 has been won.
    SystemData::SetLevel(10);
    EXPECT_FALSE(byLevel->IsUnlocked());
    SystemData::SetLevel(11);
    EXPECT_TRUE(byLevel->IsUnlocked());

    // A required level of 0 is already passed at level 1, which leaves the ads to decide: 2 of 3
    // keeps the skin locked, 3 of 3 unlocks it.
    auto byAds = WithAsset(*skins, CharacterKey::Pirate, 0, 3);
    SystemData::SetLevel(1);
    byAds->countAdsWatched = 2;
    EXPECT_FALSE(byAds->IsUnlocked());
    byAds->countAdsWatched = 3;
    EXPECT_TRUE(byAds->IsUnlocked());
}

TEST_F(SkinControllerTest, UnlockingAnUnlockedSkinOnlySelectsIt) {
    SkinController* skins = MakeSkins();
    WithAsset(*skins, CharacterKey::Ninja, 0, 0);
    SystemData::SetLevel(5);
    // Taken after the asset is attached, so the comparison below covers the unlock call alone.
    const std::string savedBefore = GameData::JsonCharacterDatas();
    EXPECT_TRUE(skins->UnlockCharacter(CharacterKey::Ninja));
    EXPECT_EQ(skins->currentCharacter, CharacterKey::Ninja);
    EXPECT_EQ(GameData::CurrentCharacter(), "Ninja");
    EXPECT_EQ(GameData::JsonCharacterDatas(), savedBefore);
    EXPECT_TRUE(audio->Names().empty());
}

TEST_F(SkinControllerTest, UnlockingOutsideTheGameplaySceneSavesWithoutASound) {
    SkinController* skins = MakeSkins(); // no gameplay controller: the loading scene
    // False does not mean that the unlock failed: the lines below find the skin unlocked, saved
    // and selected.
    EXPECT_FALSE(skins->UnlockCharacter(CharacterKey::Knight));
    EXPECT_TRUE(skins->GetCharacterData(CharacterKey::Knight)->unlocked);
    EXPECT_NE(GameData::JsonCharacterDatas().find("\"Knight\":{\"unlocked\":true"), std::string::npos);
    EXPECT_EQ(GameData::CurrentCharacter(), "Knight");
    EXPECT_TRUE(audio->Names().empty());
}

TEST_F(SkinControllerTest, TheSkinEarnedAroundALevelIsTheFirstInSearchOrder) {
    SkinController* skins = MakeSkins();
    struct Case {
        int level;
        const char* skin; // empty: none
    };
    // The authored ranges are chained, so a boundary level lies in two ranges and the earlier
    // skin in the order 0, 3, 2, 1, 4, ... wins.
    const Case cases[] = {{0, "Basic"}, {1, "Pirate"}, {4, "Pirate"}, {5, "Knight"}, {8, "Knight"},
                          {9, "Ninja"}, {60, "Clown"}, {65, ""},      {75, "Mummy"}, {500, ""}};
    for (const Case& c : cases) {
        auto data = skins->GetCharacterOpenAtLevel(c.level);
        // An empty name stands for a level at which no skin is earned. The round ends there,
        // because there is no record whose asset could be read.
        if (*c.skin == '\0') {
            EXPECT_FALSE(data) << "level " << c.level;
            continue;
        }
        ASSERT_TRUE(data) << "level " << c.level;
        EXPECT_EQ(CharacterKeyName(data->asset->characterKey), c.skin) << "level " << c.level;
    }
    // Basic comes first in the search and is passed over at level 4, where Pirate is the result.
    EXPECT_TRUE(log.Contains("suit: Basic - level: 4", LogLevel::Info));
}

// Repeats the fixture with assets read from the test's own data folder. Nothing is there at first,
// so a test decides which skins exist by writing their files before it makes the controller.
class SkinControllerMissingAssets : public SkinControllerTest {
protected:
    void SetUp() override {
        SkinControllerTest::SetUp();
        Resources::SetRoot(dataDir + "/assets");
    }
};

TEST_F(SkinControllerMissingAssets, AMissingSkinFallsBackToTheBasicSkin) {
    WriteDataFile("assets/Skins/Basic.json",
                  R"({"$record": "CharacterAsset", "name": "Spidey", "characterKey": "Basic"})");
    SkinController* skins = MakeSkins();
    auto asset = skins->GetCharacterAsset(CharacterKey::Wizard);
    ASSERT_TRUE(asset);
    EXPECT_EQ(asset->name, "Spidey");
    EXPECT_TRUE(log.Contains("Skins/Wizard", LogLevel::Error));

    // Unlocking it selects the skin that stands in for it.
    skins->UnlockCharacter(CharacterKey::Wizard);
    EXPECT_EQ(skins->currentCharacter, CharacterKey::Basic);
}

TEST_F(SkinControllerMissingAssets, TheStandInLeavesTheMissingSkinsOwnRecordAsItWas) {
    WriteDataFile("assets/Skins/Basic.json",
                  R"({"$record": "CharacterAsset", "name": "Spidey", "characterKey": "Basic"})");
    auto wizard = std::make_shared<CharacterData>();
    wizard->countAdsWatched = 2;
    GameData::CharacterDatas()[CharacterKey::Wizard] = wizard;
    SkinController* skins = MakeSkins();

    auto data = skins->GetCharacterData(CharacterKey::Wizard);
    ASSERT_TRUE(data);
    ASSERT_TRUE(data->asset);
    EXPECT_EQ(data->asset->characterKey, CharacterKey::Basic) << "the basic skin stands in";
    // The returned record has an asset and this one has none, so they are two records. Attaching
    // the basic asset here would judge the wizard by the basic skin's unlock conditions.
    EXPECT_FALSE(wizard->asset);
    EXPECT_FALSE(wizard->IsUnlocked());

    skins->UnlockCharacter(CharacterKey::Wizard);
    EXPECT_EQ(skins->currentCharacter, CharacterKey::Basic);
    EXPECT_EQ(GameData::CharacterDatas()[CharacterKey::Wizard], wizard);
    EXPECT_FALSE(wizard->unlocked);
    EXPECT_EQ(wizard->countAdsWatched, 2);
    EXPECT_FALSE(wizard->IsUnlocked());
}

TEST_F(SkinControllerMissingAssets, WithoutAnyAssetNothingIsDereferenced) {
    SkinController* skins = MakeSkins();
    auto data = skins->GetCharacterData(CharacterKey::Ninja);
    // A record comes back even when no asset can be loaded, so callers must check `asset`
    // separately from the record.
    ASSERT_TRUE(data);
    EXPECT_FALSE(data->asset);
    EXPECT_FALSE(skins->GetCharacterOpenAtLevel(3));
    EXPECT_FALSE(skins->UnlockCharacter(CharacterKey::Ninja));
    // With no basic skin to stand in, the requested key itself stays selected, although the unlock
    // returned false.
    EXPECT_EQ(skins->currentCharacter, CharacterKey::Ninja);
    EXPECT_TRUE(log.Contains("the basic skin has no asset", LogLevel::Error));
}

} // namespace
