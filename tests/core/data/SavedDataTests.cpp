/*
 * Checks the values that SystemData and GameData keep between runs: their defaults, the keys they
 * are stored under and the rules applied on a write. Many tests write through the accessors and
 * read engine::Prefs directly, or the other way round, so a changed key or format is noticed.
 * Listeners for a resource kind are told when its total changes. The last test covers values that
 * live in memory and end with the run.
 */
#include "support/TestWorld.h"

#include "core/data/GameData.h"
#include "core/data/SystemData.h"
#include "engine/core/Component.h"
#include "engine/core/StaticState.h"
#include "engine/prefs/Prefs.h"

using engine::Prefs;

namespace {

class SavedData : public TestWorld {};

TEST_F(SavedData, AFreshInstallReadsItsDefaults) {
    EXPECT_EQ(SystemData::Level(), 1);
    EXPECT_EQ(SystemData::Money(), 0);
    EXPECT_EQ(SystemData::CountAppOpen(), 0);
    EXPECT_EQ(SystemData::CountOpenInOneDay(), 0);
    EXPECT_EQ(SystemData::CountTutorialFinish(), 0);
    EXPECT_EQ(SystemData::LastOpenDate(), engine::DateTime::MinValue());
    // Sound and vibration start on while Rate and ShowAd start off, so a missing entry must not be
    // treated as a stored 0.
    EXPECT_TRUE(GameData::SoundOn());
    EXPECT_TRUE(GameData::VibrationOn());
    EXPECT_FALSE(GameData::Rate());
    EXPECT_FALSE(GameData::ShowAd());
    EXPECT_EQ(GameData::CurrentCharacter(), "");
    EXPECT_EQ(GameData::TotalPlayTime(), 0);
    EXPECT_EQ(GameData::TotalBoosterSpeed(), 0);
    EXPECT_EQ(GameData::CurrentHealth(), 0);
    EXPECT_EQ(GameData::CountUnlockRandomWithMoney(), 0);
    EXPECT_EQ(GameData::GetTotalStarModeSpecial(), 0);
    EXPECT_TRUE(GameData::CharacterDatas().empty());
    EXPECT_FALSE(Prefs::HasKey("Level")) << "reading a default writes nothing";
}

TEST_F(SavedData, ValuesLiveUnderTheirKeys) {
    SystemData::SetLevel(5);
    SystemData::SetMoney(120);
    SystemData::SetCountAppOpen(3);
    GameData::SetCurrentCharacter("Ninja");
    GameData::SetTotalBoosterSpeed(2);
    // Existing saves depend on these literal keys; after a rename, the old entries would no longer
    // be found and the defaults would be read instead.
    EXPECT_EQ(Prefs::GetInt("Level"), 5);
    EXPECT_EQ(Prefs::GetInt("Resource_Money"), 120);
    EXPECT_EQ(Prefs::GetInt("CountAppOpen"), 3);
    EXPECT_EQ(Prefs::GetString("CurrentCharacter"), "Ninja");
    EXPECT_EQ(Prefs::GetInt("TotalBoosterSpeed"), 2);
}

// One case: the entry to write, the getter to call, the number stored and the answer expected. The
// getters are static, so a plain function pointer can hold them.
struct FlagCase {
    const char* key;
    bool (*read)();
    int stored;
    bool expected;
};

class Flags : public SavedData, public ::testing::WithParamInterface<FlagCase> {};

TEST_P(Flags, ReadTrueOnlyWhenTheEntryIsOne) {
    const FlagCase& c = GetParam();
    Prefs::SetInt(c.key, c.stored);
    // The getters compare with 1 instead of testing for non-zero, so 2 and -1 read as false.
    EXPECT_EQ(c.read(), c.expected) << c.key << " holding " << c.stored;
}

INSTANTIATE_TEST_SUITE_P(, Flags,
                         ::testing::Values(FlagCase{"SoundOn", &GameData::SoundOn, 2, false},
                                           FlagCase{"SoundOn", &GameData::SoundOn, 0, false},
                                           FlagCase{"SoundOn", &GameData::SoundOn, 1, true},
                                           FlagCase{"VibrationOn", &GameData::VibrationOn, -1, false},
                                           FlagCase{"Rate", &GameData::Rate, 1, true},
                                           FlagCase{"Rate", &GameData::Rate, 2, false},
                                           FlagCase{"ShowAd", &GameData::ShowAd, 1, true}));

TEST_F(SavedData, FlagsAreWrittenAsOneOrZero) {
    GameData::SetSoundOn(false);
    GameData::SetRate(true);
    // The default 7 is neither 0 nor 1, so the check passes only if the entry was really written.
    EXPECT_EQ(Prefs::GetInt("SoundOn", 7), 0);
    EXPECT_EQ(Prefs::GetInt("Rate", 7), 1);
    EXPECT_FALSE(GameData::SoundOn());
    EXPECT_TRUE(GameData::Rate());
}

TEST_F(SavedData, ResourceKeysUseTheKindsName) {
    EXPECT_EQ(SystemData::GetResourceKey(ResourceType::Money), "Resource_Money");
    EXPECT_EQ(SystemData::GetResourceKey(ResourceType::Character), "Resource_Character");
    // A kind outside the named ones falls back to its number: kind 2 gives "Resource_2".
    EXPECT_EQ(SystemData::GetResourceKey(static_cast<ResourceType>(2)), "Resource_2");
    // Nothing is stored for this kind, so the second argument comes back as the default.
    EXPECT_EQ(SystemData::GetTotalResource(ResourceType::Character, 4), 4);
}

// Reads the total from inside the callback, so the list shows both how often the listener was
// called and whether the new total was already stored by then.
class Wallet : public engine::Component {
public:
    std::vector<int> seen;
    void OnMoneyChanged() { seen.push_back(SystemData::Money()); }
};

TEST_F(SavedData, MoneyListenersFireOnlyOnAChangeAndReadTheNewTotal) {
    auto* wallet = world().CreateObject("Wallet")->AddComponent<Wallet>();
    SystemData::RegisterResourceListener(ResourceType::Money, wallet, &Wallet::OnMoneyChanged);
    SystemData::SetMoney(0); // the stored total already
    EXPECT_TRUE(wallet->seen.empty());
    SystemData::SetMoney(100);
    EXPECT_EQ(wallet->seen, (std::vector<int>{100}));
    SystemData::SetMoney(100);
    EXPECT_EQ(wallet->seen, (std::vector<int>{100}));
    // Listeners are kept apart by kind, so a change to Character does not reach a Money listener.
    SystemData::SetTotalResource(ResourceType::Character, 3); // another kind
    EXPECT_EQ(wallet->seen, (std::vector<int>{100}));

    // Removal takes the same kind, object and method that were registered.
    SystemData::RemoveResourceListener(ResourceType::Money, wallet, &Wallet::OnMoneyChanged);
    SystemData::SetMoney(40);
    EXPECT_EQ(wallet->seen, (std::vector<int>{100}));
    EXPECT_EQ(SystemData::Money(), 40);
}

TEST_F(SavedData, RemovingAListenerThatWasNeverAddedIsHarmless) {
    auto* wallet = world().CreateObject("Wallet")->AddComponent<Wallet>();
    // Must be harmless so that a component can remove its listener on the way out without tracking
    // whether it was added.
    SystemData::RemoveResourceListener(ResourceType::Money, wallet, &Wallet::OnMoneyChanged);
    SystemData::SetMoney(10);
    EXPECT_TRUE(wallet->seen.empty());
}

TEST_F(SavedData, AStarResultOnlyCountsWhenItBeatsTheBest) {
    Prefs::SetInt("StarLevelSpecial4", 3);
    Prefs::SetInt("TotalStarModeSpecial", 5);
    GameData::SetStarLevelSpecial(4, 2);
    EXPECT_EQ(GameData::GetStarLevelSpecial(4), 3);
    EXPECT_EQ(GameData::GetTotalStarModeSpecial(), 5);

    Prefs::SetInt("StarLevelSpecial4", 1);
    GameData::SetStarLevelSpecial(4, 2);
    EXPECT_EQ(Prefs::GetInt("StarLevelSpecial4"), 2);
    // The total grows by the improvement, not by the whole result: 5 + (2 - 1) = 6.
    EXPECT_EQ(Prefs::GetInt("TotalStarModeSpecial"), 6);
}

TEST_F(SavedData, TheStarTotalIsTheSumOfTheBests) {
    GameData::SetStarLevelSpecial(1, 2);
    GameData::SetStarLevelSpecial(12, 1);
    GameData::SetStarLevelSpecial(12, 3);
    GameData::SetStarLevelSpecial(1, 1);
    EXPECT_EQ(Prefs::GetInt("StarLevelSpecial12"), 3);
    // Level 1 adds 2, and level 12 adds 1 and then 2 more when its best goes from 1 to 3. The last
    // result for level 1 is worse than its best and adds nothing, so the total is 2 + 3 = 5.
    EXPECT_EQ(GameData::GetTotalStarModeSpecial(), 5);
}

TEST_F(SavedData, PlaysOfASpecialLevelCountUp) {
    GameData::PushOneNumberPlaysLevel(12);
    GameData::PushOneNumberPlaysLevel(12);
    EXPECT_EQ(GameData::GetNumberPlaysLevel(12), 2);
    EXPECT_EQ(Prefs::GetInt("NumberPlaysLevelSpecial12"), 2);
    // The level number ends the key, so level 1 must stay at 0 although "12" begins with the same
    // digit.
    EXPECT_EQ(GameData::GetNumberPlaysLevel(1), 0);
}

TEST_F(SavedData, TheLastOpenDateRoundTripsExactly) {
    // The current time can carry a part below the second, and the equality check then needs the
    // stored text to keep it.
    engine::DateTime local = engine::DateTime::Now();
    SystemData::SetLastOpenDate(local);
    EXPECT_EQ(SystemData::LastOpenDate(), local);
    // Two seconds before midnight, a shift between time zones during the round trip could move the
    // date, so the day is checked as well.
    engine::DateTime plain(2026, 3, 2, 23, 59, 58, 0);
    SystemData::SetLastOpenDate(plain);
    EXPECT_EQ(SystemData::LastOpenDate(), plain);
    EXPECT_EQ(SystemData::LastOpenDate().Day(), 2);
}

TEST_F(SavedData, AnUnreadableLastOpenDateReadsAsTheMinimumAndIsReported) {
    // This text has a form that the reader does not accept; the result is the same minimum that an
    // unset date gives, plus a warning.
    Prefs::SetString("LastOpenDate", "3/2/2026 11:59:58 PM");
    EXPECT_EQ(SystemData::LastOpenDate(), engine::DateTime::MinValue());
    EXPECT_TRUE(log.Contains("LastOpenDate", engine::LogLevel::Warning));
    EXPECT_EQ(Prefs::GetString("LastOpenDate"), "3/2/2026 11:59:58 PM") << "the saved text is left alone";
}

TEST_F(SavedData, ValuesOfTheRunAreNotSaved) {
    engine::DateTime start(2026, 3, 2, 16, 0, 0);
    GameData::SetTimeStartGame(start);
    GameData::SetPrepareToDisplaySuggestNewModeAtHome(true);
    EXPECT_EQ(GameData::TimeStartGame(), start);
    EXPECT_TRUE(GameData::PrepareToDisplaySuggestNewModeAtHome());
    // Clearing the static state stands for a new run; values without a stored entry go back to
    // their defaults.
    engine::StaticState::ResetAll();
    EXPECT_EQ(GameData::TimeStartGame(), engine::DateTime());
    EXPECT_FALSE(GameData::PrepareToDisplaySuggestNewModeAtHome());
}

} // namespace
