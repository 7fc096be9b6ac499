/*
 * Checks how the table of skin records is saved and loaded as one JSON text under
 * "JsonCharacterDatas". GameData::CharacterDatas reads that text on first use and then hands out
 * the same table from memory, and SaveCharacterDatas writes it back. Restart clears the static
 * state, so the next use loads again and shows what was really stored. Damage is handled at two
 * levels: a bad member is skipped but kept for the next save, while a text that is no table at all
 * is copied to a backup entry and the table starts empty.
 */
#include "support/TestWorld.h"

#include "core/data/CharacterDataJson.h"
#include "core/data/GameData.h"
#include "engine/core/StaticState.h"
#include "engine/prefs/Prefs.h"

using engine::Prefs;

namespace {

class SkinTable : public TestWorld {
protected:
    // A new run: the table is read from the store again.
    static void Restart() { engine::StaticState::ResetAll(); }
    static std::shared_ptr<CharacterData> Record(bool unlocked, int ads) {
        auto d = std::make_shared<CharacterData>();
        d->unlocked = unlocked;
        d->countAdsWatched = ads;
        return d;
    }
};

TEST_F(SkinTable, SavingWritesOneCompactMemberPerTouchedSkin) {
    GameData::CharacterDatas()[CharacterKey::Knight] = Record(true, 2);
    GameData::SaveCharacterDatas();
    // The whole text is compared: no spaces, and no members for skins that were never given a
    // record.
    EXPECT_EQ(Prefs::GetString("JsonCharacterDatas"), R"({"Knight":{"unlocked":true,"countAdsWatched":2}})");
}

TEST_F(SkinTable, MembersKeepUnlockedBeforeCountAdsWatched) {
    CharacterDataMap table{{CharacterKey::Basic, Record(false, 0)}, {CharacterKey::King, Record(true, 14)}};
    EXPECT_EQ(
        CharacterDataJson::Write(table),
        R"({"Basic":{"unlocked":false,"countAdsWatched":0},"King":{"unlocked":true,"countAdsWatched":14}})");
}

TEST_F(SkinTable, TheTableIsLoadedOnceAndHandsOutTheSameRecords) {
    Prefs::SetString("JsonCharacterDatas", R"({"Pirate":{"unlocked":false,"countAdsWatched":1}})");
    CharacterDataMap& table = GameData::CharacterDatas();
    ASSERT_EQ(table.size(), 1u);
    // This copies the shared pointer, not the record, so the change made through it below is also
    // a change to the table.
    std::shared_ptr<CharacterData> pirate = table.at(CharacterKey::Pirate);
    EXPECT_EQ(pirate->countAdsWatched, 1);

    // Changes live in memory: the store is not read again until the next run.
    Prefs::SetString("JsonCharacterDatas", "{}");
    pirate->countAdsWatched = 3;
    EXPECT_EQ(GameData::CharacterDatas().at(CharacterKey::Pirate).get(), pirate.get());
    GameData::SaveCharacterDatas();

    // Static state is lost but the stored text stays, so the 3 read below can only come from the
    // save above.
    Restart();
    EXPECT_EQ(GameData::CharacterDatas().at(CharacterKey::Pirate)->countAdsWatched, 3);
}

TEST_F(SkinTable, SavedTablesRoundTrip) {
    GameData::CharacterDatas()[CharacterKey::Basic] = Record(true, 0);
    GameData::CharacterDatas()[CharacterKey::Diver] = Record(false, 2);
    GameData::SaveCharacterDatas();
    std::string saved = Prefs::GetString("JsonCharacterDatas");
    Restart();
    CharacterDataMap& table = GameData::CharacterDatas();
    ASSERT_EQ(table.size(), 2u);
    EXPECT_TRUE(table.at(CharacterKey::Basic)->unlocked);
    EXPECT_EQ(table.at(CharacterKey::Diver)->countAdsWatched, 2);
    GameData::SaveCharacterDatas();
    // Saving a table that was just loaded must give the same text again, so a run that changes
    // nothing leaves the store as it was.
    EXPECT_EQ(Prefs::GetString("JsonCharacterDatas"), saved);
}

TEST_F(SkinTable, MissingMembersOfARecordTakeTheirDefaults) {
    // A missing flag reads as false and a missing count as 0; neither makes the record a bad
    // member.
    Prefs::SetString("JsonCharacterDatas", R"({"Robot":{"countAdsWatched":2},"Alien":{}})");
    CharacterDataMap& table = GameData::CharacterDatas();
    ASSERT_EQ(table.size(), 2u);
    EXPECT_FALSE(table.at(CharacterKey::Robot)->unlocked);
    EXPECT_EQ(table.at(CharacterKey::Robot)->countAdsWatched, 2);
    EXPECT_EQ(table.at(CharacterKey::Alien)->countAdsWatched, 0);
}

// One case: the JSON member as it is placed in the stored table, and the name that the warning has
// to quote.
struct BadMember {
    const char* text;
    const char* skipped;
};

class SkinTableBadMembers : public SkinTable, public ::testing::WithParamInterface<BadMember> {};

TEST_P(SkinTableBadMembers, AreSkippedReportedAndWrittenBackUnchanged) {
    std::string member = GetParam().text;
    // The bad member stands before a good one, so the test also shows that reading goes on after a
    // failure.
    Prefs::SetString("JsonCharacterDatas",
                     "{" + member + R"(,"Ninja":{"unlocked":true,"countAdsWatched":0}})");
    CharacterDataMap& table = GameData::CharacterDatas();
    EXPECT_EQ(table.size(), 1u);
    EXPECT_TRUE(table.at(CharacterKey::Ninja)->unlocked) << "the good member is still read";
    EXPECT_TRUE(
        log.Contains(std::string("skin '") + GetParam().skipped + "' skipped", engine::LogLevel::Warning));
    EXPECT_TRUE(log.Contains("JsonCharacterDatas", engine::LogLevel::Warning)) << "the line names the source";

    GameData::SaveCharacterDatas();
    // Searches for the exact text, so the skipped member must be written back character for
    // character, ready for a build that can read it.
    EXPECT_NE(Prefs::GetString("JsonCharacterDatas").find(member), std::string::npos)
        << "a member that could not be read is not lost: " << Prefs::GetString("JsonCharacterDatas");
}

// The cases are an unknown name, a wrong first letter, a number outside the enumeration, a text as
// the flag, a count that is a fraction, negative or above the 32-bit limit of 2147483647, and an
// array or null where an object is needed.
INSTANTIATE_TEST_SUITE_P(
    , SkinTableBadMembers,
    ::testing::Values(BadMember{R"("Dragon":{"unlocked":true,"countAdsWatched":0})", "Dragon"},
                      BadMember{R"("basic":{"unlocked":true,"countAdsWatched":0})", "basic"},
                      BadMember{R"("99":{"unlocked":true,"countAdsWatched":0})", "99"},
                      BadMember{R"("Robot":{"unlocked":"yes","countAdsWatched":0})", "Robot"},
                      BadMember{R"("Robot":{"unlocked":true,"countAdsWatched":1.5})", "Robot"},
                      BadMember{R"("Robot":{"unlocked":true,"countAdsWatched":-1})", "Robot"},
                      BadMember{R"("Robot":{"unlocked":true,"countAdsWatched":99999999999})", "Robot"},
                      BadMember{R"("Robot":[true,0])", "Robot"}, BadMember{R"("Robot":null)", "Robot"}));

TEST_F(SkinTable, ARecordMadeAgainForABadMemberReplacesItOnSave) {
    Prefs::SetString("JsonCharacterDatas", R"({"Robot":{"unlocked":"yes"}})");
    GameData::CharacterDatas()[CharacterKey::Robot] = Record(true, 0);
    GameData::SaveCharacterDatas();
    // The kept text and the new record share the name Robot. Just one member may remain, the new
    // one, since two would make the saved object ambiguous.
    EXPECT_EQ(Prefs::GetString("JsonCharacterDatas"), R"({"Robot":{"unlocked":true,"countAdsWatched":0}})");
}

class SkinTableBadText : public SkinTable, public ::testing::WithParamInterface<const char*> {};

TEST_P(SkinTableBadText, IsBackedUpAndTheTableStartsEmpty) {
    std::string bad = GetParam();
    Prefs::SetString("JsonCharacterDatas", bad);
    // This first access triggers the load, so it has to come before the checks on the log and the
    // backup.
    EXPECT_TRUE(GameData::CharacterDatas().empty());
    EXPECT_TRUE(log.Contains("JsonCharacterDatas", engine::LogLevel::Error));
    EXPECT_EQ(Prefs::GetString("JsonCharacterDatas_backup"), bad);
    EXPECT_EQ(Prefs::GetString("JsonCharacterDatas"), bad) << "nothing is overwritten before a save";

    // The game goes on: the next save writes a good table and later runs read it.
    GameData::CharacterDatas()[CharacterKey::Basic] = Record(true, 0);
    GameData::SaveCharacterDatas();
    Restart();
    // Emptied so that the error count below covers the load after the restart and not the first,
    // failed one.
    log.Clear();
    EXPECT_TRUE(GameData::CharacterDatas().at(CharacterKey::Basic)->unlocked);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
    // A later good load leaves the backup of the bad text in place.
    EXPECT_EQ(Prefs::GetString("JsonCharacterDatas_backup"), bad);
}

// One text is cut off, one is not JSON, and the others are valid JSON whose top value is an array,
// a number or a string instead of an object.
INSTANTIATE_TEST_SUITE_P(, SkinTableBadText,
                         ::testing::Values(R"({"Basic":{"unlocked":true,)", "not json", "[1,2]", "42",
                                           R"("Basic")"));

TEST_F(SkinTable, ATextNestedTooDeeplyIsBackedUpAndTheTableStartsEmpty) {
    // The brackets match, so the text is well formed and it is the depth alone that is refused.
    // Without a limit, a recursive parser could run out of stack on such a text.
    const std::string deep = R"({"Basic":)" + std::string(50000, '[') + std::string(50000, ']') + "}";
    Prefs::SetString("JsonCharacterDatas", deep);
    EXPECT_TRUE(GameData::CharacterDatas().empty());
    EXPECT_TRUE(log.Contains("saved \"JsonCharacterDatas\": nested deeper than", engine::LogLevel::Error));
    EXPECT_TRUE(log.Contains("kept under \"JsonCharacterDatas_backup\"", engine::LogLevel::Error));
    EXPECT_EQ(Prefs::GetString("JsonCharacterDatas_backup"), deep);
    GameData::CharacterDatas()[CharacterKey::Basic] = Record(true, 0);
    GameData::SaveCharacterDatas();
    EXPECT_EQ(Prefs::GetString("JsonCharacterDatas"), R"({"Basic":{"unlocked":true,"countAdsWatched":0}})");
}

TEST_F(SkinTable, AnEmptyTextIsAnEmptyTableWithoutComplaint) {
    Prefs::SetString("JsonCharacterDatas", "");
    EXPECT_TRUE(GameData::CharacterDatas().empty());
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0);
    EXPECT_FALSE(Prefs::HasKey("JsonCharacterDatas_backup"));
}

TEST(CharacterKeyText, NamesAndNumbersWithinTheEnumeration) {
    EXPECT_EQ(CharacterKeyName(CharacterKey::Basic), "Basic");
    EXPECT_EQ(ParseCharacterKey("King"), CharacterKey::King);
    EXPECT_EQ(ParseCharacterKey("16"), CharacterKey::King);
    // 16 is King and 17 is already outside the enumeration, so the upper limit is checked from
    // both sides.
    EXPECT_EQ(ParseCharacterKey("17"), std::nullopt);
    EXPECT_EQ(ParseCharacterKey("king"), std::nullopt);
    EXPECT_EQ(ParseCharacterKey(""), std::nullopt);
    // The whole text must be a number; "1x" is not read as 1.
    EXPECT_EQ(ParseCharacterKey("1x"), std::nullopt);
    // A key whose name does not parse back to the same key fails here, which matters because the
    // saved table is keyed by name.
    for (int i = 0; i < CharacterKeyCount; ++i)
        EXPECT_EQ(ParseCharacterKey(CharacterKeyName(static_cast<CharacterKey>(i))),
                  static_cast<CharacterKey>(i));
}

} // namespace
