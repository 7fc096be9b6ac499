#pragma once
// A headless world for benchmarks: the game's types, the real assets, a fresh data folder and a
// manual clock stepped at 60 frames a second; and the scenes the benchmarks measure.

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/StaticState.h"
#include "engine/core/World.h"
#include "engine/prefs/Prefs.h"
#include "engine/system/AppInfo.h"
#include "game/GameTypes.h"

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class RigidBody;
}

class BenchWorld {
public:
    BenchWorld() {
        engine::Log::SetConsoleLevel(engine::LogLevel::Error);
        RegisterGameTypes();
        engine::StaticState::ResetAll();
        std::string pattern = (std::filesystem::temp_directory_path() / "webrope-bench-XXXXXX").string();
        if (mkdtemp(pattern.data())) dataDir = pattern;
        engine::AppInfo::SetPersistentDataPath(dataDir);
        engine::Prefs::Open(dataDir + "/prefs.sqlite");
        engine::Resources::SetRoot(engine::Resources::BuildRoot());
        clock = std::make_shared<engine::ManualClock>();
        world = std::make_unique<engine::World>(clock);
    }
    ~BenchWorld() {
        world.reset();
        engine::StaticState::ResetAll();
        engine::Prefs::Close();
        std::error_code ec;
        std::filesystem::remove_all(dataDir, ec);
    }
    void Frame(float dt = 1.0f / 60.0f) {
        clock->Advance(dt);
        world->Tick();
    }

    // The gameplay scene with level 1 loaded and settled, not yet played; false when it cannot load.
    bool LoadLevel1();
    // The character of level 1 fired to the right; true once it travels.
    bool StartTravel();
    // A floor with `count` normal enemies standing on it in rows, settled for a few seconds; returns
    // the enemies' bodies.
    std::vector<engine::RigidBody*> SpawnEnemies(int count);

    std::string dataDir;
    std::shared_ptr<engine::ManualClock> clock;
    std::unique_ptr<engine::World> world;
};
