/*
 * Prepares the process-wide engine state the fuzz targets run on and turns a failed property into
 * an abort. Targets call SetUpOnce at the start of each input, but only the first call does the
 * work, so global state that one input changes is still there for the next unless the target
 * resets it.
 */
#include "FuzzSupport.h"

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/StaticState.h"
#include "engine/prefs/Prefs.h"
#include "engine/system/AppInfo.h"
#include "engine/system/ManualWallClock.h"
#include "engine/system/Random.h"
#include "engine/system/WallClock.h"
#include "game/GameTypes.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>

namespace fuzz {

void SetUpOnce() {
    static const bool done = [] {
        // Every input logs its errors; printing them would cost most of the run.
        engine::Log::SetConsoleEnabled(false);
        RegisterGameTypes();
        engine::StaticState::ResetAll();
        // mkdtemp fills in the XXXXXX in place, so afterwards pattern holds the real folder name
        // that the paths below use.
        std::string pattern = (std::filesystem::temp_directory_path() / "webrope-fuzz-XXXXXX").string();
        if (!mkdtemp(pattern.data())) Broken("a temporary data folder can be made");
        engine::AppInfo::SetPersistentDataPath(pattern);
        engine::Prefs::Open(pattern + "/prefs.sqlite");
        engine::Resources::SetRoot(engine::Resources::BuildRoot());
        // 2026-03-02 09:00:00 UTC, seven hours ahead, as in the tests.
        engine::WallClock::SetCurrent(std::make_shared<engine::ManualWallClock>(1772442000.0, 7 * 3600));
        engine::Random::InitState(12345);
        return true;
    }();
    (void)done;
}

std::string_view Text(const uint8_t* data, size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

void Broken(std::string_view property, std::string_view detail) {
    // A string_view need not end in a null byte, so its length is passed along.
    std::fprintf(stderr, "fuzz property broken: %.*s\n", static_cast<int>(property.size()), property.data());
    if (!detail.empty()) std::fprintf(stderr, "  %.*s\n", static_cast<int>(detail.size()), detail.data());
    std::abort();
}

} // namespace fuzz
