/*
 * Builds and removes the isolated world each test runs in, and moves its time by hand. SetUp puts
 * global engine state into a known condition before it creates the clock and the world; TearDown
 * destroys the world first and then clears that state. Time passes only through StepFrames, on
 * which the other stepping helpers rest, so a test's timing does not depend on the machine's
 * speed.
 */
#include "support/TestWorld.h"

#include "engine/core/MainThread.h"
#include "engine/core/Resources.h"
#include "engine/core/StaticState.h"
#include "engine/prefs/Prefs.h"
#include "engine/system/AppInfo.h"
#include "engine/system/Random.h"
#include "engine/system/WallClock.h"
#include "engine/web/Web.h"
#include "game/GameTypes.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

void TestWorld::SetUp() {
    engine::Log::SetConsoleLevel(engine::LogLevel::Warning);
    RegisterGameTypes();
    engine::StaticState::ResetAll();
    engine::MainThread::Clear();
    // Tests run as on a device with a network, whatever this machine has; the reachability tests give
    // the answer back to the machine.
    engine::Web::SetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);

    // mkdtemp replaces the six X characters in place, so it needs a writable buffer, and the
    // folder it makes is unique to this test.
    std::string pattern = (std::filesystem::temp_directory_path() / "webrope-test-XXXXXX").string();
    char* made = mkdtemp(pattern.data());
    ASSERT_NE(made, nullptr);
    dataDir = made;
    engine::AppInfo::SetPersistentDataPath(dataDir);
    ASSERT_TRUE(engine::Prefs::Open(dataDir + "/prefs.sqlite"));
    engine::Resources::SetRoot(engine::Resources::BuildRoot());

    // 2026-03-02 09:00:00 UTC, in a zone seven hours ahead.
    _wallClock = std::make_shared<engine::ManualWallClock>(1772442000.0, 7 * 3600);
    engine::WallClock::SetCurrent(_wallClock);
    // A fixed seed gives each test the same random sequence.
    engine::Random::InitState(12345);

    _clock = std::make_shared<engine::ManualClock>();
    _world = std::make_unique<engine::World>(_clock);
}

void TestWorld::TearDown() {
    _world.reset();
    engine::StaticState::ResetAll();
    engine::MainThread::Clear();
    engine::Prefs::Close();
    engine::WallClock::SetCurrent(nullptr);
    std::error_code ec;
    // The folder goes only after the preferences file in it is closed. The name is empty when
    // SetUp stopped before making one, and the error code keeps a failed removal from throwing.
    if (!dataDir.empty()) std::filesystem::remove_all(dataDir, ec);
}

void TestWorld::StepFrames(int n, float dt) {
    for (int i = 0; i < n; ++i) {
        _clock->Advance(dt);
        _world->Tick();
    }
}

void TestWorld::StepSeconds(float seconds, float dt) {
    // Adding a half before the cast rounds to the nearest frame: 0.6 s at 1/60 s gives 36 frames
    // even if the division lands just below 36.
    int frames = static_cast<int>(seconds / dt + 0.5f);
    StepFrames(frames, dt);
}

bool TestWorld::StepUntil(const std::function<bool()>& predicate, float maxSeconds, float dt) {
    int frames = static_cast<int>(maxSeconds / dt + 0.5f);
    for (int i = 0; i < frames; ++i) {
        if (predicate()) return true;
        StepFrames(1, dt);
    }
    // The loop tests before each step, so the state after the last frame still needs this check.
    return predicate();
}

std::shared_ptr<const engine::Template> TestWorld::LoadTemplate(const std::string& path) {
    auto tpl = engine::Resources::Load<engine::Template>(path);
    EXPECT_TRUE(tpl) << "missing template assets/" << path << ".json";
    return tpl;
}

std::string TestWorld::WriteDataFile(const std::string& relativePath, const std::string& text) {
    std::filesystem::path p = std::filesystem::path(dataDir) / relativePath;
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p) << text;
    return p.string();
}
