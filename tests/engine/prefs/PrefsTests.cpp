/*
 * Checks the prefs store in normal use: values of three kinds are written, read back, replaced and
 * deleted, mostly across a close and reopen so that they come from the file. The fixture opens a
 * store in a temporary folder before each test, and Reopen returns to that same file whichever
 * store is open. ReadDirectly goes around Prefs with its own SQLite connection to see what has
 * reached the database. The last tests cover which file is used: the default in the data folder, a
 * switch to another path, and a path that cannot be opened.
 */
#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/system/AppInfo.h"

#include "engine/system/TempFolder.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <filesystem>
#include <limits>

using namespace engine;

namespace {

class PrefsTest : public ::testing::Test {
protected:
    void SetUp() override {
        _path = _folder.File("prefs.sqlite");
        ASSERT_TRUE(Prefs::Open(_path));
    }
    // Reset undoes the data path that one test sets, so it does not reach later tests through the
    // static AppInfo.
    void TearDown() override {
        Prefs::Close();
        AppInfo::Reset();
    }
    // Opens _path even when another store is current, which OpenSwitchesStores relies on to get
    // back to the first one.
    void Reopen() {
        Prefs::Close();
        ASSERT_TRUE(Prefs::Open(_path));
    }
    // Reads a value with a connection of its own, as another process would see the file.
    std::string ReadDirectly(const std::string& key) {
        sqlite3* db = nullptr;
        EXPECT_EQ(sqlite3_open_v2(_path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = ?1", -1, &stmt, nullptr);
        // Length -1 reads the key up to its first nul, so this helper suits plain keys only.
        // SQLITE_TRANSIENT makes SQLite take its own copy.
        sqlite3_bind_text(stmt, 1, key.c_str(), -1, SQLITE_TRANSIENT);
        std::string value = "<missing>";
        // An integer value is returned as text, which is why the tests compare with "7" and "8".
        // The text is copied before the statement is finalized.
        if (sqlite3_step(stmt) == SQLITE_ROW)
            value = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        sqlite3_finalize(stmt);
        sqlite3_close(db);
        return value;
    }

    enginetest::TempFolder _folder;
    std::string _path;
    LogCapture _log;
};

TEST_F(PrefsTest, ValuesSurviveCloseAndReopen) {
    Prefs::SetInt("coins", 1250);
    Prefs::SetFloat("volume", 0.75f);
    Prefs::SetString("name", "Rope Hero");
    Prefs::Save();
    Prefs::Close();
    // Closing folds the log back into the file and leaves nothing beside it.
    EXPECT_FALSE(std::filesystem::exists(_path + "-wal"));
    EXPECT_FALSE(std::filesystem::exists(_path + "-shm"));
    Reopen();
    EXPECT_EQ(Prefs::GetInt("coins"), 1250);
    // Exact comparison is right here: 0.75 has an exact binary form, and the store must give back
    // the same float anyway.
    EXPECT_EQ(Prefs::GetFloat("volume"), 0.75f);
    EXPECT_EQ(Prefs::GetString("name"), "Rope Hero");
    EXPECT_EQ(Prefs::Path(), _path);
    EXPECT_EQ(_log.Count(LogLevel::Error), 0);
}

TEST_F(PrefsTest, EachWriteIsVisibleToAnotherConnectionAtOnce) {
    // There is no Save or Close before the direct read, so the write must already be committed
    // while the store's own connection is still open.
    Prefs::SetInt("level", 7);
    EXPECT_EQ(ReadDirectly("level"), "7");
    Prefs::SetInt("level", 8);
    EXPECT_EQ(ReadDirectly("level"), "8");
}

TEST_F(PrefsTest, MissingKeysGiveTheDefault) {
    // The defaults differ from 0 and the empty string, so a getter that ignored its argument would
    // fail.
    EXPECT_EQ(Prefs::GetInt("nope", -3), -3);
    EXPECT_EQ(Prefs::GetFloat("nope", 2.5f), 2.5f);
    EXPECT_EQ(Prefs::GetString("nope", "fallback"), "fallback");
    EXPECT_FALSE(Prefs::HasKey("nope"));
}

TEST_F(PrefsTest, KindsDoNotMix) {
    // All three hold twelve, so a store that converted between kinds would return 12 where the
    // default is expected.
    Prefs::SetString("s", "12");
    Prefs::SetInt("i", 12);
    Prefs::SetFloat("f", 12.0f);
    Reopen();
    EXPECT_EQ(Prefs::GetInt("s", -1), -1);
    EXPECT_EQ(Prefs::GetFloat("s", -1.0f), -1.0f);
    EXPECT_EQ(Prefs::GetString("i", "d"), "d");
    EXPECT_EQ(Prefs::GetFloat("i", -1.0f), -1.0f);
    EXPECT_EQ(Prefs::GetInt("f", -1), -1);
    EXPECT_EQ(Prefs::GetString("f", "d"), "d");
    EXPECT_EQ(Prefs::GetString("s"), "12");
    // A new write of another kind replaces the old entry.
    Prefs::SetInt("s", 5);
    // A key has one entry whatever its kind: after SetInt the old string "12" is gone, not hidden
    // beside the new value.
    EXPECT_EQ(Prefs::GetInt("s"), 5);
    EXPECT_EQ(Prefs::GetString("s", "gone"), "gone");
}

TEST_F(PrefsTest, IntsKeepTheirFullRange) {
    Prefs::SetInt("min", INT_MIN);
    Prefs::SetInt("max", INT_MAX);
    Prefs::SetInt("zero", 0);
    Reopen();
    EXPECT_EQ(Prefs::GetInt("min"), INT_MIN);
    EXPECT_EQ(Prefs::GetInt("max"), INT_MAX);
    // The default 9 tells a stored 0 apart from a missing entry.
    EXPECT_EQ(Prefs::GetInt("zero", 9), 0);
}

TEST_F(PrefsTest, FloatsRoundTripExactly) {
    // The values sit at the edges of float: 0.1f has no exact decimal shortcut, FLT_TRUE_MIN is
    // the smallest denormal, and the infinities have no ordinary number form.
    const float values[] = {0.1f,
                            -0.0f,
                            FLT_MAX,
                            -FLT_MAX,
                            FLT_TRUE_MIN,
                            1e-20f,
                            std::numeric_limits<float>::infinity(),
                            -std::numeric_limits<float>::infinity()};
    for (size_t i = 0; i < std::size(values); ++i)
        Prefs::SetFloat("f" + std::to_string(i), values[i]);
    // Kept out of the array because NaN never equals itself. SQLite turns a NaN bound as a double
    // into NULL, so it is the value most easily lost.
    Prefs::SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
    Reopen();
    for (size_t i = 0; i < std::size(values); ++i) {
        // 123 is not among the values, so a lost entry cannot pass as a stored one.
        float read = Prefs::GetFloat("f" + std::to_string(i), 123.0f);
        EXPECT_EQ(read, values[i]) << "entry " << i;
        // -0.0f equals 0.0f, so only the sign bit shows that the minus survived.
        EXPECT_EQ(std::signbit(read), std::signbit(values[i])) << "entry " << i;
    }
    EXPECT_TRUE(std::isnan(Prefs::GetFloat("nan", 1.0f)));
}

TEST_F(PrefsTest, QuotesSemicolonsAndBinaryTextRoundTrip) {
    // Pasted into SQL text, some of these would end the statement and drop or empty the table. The
    // entries with a nul inside are built with explicit lengths, since a plain literal would be
    // cut at the nul.
    const std::pair<std::string, std::string> entries[] = {
        {"it's", "O'Brien"},
        {"say \"hi\"", "\"quoted\""},
        {"k'; DROP TABLE prefs; --", "v'); DELETE FROM prefs; --"},
        {"semi;colon", ";;;"},
        {"", "empty key"},
        {"unicode ñandú 🕸", "Привет, 世界"},
        {std::string("nul\0inside", 10), std::string("a\0b", 3)},
        {"percent %s %d", "back\\slash"},
    };
    for (const auto& [key, value] : entries)
        Prefs::SetString(key, value);
    Reopen();
    for (const auto& [key, value] : entries) {
        EXPECT_TRUE(Prefs::HasKey(key)) << key;
        EXPECT_EQ(Prefs::GetString(key, "<default>"), value) << key;
    }
    // The key with a nul inside must not have been stored under its first three characters.
    EXPECT_FALSE(Prefs::HasKey("nul"));
    EXPECT_EQ(_log.Count(LogLevel::Error), 0);
}

TEST_F(PrefsTest, DeleteKeyRemovesOnlyThatKey) {
    Prefs::SetInt("a", 1);
    Prefs::SetString("b", "two");
    Prefs::DeleteKey("a");
    // Deleting a key that was never set must leave the other entries alone.
    Prefs::DeleteKey("never-set");
    EXPECT_FALSE(Prefs::HasKey("a"));
    EXPECT_EQ(Prefs::GetInt("a", -1), -1);
    EXPECT_TRUE(Prefs::HasKey("b"));
    Reopen();
    EXPECT_FALSE(Prefs::HasKey("a"));
    EXPECT_EQ(Prefs::GetString("b"), "two");
}

TEST_F(PrefsTest, DeleteAllEmptiesTheStoreAndItStaysUsable) {
    Prefs::SetInt("a", 1);
    Prefs::SetFloat("b", 2.0f);
    Prefs::DeleteAll();
    EXPECT_FALSE(Prefs::HasKey("a"));
    EXPECT_FALSE(Prefs::HasKey("b"));
    // Writing after DeleteAll shows that the store still accepts entries, and the reopen shows
    // that the old ones are gone from the file too.
    Prefs::SetInt("c", 3);
    Reopen();
    EXPECT_FALSE(Prefs::HasKey("a"));
    EXPECT_EQ(Prefs::GetInt("c"), 3);
}

TEST_F(PrefsTest, FirstUseWithoutOpenUsesTheDataFolder) {
    // SetUp has already opened a store, so it is closed first; otherwise the write below would go
    // there and the data folder would not be used.
    Prefs::Close();
    std::string dataDir = _folder.File("data/nested");
    AppInfo::SetPersistentDataPath(dataDir);
    EXPECT_FALSE(Prefs::IsOpen());
    Prefs::SetInt("first", 1);
    EXPECT_TRUE(Prefs::IsOpen());
    EXPECT_EQ(Prefs::Path(), dataDir + "/prefs.sqlite");
    EXPECT_TRUE(std::filesystem::exists(dataDir + "/prefs.sqlite"));
    Prefs::Close();
    // Reading also opens the store by itself: nothing calls Open after the Close above, yet the 1
    // comes back from the data folder.
    EXPECT_EQ(Prefs::GetInt("first"), 1);
}

TEST_F(PrefsTest, OpenSwitchesStores) {
    Prefs::SetInt("where", 1);
    std::string other = _folder.File("other/prefs.sqlite");
    // Opened without closing the first store, so Open itself has to let go of the old one.
    ASSERT_TRUE(Prefs::Open(other));
    EXPECT_FALSE(Prefs::HasKey("where"));
    Prefs::SetInt("where", 2);
    Reopen();
    // 1 rather than 2 shows that the second write went only to the other file.
    EXPECT_EQ(Prefs::GetInt("where"), 1);
}

TEST_F(PrefsTest, UnusablePathKeepsValuesInMemoryAndSaysSo) {
    std::string blocker = _folder.File("not-a-folder");
    enginetest::TempFolder::WriteBytes(blocker, "plain file");
    // The path runs through a plain file, so no folder can be made there and the open has to fail.
    std::string path = blocker + "/prefs.sqlite";
    EXPECT_FALSE(Prefs::Open(path));
    EXPECT_TRUE(_log.Contains(path, LogLevel::Error));
    // Open returned false, yet a store is in place: values last for the session, and callers need
    // no special case.
    EXPECT_TRUE(Prefs::IsOpen());
    Prefs::SetInt("session", 4);
    EXPECT_EQ(Prefs::GetInt("session"), 4);
    EXPECT_EQ(enginetest::TempFolder::ReadBytes(blocker), "plain file");
}

} // namespace
