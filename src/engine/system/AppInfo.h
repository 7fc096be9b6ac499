#pragma once
// Facts about the running app: its ids and version, where it keeps data, the frame rate it aims
// for. Settable so tests and the command line can change them.

#include <string>

namespace engine {

class AppInfo {
public:
    static std::string PackageId();
    static void SetPackageId(const std::string& id);
    static std::string Version();
    static void SetVersion(const std::string& version);
    static int VersionCode();
    static void SetVersionCode(int code);
    static std::string Platform();

    // $XDG_DATA_HOME/webrope, else $HOME/.local/share/webrope, unless set; created on first use.
    static std::string PersistentDataPath();
    // An empty path restores the default.
    static void SetPersistentDataPath(const std::string& path);

    static int TargetFrameRate();
    // 0 or below is refused with a warning.
    static void SetTargetFrameRate(int framesPerSecond);

    // Restores every default; for tests.
    static void Reset();
};

} // namespace engine
