#pragma once
// The game's preferences: int, float and string values by key in one open store. A key holds one
// kind; reading it as another kind gives the default. Every write is committed at once. The first
// use without Open opens AppInfo::PersistentDataPath() + "/prefs.sqlite". Thread-safe.

#include <string>

namespace engine {

class Prefs {
public:
    // Closes any open store first. False, after an error in the log, when the file cannot be used;
    // the values then live in memory for this session only.
    static bool Open(const std::string& path);
    static void Close();
    static bool IsOpen();
    // The file the open store was asked for, or empty when none is open.
    static std::string Path();
    static std::string DefaultPath();

    static int GetInt(const std::string& key, int defaultValue = 0);
    static void SetInt(const std::string& key, int value);
    static float GetFloat(const std::string& key, float defaultValue = 0.0f);
    static void SetFloat(const std::string& key, float value);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    static void SetString(const std::string& key, const std::string& value);
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    // Writes are already committed; kept so callers can mark the points where they expect that.
    static void Save();

    // Groups the writes up to CommitTransaction into one commit: a kill before it keeps none of
    // them, and a write that fails in between makes the commit roll all of them back and return
    // false. Writes from other threads in between join the group. False, after an error in the
    // log, when a transaction is already open or none can be begun.
    static bool BeginTransaction();
    static bool CommitTransaction();
    static void RollbackTransaction();
};

// A transaction for one scope: begun when made, rolled back when the scope is left without a
// successful Commit (an early return or an exception).
class PrefsTransaction {
public:
    PrefsTransaction() : _open(Prefs::BeginTransaction()) {}
    ~PrefsTransaction() {
        if (_open) Prefs::RollbackTransaction();
    }
    PrefsTransaction(const PrefsTransaction&) = delete;
    PrefsTransaction& operator=(const PrefsTransaction&) = delete;

    // False when the transaction could not be begun or its writes were rolled back.
    bool Commit() {
        if (!_open) return false;
        _open = false;
        return Prefs::CommitTransaction();
    }

private:
    bool _open;
};

} // namespace engine
