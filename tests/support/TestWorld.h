#pragma once
// The test world: a manual clock, a fresh data folder with its own preferences file, the real
// assets/, a manual wall clock and a captured log. Helpers step frames or seconds.

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"
#include "engine/system/ManualWallClock.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

class TestWorld : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    engine::World& world() { return *_world; }
    engine::ManualClock& clock() { return *_clock; }
    engine::ManualWallClock& wallClock() { return *_wallClock; }

    // Advances the clock by dt and runs a frame, n times.
    void StepFrames(int n, float dt = 1.0f / 60.0f);
    // Runs frames of dt until `seconds` of real time have passed.
    void StepSeconds(float seconds, float dt = 1.0f / 60.0f);
    // Steps frames until the predicate holds or `maxSeconds` pass; returns whether it held.
    bool StepUntil(const std::function<bool()>& predicate, float maxSeconds, float dt = 1.0f / 60.0f);
    // Loads a template from assets/ and fails the test when it is missing.
    std::shared_ptr<const engine::Template> LoadTemplate(const std::string& path);
    // Writes a file under the data folder (for fixtures written by the test itself).
    std::string WriteDataFile(const std::string& relativePath, const std::string& text);

    engine::LogCapture log;
    std::string dataDir;

private:
    std::shared_ptr<engine::ManualClock> _clock;
    std::shared_ptr<engine::ManualWallClock> _wallClock;
    std::unique_ptr<engine::World> _world;
};
