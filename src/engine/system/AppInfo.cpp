/*
 * Holds the app's settings in one process-wide state that every getter and setter reaches under a
 * single mutex, apart from the fixed platform name. The data path is worked out from the override
 * or the environment on each request, and its folder is created when it differs from the last one
 * made. The mutex is not recursive, so nothing called while it is held may call back into a
 * locking AppInfo method.
 */
#include "engine/system/AppInfo.h"

#include "engine/core/Log.h"

#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <system_error>

namespace engine {

namespace {
constexpr const char* DefaultPackageId = "com.webrope.game";
constexpr const char* DefaultVersion = "1.0.0";
constexpr int DefaultVersionCode = 1;
constexpr int DefaultFrameRate = 60;
constexpr const char* DataFolderName = "webrope";

struct AppState {
    std::mutex mutex;
    std::string packageId = DefaultPackageId;
    std::string version = DefaultVersion;
    int versionCode = DefaultVersionCode;
    int targetFrameRate = DefaultFrameRate;
    std::string dataPathOverride;
    // The last folder made sure of, so repeated calls cost no file-system work.
    std::string createdPath;
};
// Built on first use, which C++ makes thread-safe, so other static initialisers may call AppInfo
// too.
AppState& State() {
    static AppState s;
    return s;
}

// getenv gives null for an unset variable; here unset and empty both become an empty string.
std::string EnvironmentValue(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

std::string DefaultDataPath() {
    // Relative XDG paths are to be ignored.
    std::string xdg = EnvironmentValue("XDG_DATA_HOME");
    if (!xdg.empty() && xdg.front() == '/') return xdg + "/" + DataFolderName;
    std::string home = EnvironmentValue("HOME");
    if (!home.empty()) return home + "/.local/share/" + DataFolderName;
    // With the error code passed in, a failed lookup gives an empty path instead of throwing, and
    // /tmp takes over.
    std::error_code ec;
    std::string temp = std::filesystem::temp_directory_path(ec).string();
    if (temp.empty()) temp = "/tmp";
    Log::Warning("AppInfo: neither XDG_DATA_HOME nor HOME is set; keeping data under ", temp, "/",
                 DataFolderName);
    return temp + "/" + DataFolderName;
}
} // namespace

std::string AppInfo::PackageId() {
    std::lock_guard lock(State().mutex);
    return State().packageId;
}

void AppInfo::SetPackageId(const std::string& id) {
    std::lock_guard lock(State().mutex);
    State().packageId = id;
}

std::string AppInfo::Version() {
    std::lock_guard lock(State().mutex);
    return State().version;
}

void AppInfo::SetVersion(const std::string& version) {
    std::lock_guard lock(State().mutex);
    State().version = version;
}

int AppInfo::VersionCode() {
    std::lock_guard lock(State().mutex);
    return State().versionCode;
}

void AppInfo::SetVersionCode(int code) {
    std::lock_guard lock(State().mutex);
    State().versionCode = code;
}

std::string AppInfo::Platform() {
    return "desktop";
}

std::string AppInfo::PersistentDataPath() {
    AppState& s = State();
    std::lock_guard lock(s.mutex);
    std::string path = s.dataPathOverride.empty() ? DefaultDataPath() : s.dataPathOverride;
    // Only a successful creation is remembered, so after a failure the next call tries again. The
    // path is returned either way, and callers may get a folder that does not exist.
    if (path != s.createdPath) {
        std::error_code ec;
        std::filesystem::create_directories(path, ec);
        if (ec)
            Log::Error("AppInfo: could not create the data folder '", path, "': ", ec.message());
        else
            s.createdPath = path;
    }
    return path;
}

void AppInfo::SetPersistentDataPath(const std::string& path) {
    std::lock_guard lock(State().mutex);
    // Nothing is created here; the next PersistentDataPath call sees a path unlike createdPath and
    // makes the folder then.
    State().dataPathOverride = path;
}

int AppInfo::TargetFrameRate() {
    std::lock_guard lock(State().mutex);
    return State().targetFrameRate;
}

void AppInfo::SetTargetFrameRate(int framesPerSecond) {
    // A refused value returns before the lock is taken and leaves the earlier rate in force.
    if (framesPerSecond <= 0) {
        Log::Warning("AppInfo: target frame rate ", framesPerSecond, " refused; it must be above 0");
        return;
    }
    std::lock_guard lock(State().mutex);
    State().targetFrameRate = framesPerSecond;
}

void AppInfo::Reset() {
    AppState& s = State();
    std::lock_guard lock(s.mutex);
    s.packageId = DefaultPackageId;
    s.version = DefaultVersion;
    s.versionCode = DefaultVersionCode;
    s.targetFrameRate = DefaultFrameRate;
    s.dataPathOverride.clear();
    // Forgetting the created folder makes the next request create it again, even if a test has
    // deleted it meanwhile.
    s.createdPath.clear();
}

} // namespace engine
