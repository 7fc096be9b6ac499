/*
 * Puts broken, foreign or emptied files where the prefs store belongs and checks that opening it
 * moves the old file aside, logs an error and starts a fresh store at the same path. The fixture
 * fixes the clock so the moved file's name can be worked out up front. A test plants the file,
 * calls Prefs::Open, then looks at the captured log, the moved file and the new store. Prefs is
 * one store shared by the whole process, so a test closes it before changing its file from
 * outside. Two cases mark the limit: neither a missing file nor a single bad entry causes a move.
 */
#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/system/ManualWallClock.h"

#include "engine/system/TempFolder.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <functional>

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Whole seconds: this gives the suffix 1700000000 that SetUp writes into _aside, so the two must
// change together.
constexpr double FixedNow = 1'700'000'000.0;

// A store file that is damaged before it is opened; the clock is fixed so the moved-aside name is known.
class PrefsDamageTest : public ::testing::Test {
protected:
    // Closes a store an earlier test may have left open, since Prefs is static, and sets the clock
    // before any Open can need the time to name a moved file.
    void SetUp() override {
        Prefs::Close();
        WallClock::SetCurrent(std::make_shared<ManualWallClock>(FixedNow));
        _path = _folder.File("prefs.sqlite");
        _aside = _path + ".damaged-1700000000";
    }
    // Runs before _folder is destroyed, so the store lets go of its file first, and takes the
    // fixed clock out for the tests that follow.
    void TearDown() override {
        Prefs::Close();
        WallClock::SetCurrent(nullptr);
    }

    // Runs SQL on the file with a connection of its own.
    void Exec(const std::string& path, const std::string& sql) {
        // sqlite3_open creates the file if it is absent, which lets a test build a foreign
        // database from nothing. A failed ASSERT leaves only Exec; the calling test runs on.
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
        char* error = nullptr;
        // SQLite allocates the error text and leaves it null on success, hence the guard before
        // streaming it. sqlite3_free accepts null.
        EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
        sqlite3_free(error);
        sqlite3_close(db);
    }
    std::string QueryOne(const std::string& path, const std::string& sql) {
        sqlite3* db = nullptr;
        // Opened without the create flag, so a moved file that is missing fails here instead of
        // being made by the query. ASSERT cannot be used in a function that returns a value.
        EXPECT_EQ(sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
        sqlite3_stmt* stmt = nullptr;
        // Stays as it is when the statement does not compile or gives no row, so the test's
        // comparison fails with a readable value.
        std::string result = "<error>";
        // column_text turns numbers into text, so points 42 is compared as "42". Its buffer ends
        // with the statement, so it is copied before the finalize.
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) == SQLITE_OK &&
            sqlite3_step(stmt) == SQLITE_ROW)
            result = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        sqlite3_finalize(stmt);
        sqlite3_close(db);
        return result;
    }

    // The new store is empty, takes writes and keeps them.
    void ExpectFreshWorkingStore() {
        // Some of the damaged files hold a "coins" entry; finding none here shows that the new
        // store took nothing over from them.
        EXPECT_FALSE(Prefs::HasKey("coins"));
        Prefs::SetInt("coins", 9);
        // Closing and opening again makes the 9 come from the file, and shows that the replacement
        // passes the checks of a second Open.
        Prefs::Close();
        ASSERT_TRUE(Prefs::Open(_path));
        EXPECT_EQ(Prefs::GetInt("coins"), 9);
    }

    enginetest::TempFolder _folder;
    std::string _path;
    std::string _aside;
    LogCapture _log;
};

// Gives the same 4096 bytes on each call, so a moved file can be compared exactly. The text takes
// 36 bytes; the first filler byte is 36 * 31 % 251 = 112, and each later one follows from its
// position.
std::string Garbage() {
    std::string bytes = "this is no database; just bytes \x01\x02\x03\xff";
    while (bytes.size() < 4096)
        bytes += static_cast<char>(bytes.size() * 31 % 251);
    return bytes;
}

TEST_F(PrefsDamageTest, GarbageFileIsReportedMovedAsideAndReplaced) {
    std::string garbage = Garbage();
    enginetest::TempFolder::WriteBytes(_path, garbage);

    // True although the file was damaged: the result tells whether a store on disk is in use, not
    // whether the old one was kept.
    EXPECT_TRUE(Prefs::Open(_path));

    EXPECT_TRUE(_log.Contains(_path, LogLevel::Error));
    EXPECT_TRUE(_log.Contains(_aside, LogLevel::Error));
    ASSERT_TRUE(fs::exists(_aside));
    EXPECT_EQ(enginetest::TempFolder::ReadBytes(_aside), garbage);
    ExpectFreshWorkingStore();
}

TEST_F(PrefsDamageTest, DatabaseWithoutPrefsTableIsMovedAsideIntact) {
    Exec(_path, "CREATE TABLE scores (player TEXT, points INTEGER); INSERT INTO scores VALUES ('ann', 42);");

    EXPECT_TRUE(Prefs::Open(_path));

    EXPECT_TRUE(_log.Contains("no prefs table", LogLevel::Error));
    EXPECT_TRUE(_log.Contains(_path, LogLevel::Error));
    // The moved file must still work as a database, so it is queried rather than only found.
    EXPECT_EQ(QueryOne(_aside, "SELECT points FROM scores WHERE player = 'ann'"), "42");
    ExpectFreshWorkingStore();
}

TEST_F(PrefsDamageTest, PrefsTableWithOtherColumnsIsMovedAside) {
    // The table has the right name but lacks the key, kind and value columns, so a check for the
    // table's name alone would let it through.
    Exec(_path, "CREATE TABLE prefs (name TEXT, data BLOB); INSERT INTO prefs VALUES ('coins', 'x');");

    EXPECT_TRUE(Prefs::Open(_path));

    EXPECT_TRUE(_log.Contains("columns (name, data)", LogLevel::Error));
    EXPECT_EQ(QueryOne(_aside, "SELECT data FROM prefs"), "x");
    ExpectFreshWorkingStore();
}

TEST_F(PrefsDamageTest, CorruptPagesFailTheIntegrityCheck) {
    // 400 values of 200 characters come to 80,000 bytes, well over the 16384 asserted below, so
    // there are pages to damage between the two ends that are spared.
    ASSERT_TRUE(Prefs::Open(_path));
    for (int i = 0; i < 400; ++i)
        Prefs::SetString("key" + std::to_string(i), std::string(200, 'a' + i % 26));
    Prefs::Close();
    // Scribble over the middle of the file, past the header, where the table's pages are.
    std::string bytes = enginetest::TempFolder::ReadBytes(_path);
    ASSERT_GT(bytes.size(), 16384u);
    // Changes one byte in seven and leaves the first and last 4096 alone. The size is unsigned, so
    // the assert above also keeps the subtraction from wrapping.
    for (size_t i = 4096; i < bytes.size() - 4096; i += 7)
        bytes[i] = static_cast<char>(i * 13);
    enginetest::TempFolder::WriteBytes(_path, bytes);

    EXPECT_TRUE(Prefs::Open(_path));

    EXPECT_TRUE(_log.Contains(_path, LogLevel::Error));
    EXPECT_EQ(enginetest::TempFolder::ReadBytes(_aside), bytes);
    ExpectFreshWorkingStore();
}

TEST_F(PrefsDamageTest, StoreThatReadsButFailsTheIntegrityCheckIsMovedAside) {
    ASSERT_TRUE(Prefs::Open(_path));
    Prefs::SetInt("coins", 5);
    Prefs::Close();
    // Forget an index without freeing its pages: every query still works, only the check sees it.
    Exec(_path, "CREATE INDEX byKind ON prefs (kind); PRAGMA writable_schema = ON;"
                "DELETE FROM sqlite_master WHERE name = 'byKind'; PRAGMA writable_schema = OFF;");

    EXPECT_TRUE(Prefs::Open(_path));

    EXPECT_TRUE(_log.Contains("integrity check failed", LogLevel::Error));
    // The entry can still be read from the moved file, so a store given up for its structure keeps
    // its data.
    EXPECT_EQ(QueryOne(_aside, "SELECT value FROM prefs WHERE key = 'coins'"), "5");
    ExpectFreshWorkingStore();
}

TEST_F(PrefsDamageTest, SecondDamageInTheSameSecondNeverOverwritesTheFirst) {
    enginetest::TempFolder::WriteBytes(_path,
                                       "first garbage, long enough to be more than a header" + Garbage());
    ASSERT_TRUE(Prefs::Open(_path));
    // The first Open left a new store at _path; it has to be closed before its file is overwritten
    // with the second garbage.
    Prefs::Close();
    enginetest::TempFolder::WriteBytes(_path, "second garbage" + Garbage());

    ASSERT_TRUE(Prefs::Open(_path));

    EXPECT_EQ(enginetest::TempFolder::ReadBytes(_aside).substr(0, 5), "first");
    // With the clock standing still both moves want the same name, so the second one gets "-2"
    // added.
    std::string secondAside = _aside + "-2";
    ASSERT_TRUE(fs::exists(secondAside));
    EXPECT_EQ(enginetest::TempFolder::ReadBytes(secondAside).substr(0, 6), "second");
}

TEST_F(PrefsDamageTest, JournalLeftBesideADamagedFileMovesWithIt) {
    std::string garbage = Garbage();
    enginetest::TempFolder::WriteBytes(_path, garbage);
    // SQLite looks for a log under the database's name plus "-wal". Left behind, this one would
    // sit beside the new store as if it belonged to it.
    enginetest::TempFolder::WriteBytes(_path + "-wal", "old log");

    EXPECT_TRUE(Prefs::Open(_path));

    EXPECT_EQ(enginetest::TempFolder::ReadBytes(_aside), garbage);
    EXPECT_EQ(enginetest::TempFolder::ReadBytes(_aside + "-wal"), "old log");
    ExpectFreshWorkingStore();
}

// A file that was there but holds nothing a store needs lost what it held: it is reported and moved
// aside like any other damage, never taken for a fresh store.
struct EmptyStoreFile {
    const char* name;
    // Must leave a file at the given path; the test asserts that it exists before opening the
    // store.
    std::function<void(const std::string& path)> make;
    // Found by GoogleTest through the argument's type, so a failure shows the case's name instead
    // of raw bytes.
    friend void PrintTo(const EmptyStoreFile& f, std::ostream* os) { *os << f.name; }
};

// Takes the clock, paths and helpers from PrefsDamageTest; WithParamInterface adds only GetParam,
// as the base is already a test.
class PrefsEmptyFileTest : public PrefsDamageTest, public ::testing::WithParamInterface<EmptyStoreFile> {};

TEST_P(PrefsEmptyFileTest, IsReportedMovedAsideAndReplaced) {
    GetParam().make(_path);
    ASSERT_TRUE(fs::exists(_path));
    std::string before = enginetest::TempFolder::ReadBytes(_path);

    EXPECT_TRUE(Prefs::Open(_path));

    EXPECT_TRUE(_log.Contains(_path, LogLevel::Error));
    EXPECT_TRUE(_log.Contains("holds no tables", LogLevel::Error));
    // For TruncatedToNothing the expected content is an empty string, so the moved file's
    // existence is asserted separately.
    ASSERT_TRUE(fs::exists(_aside));
    EXPECT_EQ(enginetest::TempFolder::ReadBytes(_aside), before);
    ExpectFreshWorkingStore();
}

INSTANTIATE_TEST_SUITE_P(
    Files, PrefsEmptyFileTest,
    ::testing::Values(
        EmptyStoreFile{"TruncatedToNothing",
                       [](const std::string& path) { enginetest::TempFolder::WriteBytes(path, ""); }},
        // A sound database whose tables are gone: only its header is left.
        EmptyStoreFile{"DatabaseWithoutTables",
                       [](const std::string& path) {
                           sqlite3* db = nullptr;
                           sqlite3_open(path.c_str(), &db);
                           // Opening alone writes nothing to a new file. These statements force a
                           // write, and VACUUM drops the pages the table leaves free.
                           sqlite3_exec(db,
                                        "PRAGMA user_version = 7; CREATE TABLE t (x); DROP TABLE t; VACUUM;",
                                        nullptr, nullptr, nullptr);
                           sqlite3_close(db);
                       }}),
    [](const ::testing::TestParamInfo<EmptyStoreFile>& info) { return std::string(info.param.name); });

TEST_F(PrefsDamageTest, ANewFileStartsAnEmptyStoreWithoutComplaint) {
    // No file at all is the one empty start that counts as normal; a file of zero bytes is damage,
    // as the cases above show.
    ASSERT_FALSE(fs::exists(_path));
    EXPECT_TRUE(Prefs::Open(_path));
    EXPECT_EQ(_log.Count(LogLevel::Error), 0);
    EXPECT_FALSE(fs::exists(_aside));
    ExpectFreshWorkingStore();
    // Reopened, the store it made is no damage either.
    Prefs::Close();
    EXPECT_TRUE(Prefs::Open(_path));
    EXPECT_EQ(_log.Count(LogLevel::Error), 0);
}

TEST_F(PrefsDamageTest, UnreadableEntryGivesTheDefaultAndKeepsTheRest) {
    ASSERT_TRUE(Prefs::Open(_path));
    Prefs::SetInt("good", 1);
    Prefs::Close();
    // An int entry holding text, as a hand edit or a broken tool would leave it.
    Exec(_path, "INSERT INTO prefs (key, kind, value) VALUES ('bad', 0, 'ten'), ('odd', 7, 1);");

    ASSERT_TRUE(Prefs::Open(_path));
    // 'odd' holds a usable 1 under kind 7, so getting -1 shows that the kind is checked as well as
    // the value.
    EXPECT_EQ(Prefs::GetInt("bad", -1), -1);
    EXPECT_EQ(Prefs::GetInt("odd", -1), -1);
    EXPECT_TRUE(_log.Contains("'bad'", LogLevel::Error));
    EXPECT_TRUE(_log.Contains(_path, LogLevel::Error));
    EXPECT_EQ(Prefs::GetInt("good"), 1);
    EXPECT_FALSE(fs::exists(_aside));
}

} // namespace
