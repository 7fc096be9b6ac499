#pragma once
// Points the stand-in services at the app's data folder before the foundation starts them: each one
// takes its scenario file from there when the file is present and keeps its defaults otherwise. The
// analytics service is left to SDKInitializer, which configures it with its own scenario file.

#include <filesystem>

namespace RerozevavFoundation {

class SdkScenarios {
public:
    // engine::AppInfo::PersistentDataPath().
    static void LoadFromAppDataFolder();
    // A file that does not read is logged by its stand-in, which then keeps what it had.
    static void LoadFrom(const std::filesystem::path& dataDir);
};

} // namespace RerozevavFoundation
