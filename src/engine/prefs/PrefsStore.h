#pragma once
// One preferences file in SQLite. Every write is its own committed transaction with bound
// parameters, unless Begin grouped writes into one. A file that is not a sound store is never written over:
// it is moved aside. Values read or written are kept in memory, so a read repeats no query; the file
// stays the one record (every write still commits before it returns), and this connection is taken
// to be its only writer. Not thread-safe; Prefs serialises access.

#include "engine/prefs/PrefsValue.h"

#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class PrefsStore {
public:
    ~PrefsStore();
    PrefsStore(const PrefsStore&) = delete;
    PrefsStore& operator=(const PrefsStore&) = delete;

    // Opens or creates the file at `path`, making its folders. A damaged or unreadable file is
    // logged, renamed to "<path>.damaged-<unix seconds>" and replaced by an empty store. Null,
    // after an error in the log, when no usable file can be had at the path.
    static std::unique_ptr<PrefsStore> Open(const std::string& path);
    // A store that lasts only as long as this object; `label` names it in the log.
    static std::unique_ptr<PrefsStore> OpenInMemory(const std::string& label);

    const std::string& Path() const { return _path; }

    // None when the key is missing or its row cannot be read as any kind.
    std::optional<PrefsValue> Get(const std::string& key) const;
    // False, after an error in the log, when the write did not commit.
    bool Set(const std::string& key, const PrefsValue& value);
    bool Has(const std::string& key) const;
    bool Delete(const std::string& key);
    bool DeleteAll();

    // Writes from Begin to Commit are stored together or not at all: a write that fails in
    // between makes Commit roll every one of them back and return false. A second Begin before
    // Commit or Rollback is refused. Closing the store with a transaction open rolls it back.
    bool Begin();
    bool Commit();
    void Rollback();
    bool InTransaction() const { return _inTransaction; }

private:
    PrefsStore(std::string path, sqlite3* db);
    bool Prepare();
    // The row of `key` from the file; `sound` is false when the row is there but unreadable.
    std::optional<PrefsValue> Read(const std::string& key, bool& sound) const;
    void LogFailure(const char* action, const std::string& key) const;
    // Also marks an open transaction as failed.
    void LogWriteFailure(const char* action, const std::string& key);
    bool Exec(const char* sql, const char* action);

    std::string _path;
    sqlite3* _db = nullptr;
    sqlite3_stmt* _get = nullptr;
    sqlite3_stmt* _set = nullptr;
    sqlite3_stmt* _has = nullptr;
    sqlite3_stmt* _delete = nullptr;
    sqlite3_stmt* _deleteAll = nullptr;
    bool _inTransaction = false;
    bool _transactionFailed = false;
    // What the file holds for keys read or written so far; none for a key known to be missing. A
    // rollback forgets it all, since it may undo writes the cache took in.
    mutable std::unordered_map<std::string, std::optional<PrefsValue>> _known;
};

} // namespace engine
