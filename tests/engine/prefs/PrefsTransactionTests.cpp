// Writes grouped into one commit, on the real SQLite file.

#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/system/AppInfo.h"
#include "engine/system/TempFolder.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <stdexcept>
#include <string>

using namespace engine;

namespace {

// Each test starts from a file that already holds CountAppOpen 4 and Resource_Money 30, written
// outside a group, so a rollback has known values to return to. The direct helpers go round the
// store through a second SQLite connection, which sees committed data only.
class PrefsTransactionTest : public ::testing::Test {
protected:
    void SetUp() override {
        _path = _folder.File("prefs.sqlite");
        ASSERT_TRUE(Prefs::Open(_path));
        Prefs::SetInt("CountAppOpen", 4);
        Prefs::SetInt("Resource_Money", 30);
    }
    void TearDown() override {
        Prefs::Close();
        AppInfo::Reset();
    }
    // Forces the reads that follow to come from the file, not from a value the store may still
    // hold in memory.
    void Reopen() {
        Prefs::Close();
        ASSERT_TRUE(Prefs::Open(_path));
    }
    // Runs SQL on a connection of its own, as another process would.
    void ExecDirectly(const std::string& sql) {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open_v2(_path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
        sqlite3_close(db);
    }
    // Returns "<missing>" when the key has no row, which cannot be mistaken for a number written
    // by these tests.
    std::string ReadDirectly(const std::string& key) {
        sqlite3* db = nullptr;
        EXPECT_EQ(sqlite3_open_v2(_path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = ?1", -1, &stmt, nullptr);
        sqlite3_bind_text(stmt, 1, key.c_str(), -1, SQLITE_TRANSIENT);
        std::string value = "<missing>";
        if (sqlite3_step(stmt) == SQLITE_ROW)
            value = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        // The column text belongs to the statement and dies with it, so the value has to be copied
        // into the string before this call.
        sqlite3_finalize(stmt);
        sqlite3_close(db);
        return value;
    }

    enginetest::TempFolder _folder;
    std::string _path;
    LogCapture _log;
};

TEST_F(PrefsTransactionTest, TheGroupReachesTheFileOnlyAtTheCommit) {
    ASSERT_TRUE(Prefs::BeginTransaction());
    Prefs::SetInt("CountAppOpen", 5);
    Prefs::SetInt("Resource_Money", 130);
    EXPECT_EQ(Prefs::GetInt("CountAppOpen"), 5) << "the group reads its own writes";
    // The group is still open, so the other connection sees the old 4 although the store itself
    // already answers 5.
    EXPECT_EQ(ReadDirectly("CountAppOpen"), "4");
    EXPECT_EQ(ReadDirectly("Resource_Money"), "30");
    ASSERT_TRUE(Prefs::CommitTransaction());
    EXPECT_EQ(ReadDirectly("CountAppOpen"), "5");
    EXPECT_EQ(ReadDirectly("Resource_Money"), "130");
    Reopen();
    EXPECT_EQ(Prefs::GetInt("Resource_Money"), 130);
}

TEST_F(PrefsTransactionTest, AProcessKilledBeforeTheCommitKeepsNoneOfTheGroup) {
    // An SQLite connection must not be carried across a fork. The parent closes its own first and
    // the child opens a fresh one.
    Prefs::Close();
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The child writes half of a group and dies without closing anything.
        bool ok = Prefs::Open(_path) && Prefs::BeginTransaction();
        Prefs::SetInt("CountAppOpen", 5);
        Prefs::SetInt("Resource_Money", 130);
        // _exit runs no destructors or exit handlers, so the group is neither committed nor rolled
        // back by the child. Status 0 tells the parent that the half-written group really existed;
        // otherwise the checks on 4 and 30 would pass without proving anything.
        _exit(ok && Prefs::GetInt("Resource_Money") == 130 ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0) << "the child could not write its group";
    ASSERT_TRUE(Prefs::Open(_path));
    EXPECT_EQ(Prefs::GetInt("CountAppOpen"), 4);
    EXPECT_EQ(Prefs::GetInt("Resource_Money"), 30);
    // Opening a file that was left with an unfinished group must not be reported as an error.
    EXPECT_EQ(_log.Count(LogLevel::Error), 0);
}

TEST_F(PrefsTransactionTest, AFailedWriteRollsTheWholeGroupBack) {
    // The file itself refuses one of the writes.
    ExecDirectly("CREATE TRIGGER refuse BEFORE INSERT ON prefs WHEN NEW.key = 'Resource_Money' "
                 "BEGIN SELECT RAISE(ABORT, 'refused'); END;");
    // RAISE(ABORT) undoes the refused statement alone and leaves the SQLite transaction open. The
    // writes of CountAppOpen and TotalBoosterSpeed would survive a plain commit, so the store has
    // to remember the failure and roll them back itself.
    ASSERT_TRUE(Prefs::BeginTransaction());
    Prefs::SetInt("CountAppOpen", 5);
    Prefs::SetInt("Resource_Money", 130);
    Prefs::SetInt("TotalBoosterSpeed", 2);
    EXPECT_FALSE(Prefs::CommitTransaction());
    EXPECT_TRUE(_log.Contains("could not write 'Resource_Money'", LogLevel::Error));
    EXPECT_TRUE(_log.Contains("none of its writes is kept", LogLevel::Error));
    EXPECT_EQ(Prefs::GetInt("CountAppOpen"), 4);
    EXPECT_FALSE(Prefs::HasKey("TotalBoosterSpeed"));
    // The store goes on committing single writes.
    Prefs::SetInt("CountAppOpen", 6);
    EXPECT_EQ(ReadDirectly("CountAppOpen"), "6");
}

TEST_F(PrefsTransactionTest, AWriteRefusedOnItsOwnLeavesWhatTheFileHoldsToBeRead) {
    EXPECT_EQ(Prefs::GetInt("Resource_Money"), 30);
    // The trigger watches INSERT, yet the test expects it to refuse a key that is already stored.
    // It therefore depends on the store writing existing keys through an INSERT too. One stored
    // key and one new key are refused, to cover both outcomes.
    ExecDirectly("CREATE TRIGGER refuse BEFORE INSERT ON prefs WHEN NEW.key IN ('Resource_Money', 'Level') "
                 "BEGIN SELECT RAISE(ABORT, 'refused'); END;");
    Prefs::SetInt("Resource_Money", 130);
    Prefs::SetInt("Level", 3);
    EXPECT_TRUE(_log.Contains("could not write 'Resource_Money'", LogLevel::Error));
    EXPECT_EQ(Prefs::GetInt("Resource_Money"), 30);
    EXPECT_FALSE(Prefs::HasKey("Level"));
    // The refused key was not stored, so the caller's default of -1 comes back instead of 3.
    EXPECT_EQ(Prefs::GetInt("Level", -1), -1);
    Reopen();
    EXPECT_EQ(Prefs::GetInt("Resource_Money"), 30);
}

TEST_F(PrefsTransactionTest, OnlyAWriteThatChangesTheStoredValueReachesTheFile) {
    Prefs::SetFloat("Volume", 0.0f);
    Prefs::SetString("CurrentCharacter", "Basic");
    // From here the file refuses every write, so each one that reaches it is an error in the log.
    ExecDirectly("CREATE TRIGGER refuse BEFORE INSERT ON prefs BEGIN SELECT RAISE(ABORT, 'refused'); END;");
    struct Case {
        const char* what;
        std::function<void()> write;
        bool reachesTheFile;
    };
    // The cases share one file but do not disturb each other, because a refused write leaves the
    // stored value as it was. Negative zero equals zero in a float comparison, and 30.0f equals 30
    // in value, so the store has to tell values apart by more than numeric equality.
    const Case cases[] = {
        {"the same int", [] { Prefs::SetInt("CountAppOpen", 4); }, false},
        {"the same string", [] { Prefs::SetString("CurrentCharacter", "Basic"); }, false},
        {"the same float", [] { Prefs::SetFloat("Volume", 0.0f); }, false},
        {"another int", [] { Prefs::SetInt("CountAppOpen", 5); }, true},
        {"a negative zero for a zero", [] { Prefs::SetFloat("Volume", -0.0f); }, true},
        {"the same number as another kind", [] { Prefs::SetFloat("Resource_Money", 30.0f); }, true},
        {"a key not stored yet", [] { Prefs::SetInt("Level", 1); }, true},
    };
    for (const Case& c : cases) {
        const int errors = _log.Count(LogLevel::Error);
        c.write();
        // Comparing with the count taken just before the write ties the error to this case,
        // however many errors earlier cases left in the log.
        EXPECT_EQ(_log.Count(LogLevel::Error) > errors, c.reachesTheFile) << c.what;
    }
    Reopen();
    EXPECT_EQ(Prefs::GetInt("CountAppOpen"), 4);
    EXPECT_EQ(Prefs::GetString("CurrentCharacter"), "Basic");
}

// The exception unwinds the scope, so the destructor of the transaction is what rolls back the 5.
TEST_F(PrefsTransactionTest, LeavingTheScopeWithoutACommitRollsBack) {
    try {
        PrefsTransaction transaction;
        Prefs::SetInt("CountAppOpen", 5);
        throw std::runtime_error("the gifts could not be granted");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(Prefs::GetInt("CountAppOpen"), 4);
    {
        // A second group can begin only if the rollback really closed the first one.
        PrefsTransaction transaction;
        Prefs::SetInt("CountAppOpen", 7);
        EXPECT_TRUE(transaction.Commit());
    }
    EXPECT_EQ(ReadDirectly("CountAppOpen"), "7");
}

TEST_F(PrefsTransactionTest, ASecondBeginIsRefusedAndTheFirstGroupStands) {
    ASSERT_TRUE(Prefs::BeginTransaction());
    Prefs::SetInt("CountAppOpen", 5);
    EXPECT_FALSE(Prefs::BeginTransaction());
    EXPECT_TRUE(_log.Contains("already open", LogLevel::Error));
    EXPECT_TRUE(Prefs::CommitTransaction());
    // The first commit ended the group, so there is nothing left to commit and the call reports
    // false.
    EXPECT_FALSE(Prefs::CommitTransaction());
    EXPECT_EQ(ReadDirectly("CountAppOpen"), "5");
}

} // namespace
