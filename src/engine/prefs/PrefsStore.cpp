#include "engine/prefs/PrefsStore.h"

#include "engine/core/Log.h"
#include "engine/system/WallClock.h"

#include <sqlite3.h>

#include <algorithm>
#include <bit>
#include <cfloat>
#include <cmath>
#include <filesystem>
#include <limits>
#include <system_error>
#include <vector>

namespace engine {

namespace fs = std::filesystem;

namespace {

enum ValueKind : int { IntKind = 0, FloatKind = 1, StringKind = 2 };

constexpr int BusyTimeoutMs = 2000;
constexpr const char* CreateSchemaSql =
    "BEGIN;"
    "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL,"
    " value);"
    "PRAGMA user_version = 1;"
    "COMMIT;";
// Untyped `value` keeps each value exactly as bound: no affinity turns "12" into 12.
const std::vector<std::string> ExpectedColumns = {"key", "kind", "value"};

// The result of one attempt to open a file as a store.
enum class Outcome { Ready, Damaged, Failed };
struct Attempt {
    Outcome outcome = Outcome::Failed;
    sqlite3* db = nullptr;
    std::string reason;
};

// Finalizes on every path out.
struct Statement {
    sqlite3_stmt* stmt = nullptr;
    ~Statement() { sqlite3_finalize(stmt); }
};

// Leaves a cached statement ready for its next use.
struct ResetOnExit {
    sqlite3_stmt* stmt;
    ~ResetOnExit() {
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
    }
};

// Busy, out of memory or a full disk say nothing about the file; anything else on an existing
// file means it cannot serve as a store.
Outcome Classify(int code, bool fileExisted) {
    switch (code & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
    case SQLITE_NOMEM:
    case SQLITE_FULL:
    case SQLITE_INTERRUPT:
        return Outcome::Failed;
    default:
        return fileExisted ? Outcome::Damaged : Outcome::Failed;
    }
}

// Runs `sql` and collects the given column of every row as text; returns the SQLite code.
int QueryColumn(sqlite3* db, const char* sql, int column, std::vector<std::string>& rows) {
    Statement s;
    int rc = sqlite3_prepare_v2(db, sql, -1, &s.stmt, nullptr);
    if (rc != SQLITE_OK) return rc;
    while ((rc = sqlite3_step(s.stmt)) == SQLITE_ROW) {
        const unsigned char* text = sqlite3_column_text(s.stmt, column);
        rows.emplace_back(text ? reinterpret_cast<const char*>(text) : "");
    }
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// The same kind and the same bits (a float's sign of zero and NaN included).
bool SameValue(const PrefsValue& a, const PrefsValue& b) {
    if (a.index() != b.index()) return false;
    if (const float* f = std::get_if<float>(&a))
        return std::bit_cast<uint32_t>(*f) == std::bit_cast<uint32_t>(std::get<float>(b));
    return a == b;
}

std::string Joined(const std::vector<std::string>& items) {
    std::string out;
    for (const std::string& item : items)
        out += (out.empty() ? "" : ", ") + item;
    return out;
}

// Checks an open connection holds a sound store, creating the schema in an empty database.
Attempt Check(sqlite3* db, bool fileExisted) {
    auto fail = [&](int code) { return Attempt{Classify(code, fileExisted), nullptr, sqlite3_errmsg(db)}; };
    auto damaged = [](std::string reason) { return Attempt{Outcome::Damaged, nullptr, std::move(reason)}; };

    std::vector<std::string> integrity;
    if (int rc = QueryColumn(db, "PRAGMA integrity_check", 0, integrity); rc != SQLITE_OK) return fail(rc);
    if (integrity.empty() || integrity.front() != "ok") {
        // The check's first lines name the fault; they may hold line breaks of their own.
        integrity.resize(std::min<size_t>(integrity.size(), 3));
        std::string found = integrity.empty() ? std::string("no answer") : Joined(integrity);
        std::replace(found.begin(), found.end(), '\n', ' ');
        return damaged("integrity check failed: " + found);
    }

    std::vector<std::string> tables;
    if (int rc = QueryColumn(db, "SELECT name FROM sqlite_master", 0, tables); rc != SQLITE_OK)
        return fail(rc);
    if (tables.empty()) {
        // Only a file made just now may start empty; one that was there (cut to nothing, or its
        // tables gone) has lost what it held.
        if (fileExisted) return damaged("it holds no tables");
        if (int rc = sqlite3_exec(db, CreateSchemaSql, nullptr, nullptr, nullptr); rc != SQLITE_OK)
            return fail(rc);
    } else {
        std::vector<std::string> columns;
        if (int rc = QueryColumn(db, "PRAGMA table_info(prefs)", 1, columns); rc != SQLITE_OK)
            return fail(rc);
        if (columns.empty()) return damaged("it holds no prefs table (tables: " + Joined(tables) + ")");
        if (columns != ExpectedColumns)
            return damaged("its prefs table has columns (" + Joined(columns) + "), expected (" +
                           Joined(ExpectedColumns) + ")");
    }

    // WAL commits with one sync each; FULL makes that sync durable, so a reopen sees every write.
    if (int rc = sqlite3_exec(db, "PRAGMA journal_mode = WAL; PRAGMA synchronous = FULL;", nullptr, nullptr,
                              nullptr);
        rc != SQLITE_OK)
        return fail(rc);
    return Attempt{Outcome::Ready, db, {}};
}

Attempt TryOpen(const std::string& path) {
    std::error_code ec;
    bool existed = fs::exists(path, ec);
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        Attempt failed{Classify(rc, existed), nullptr, db ? sqlite3_errmsg(db) : sqlite3_errstr(rc)};
        sqlite3_close_v2(db);
        return failed;
    }
    sqlite3_busy_timeout(db, BusyTimeoutMs);
    // A log found beside a file that turns out damaged must be moved aside with it, so SQLite may
    // not delete it when this connection closes; a sound store goes back to the usual clean-up.
    int persistWal = 1;
    sqlite3_file_control(db, "main", SQLITE_FCNTL_PERSIST_WAL, &persistWal);
    Attempt attempt = Check(db, existed);
    if (attempt.outcome != Outcome::Ready) {
        sqlite3_close_v2(db);
        return attempt;
    }
    persistWal = 0;
    sqlite3_file_control(db, "main", SQLITE_FCNTL_PERSIST_WAL, &persistWal);
    return attempt;
}

std::string AsideName(const std::string& path) {
    auto seconds = static_cast<long long>(std::floor(WallClock::Current()->NowUnixSeconds()));
    std::string base = path + ".damaged-" + std::to_string(seconds);
    std::string name = base;
    std::error_code ec;
    for (int n = 2; fs::exists(name, ec) || fs::exists(name + "-wal", ec); ++n)
        name = base + "-" + std::to_string(n);
    return name;
}

// Renames the file and its journal siblings. A sibling that cannot be moved is removed, since
// SQLite would otherwise replay an old log into the new store.
bool MoveAside(const std::string& path, const std::string& aside, std::string& error) {
    std::error_code ec;
    fs::rename(path, aside, ec);
    if (ec) {
        error = ec.message();
        return false;
    }
    for (const char* suffix : {"-wal", "-shm", "-journal"}) {
        std::string sibling = path + suffix;
        if (!fs::exists(sibling, ec)) continue;
        fs::rename(sibling, aside + suffix, ec);
        if (ec) fs::remove(sibling, ec);
        if (ec) {
            error = "could not move or remove " + sibling + ": " + ec.message();
            return false;
        }
    }
    return true;
}

} // namespace

PrefsStore::PrefsStore(std::string path, sqlite3* db) : _path(std::move(path)), _db(db) {}

PrefsStore::~PrefsStore() {
    for (sqlite3_stmt* s : {_get, _set, _has, _delete, _deleteAll})
        sqlite3_finalize(s);
    sqlite3_close_v2(_db);
}

std::unique_ptr<PrefsStore> PrefsStore::Open(const std::string& path) {
    std::error_code ec;
    fs::path folder = fs::path(path).parent_path();
    if (!folder.empty()) fs::create_directories(folder, ec);
    if (ec) {
        Log::Error("Prefs: could not create the folder for '", path, "': ", ec.message());
        return nullptr;
    }

    Attempt attempt = TryOpen(path);
    if (attempt.outcome == Outcome::Damaged) {
        std::string aside = AsideName(path);
        std::string error;
        if (!MoveAside(path, aside, error)) {
            Log::Error("Prefs: '", path, "' cannot be used (", attempt.reason,
                       ") and could not be moved aside to '", aside, "' (", error, "); leaving it untouched");
            return nullptr;
        }
        Log::Error("Prefs: '", path, "' cannot be used (", attempt.reason, "); moved it to '", aside,
                   "' and started an empty store");
        attempt = TryOpen(path);
    }
    if (attempt.outcome != Outcome::Ready) {
        Log::Error("Prefs: could not open '", path, "': ", attempt.reason);
        return nullptr;
    }
    std::unique_ptr<PrefsStore> store(new PrefsStore(path, attempt.db));
    if (!store->Prepare()) return nullptr;
    return store;
}

std::unique_ptr<PrefsStore> PrefsStore::OpenInMemory(const std::string& label) {
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_exec(db, CreateSchemaSql, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        Log::Error("Prefs: could not make an in-memory store for '", label, "': ", sqlite3_errstr(rc));
        sqlite3_close_v2(db);
        return nullptr;
    }
    std::unique_ptr<PrefsStore> store(new PrefsStore(label, db));
    if (!store->Prepare()) return nullptr;
    return store;
}

bool PrefsStore::Prepare() {
    struct Entry {
        sqlite3_stmt** target;
        const char* sql;
    };
    const Entry entries[] = {
        {&_get, "SELECT kind, value FROM prefs WHERE key = ?1"},
        {&_set, "INSERT OR REPLACE INTO prefs (key, kind, value) VALUES (?1, ?2, ?3)"},
        {&_has, "SELECT 1 FROM prefs WHERE key = ?1"},
        {&_delete, "DELETE FROM prefs WHERE key = ?1"},
        {&_deleteAll, "DELETE FROM prefs"},
    };
    for (const Entry& e : entries) {
        if (sqlite3_prepare_v3(_db, e.sql, -1, SQLITE_PREPARE_PERSISTENT, e.target, nullptr) != SQLITE_OK) {
            Log::Error("Prefs: could not prepare a statement for '", _path, "': ", sqlite3_errmsg(_db));
            return false;
        }
    }
    return true;
}

void PrefsStore::LogFailure(const char* action, const std::string& key) const {
    Log::Error("Prefs: could not ", action, " '", key, "' in '", _path, "': ", sqlite3_errmsg(_db));
}

void PrefsStore::LogWriteFailure(const char* action, const std::string& key) {
    LogFailure(action, key);
    if (_inTransaction) _transactionFailed = true;
}

bool PrefsStore::Exec(const char* sql, const char* action) {
    if (sqlite3_exec(_db, sql, nullptr, nullptr, nullptr) == SQLITE_OK) return true;
    Log::Error("Prefs: could not ", action, " in '", _path, "': ", sqlite3_errmsg(_db));
    return false;
}

bool PrefsStore::Begin() {
    if (_inTransaction) {
        Log::Error("Prefs: a transaction is already open in '", _path, "'; commit or roll it back first");
        return false;
    }
    // IMMEDIATE takes the write lock now, so no write in the group waits on another connection.
    if (!Exec("BEGIN IMMEDIATE", "begin a transaction")) return false;
    _inTransaction = true;
    _transactionFailed = false;
    return true;
}

bool PrefsStore::Commit() {
    if (!_inTransaction) {
        Log::Error("Prefs: no transaction is open in '", _path, "' to commit");
        return false;
    }
    if (_transactionFailed) {
        Log::Error("Prefs: a write of the transaction in '", _path, "' failed; none of its writes is kept");
        Rollback();
        return false;
    }
    if (!Exec("COMMIT", "commit a transaction")) {
        Rollback();
        return false;
    }
    _inTransaction = false;
    return true;
}

void PrefsStore::Rollback() {
    if (!_inTransaction) return;
    // SQLite may already have rolled back (a full disk, say); then there is nothing left to undo.
    if (!sqlite3_get_autocommit(_db)) Exec("ROLLBACK", "roll back a transaction");
    _known.clear();
    _inTransaction = false;
    _transactionFailed = false;
}

std::optional<PrefsValue> PrefsStore::Get(const std::string& key) const {
    if (auto it = _known.find(key); it != _known.end()) return it->second;
    bool sound = false;
    std::optional<PrefsValue> value = Read(key, sound);
    // An entry that could not be read is asked for again, and reported again, next time.
    if (sound) _known.emplace(key, value);
    return value;
}

std::optional<PrefsValue> PrefsStore::Read(const std::string& key, bool& sound) const {
    ResetOnExit reset{_get};
    sqlite3_bind_text(_get, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    int rc = sqlite3_step(_get);
    sound = true;
    if (rc == SQLITE_DONE) return std::nullopt;
    sound = false;
    if (rc != SQLITE_ROW) {
        LogFailure("read", key);
        return std::nullopt;
    }
    int kind = sqlite3_column_int(_get, 0);
    int type = sqlite3_column_type(_get, 1);
    sound = true;
    if (kind == IntKind && type == SQLITE_INTEGER) {
        sqlite3_int64 v = sqlite3_column_int64(_get, 1);
        if (v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max())
            return PrefsValue(static_cast<int32_t>(v));
    } else if (kind == FloatKind && type == SQLITE_FLOAT) {
        double v = sqlite3_column_double(_get, 1);
        if (!std::isfinite(v) || std::fabs(v) <= FLT_MAX) return PrefsValue(static_cast<float>(v));
    } else if (kind == FloatKind && type == SQLITE_NULL) {
        // SQLite stores a NaN as NULL.
        return PrefsValue(std::numeric_limits<float>::quiet_NaN());
    } else if (kind == StringKind && type == SQLITE_TEXT) {
        const char* text = reinterpret_cast<const char*>(sqlite3_column_text(_get, 1));
        int bytes = sqlite3_column_bytes(_get, 1);
        return PrefsValue(std::string(text ? text : "", static_cast<size_t>(bytes)));
    }
    sound = false;
    Log::Error("Prefs: the entry '", key, "' in '", _path,
               "' is not a readable int, float or string; ignoring it");
    return std::nullopt;
}

bool PrefsStore::Set(const std::string& key, const PrefsValue& value) {
    // The file already holds it (or the open group does, and shares its fate): no commit to pay.
    if (auto it = _known.find(key); it != _known.end() && it->second && SameValue(*it->second, value))
        return true;
    ResetOnExit reset{_set};
    sqlite3_bind_text(_set, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    if (const int32_t* i = std::get_if<int32_t>(&value)) {
        sqlite3_bind_int(_set, 2, IntKind);
        sqlite3_bind_int(_set, 3, *i);
    } else if (const float* f = std::get_if<float>(&value)) {
        sqlite3_bind_int(_set, 2, FloatKind);
        sqlite3_bind_double(_set, 3, static_cast<double>(*f));
    } else {
        const std::string& s = std::get<std::string>(value);
        sqlite3_bind_int(_set, 2, StringKind);
        sqlite3_bind_text(_set, 3, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
    }
    if (sqlite3_step(_set) != SQLITE_DONE) {
        _known.erase(key);
        LogWriteFailure("write", key);
        return false;
    }
    _known.insert_or_assign(key, value);
    return true;
}

bool PrefsStore::Has(const std::string& key) const {
    if (auto it = _known.find(key); it != _known.end()) return it->second.has_value();
    ResetOnExit reset{_has};
    sqlite3_bind_text(_has, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    int rc = sqlite3_step(_has);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) LogFailure("look up", key);
    return rc == SQLITE_ROW;
}

bool PrefsStore::Delete(const std::string& key) {
    ResetOnExit reset{_delete};
    sqlite3_bind_text(_delete, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    if (sqlite3_step(_delete) != SQLITE_DONE) {
        _known.erase(key);
        LogWriteFailure("delete", key);
        return false;
    }
    _known.insert_or_assign(key, std::nullopt);
    return true;
}

bool PrefsStore::DeleteAll() {
    _known.clear();
    ResetOnExit reset{_deleteAll};
    if (sqlite3_step(_deleteAll) != SQLITE_DONE) {
        Log::Error("Prefs: could not delete every entry in '", _path, "': ", sqlite3_errmsg(_db));
        if (_inTransaction) _transactionFailed = true;
        return false;
    }
    return true;
}

} // namespace engine
