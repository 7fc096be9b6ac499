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
};

} // namespace engine
