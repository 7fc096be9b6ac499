/*
 * Puts one process-wide store behind static calls, with a single mutex guarding both the store and
 * its path. Each call that touches them takes the lock and then uses the Locked helpers, which
 * expect it to be held already. Value, key and transaction calls go through StoreLocked and so may
 * open the default file; IsOpen and Path only look at the current state.
 */
#include "engine/prefs/Prefs.h"

#include "engine/core/Log.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/system/AppInfo.h"

#include <mutex>

namespace engine {

namespace {
struct PrefsState {
    std::mutex mutex;
    std::unique_ptr<PrefsStore> store;
    std::string path;
};
// A function-local static is built on first call, with thread-safe initialisation, so preferences
// can be used during other objects' static construction.
PrefsState& State() {
    static PrefsState s;
    return s;
}

bool OpenLocked(PrefsState& s, const std::string& path) {
    // The old connection goes first: reopening the same path would otherwise briefly put two on
    // one file, and a store expects to be its only writer.
    s.store.reset();
    s.path = path;
    s.store = PrefsStore::Open(path);
    if (s.store) return true;
    Log::Error("Prefs: keeping values in memory for this session; they will not be saved to '", path, "'");
    s.store = PrefsStore::OpenInMemory(path);
    return false;
}

// The open store, opening the default file on first use; null only if even memory failed.
PrefsStore* StoreLocked(PrefsState& s) {
    // The path stays set after a failed open, so a missing store is not retried on every call;
    // Close empties it, which lets the next use open the default file.
    if (!s.store && s.path.empty()) OpenLocked(s, Prefs::DefaultPath());
    return s.store.get();
}

template <typename T> T GetTyped(const std::string& key, T defaultValue) {
    PrefsState& s = State();
    std::lock_guard lock(s.mutex);
    PrefsStore* store = StoreLocked(s);
    if (!store) return defaultValue;
    std::optional<PrefsValue> value = store->Get(key);
    if (!value) return defaultValue;
    // The stored kind must match exactly: GetFloat on a key holding the int 3 returns the default,
    // not 3.0.
    if (const T* typed = std::get_if<T>(&*value)) return *typed;
    return defaultValue;
}

void SetValue(const std::string& key, PrefsValue value) {
    PrefsState& s = State();
    std::lock_guard lock(s.mutex);
    if (PrefsStore* store = StoreLocked(s)) store->Set(key, value);
}
} // namespace

bool Prefs::Open(const std::string& path) {
    PrefsState& s = State();
    std::lock_guard lock(s.mutex);
    return OpenLocked(s, path);
}

void Prefs::Close() {
    PrefsState& s = State();
    std::lock_guard lock(s.mutex);
    s.store.reset();
    s.path.clear();
}

bool Prefs::IsOpen() {
    PrefsState& s = State();
    std::lock_guard lock(s.mutex);
    // Also true for the in-memory fallback, so this does not show that values reach a file.
    return s.store != nullptr;
}

std::string Prefs::Path() {
    PrefsState& s = State();
    std::lock_guard lock(s.mutex);
    return s.path;
}

std::string Prefs::DefaultPath() {
    return AppInfo::PersistentDataPath() + "/prefs.sqlite";
}

int Prefs::GetInt(const std::string& key, int defaultValue) {
    return GetTyped<int32_t>(key, defaultValue);
}
void Prefs::SetInt(const std::string& key, int value) {
    SetValue(key, PrefsValue(static_cast<int32_t>(value)));
}
float Prefs::GetFloat(const std::string& key, float defaultValue) {
    return GetTyped<float>(key, defaultValue);
}
void Prefs::SetFloat(const std::string& key, float value) {
    SetValue(key, PrefsValue(value));
}

std::string Prefs::GetString(const std::string& key, const std::string& defaultValue) {
    return GetTyped<std::string>(key, defaultValue);
}

void Prefs::SetString(const std::string& key, const std::string& value) {
    SetValue(key, PrefsValue(value));
}

bool Prefs::HasKey(const std::string& key) {
    PrefsState& s = State();
    std::lock_guard lock(s.mutex);
    PrefsStore* store = StoreLocked(s);
    return store && store->Has(key);
}

void Prefs::DeleteKey(const std::string& key) {
    PrefsState& s = State();
    std::lock_guard lock(s.mutex);
    if (PrefsStore* store = StoreLocked(s)) store->Delete(key);
}

void Prefs::DeleteAll() {
    PrefsState& s = State();
    std::lock_guard lock(s.mutex);
    if (PrefsStore* store = StoreLocked(s)) store->DeleteAll();
}

void Prefs::Save() {}

// The mutex is held only for this call, not until the commit, so the thread can go on to call the
// setters without deadlocking.
bool Prefs::BeginTransaction() {
    PrefsState& s = State();
    std::lock_guard lock(s.mutex);
    PrefsStore* store = StoreLocked(s);
    return store && store->Begin();
}

bool Prefs::CommitTransaction() {
    PrefsState& s = State();
    std::lock_guard lock(s.mutex);
    PrefsStore* store = StoreLocked(s);
    return store && store->Commit();
}

void Prefs::RollbackTransaction() {
    PrefsState& s = State();
    std::lock_guard lock(s.mutex);
    if (PrefsStore* store = StoreLocked(s)) store->Rollback();
}

} // namespace engine
