// Level 1 in the gameplay scene: a frame while idle and while the character travels, the level
// loaded into the live world (replacing itself) and into a fresh world; each beside the same
// colliders in plain Bullet.

#include "BenchWorld.h"
#include "RawBullet.h"

#include "engine/core/Template.h"
#include "gameplay/level/GameController.h"
#include "gameplay/level/GamePlayData.h"
#include "gameplay/level/LevelData.h"
#include "gameplay/player/PlayerController.h"

#include <benchmark/benchmark.h>

using namespace engine;

namespace {

void Level1IdleProject(benchmark::State& state) {
    BenchWorld b;
    if (!b.LoadLevel1()) return state.SkipWithError("level 1 did not load");
    for (auto _ : state)
        b.Frame();
}
BENCHMARK(Level1IdleProject)->Name("Level1/Idle/Project")->Unit(benchmark::kMicrosecond);

void Level1IdleRaw(benchmark::State& state) {
    BenchWorld b;
    if (!b.LoadLevel1()) return state.SkipWithError("level 1 did not load");
    RawBulletWorld raw;
    raw.AddScene(RawScene::Capture(*b.world));
    for (int i = 0; i < 60; ++i)
        raw.Step(1.0f / 60.0f);
    for (auto _ : state)
        raw.Step(1.0f / 60.0f);
}
BENCHMARK(Level1IdleRaw)->Name("Level1/Idle/RawBullet")->Unit(benchmark::kMicrosecond);

bool Travelling() {
    PlayerController* p = PlayerController::Instance.Get();
    return p && p->isMove;
}

void Level1TravelProject(benchmark::State& state) {
    BenchWorld b;
    if (!b.LoadLevel1() || !b.StartTravel())
        return state.SkipWithError("the character never started to travel");
    for (auto _ : state) {
        b.Frame();
        if (!Travelling()) {
            state.PauseTiming();
            bool ok = b.StartTravel();
            state.ResumeTiming();
            if (!ok) return state.SkipWithError("the character stopped travelling");
        }
    }
}
BENCHMARK(Level1TravelProject)->Name("Level1/Travel/Project")->Unit(benchmark::kMicrosecond);

// The colliders as they stand during a travel; the plain world's kinematic character stays put.
void Level1TravelRaw(benchmark::State& state) {
    BenchWorld b;
    if (!b.LoadLevel1() || !b.StartTravel())
        return state.SkipWithError("the character never started to travel");
    for (int i = 0; i < 5; ++i)
        b.Frame();
    RawBulletWorld raw;
    raw.AddScene(RawScene::Capture(*b.world));
    for (auto _ : state)
        raw.Step(1.0f / 60.0f);
}
BENCHMARK(Level1TravelRaw)->Name("Level1/Travel/RawBullet")->Unit(benchmark::kMicrosecond);

// Loading level 1 over the live one: the call, then the frame that finishes it (the new level's
// first physics step, the old level's destruction at its end).
void Level1LoadLiveProject(benchmark::State& state) {
    BenchWorld b;
    if (!b.LoadLevel1()) return state.SkipWithError("level 1 did not load");
    for (auto _ : state) {
        GameController::Instance->LoadLevel(1, false, false);
        b.Frame(0.02f);
    }
}
BENCHMARK(Level1LoadLiveProject)->Name("Level1/LoadIntoLiveWorld/Project")->Unit(benchmark::kMicrosecond);

void Level1LoadLiveRaw(benchmark::State& state) {
    BenchWorld b;
    if (!b.LoadLevel1()) return state.SkipWithError("level 1 did not load");
    RawScene level = RawScene::Capture(*b.world, &GamePlayData::levelData->Owner());
    RawBulletWorld raw;
    int handle = raw.AddScene(level);
    raw.Step(0.02f);
    for (auto _ : state) {
        raw.RemoveScene(handle);
        handle = raw.AddScene(level);
        raw.Step(0.02f);
    }
}
BENCHMARK(Level1LoadLiveRaw)->Name("Level1/LoadIntoLiveWorld/RawBullet")->Unit(benchmark::kMicrosecond);

// The first level load of a world that has just loaded the gameplay scene: the call and the frame
// that finishes it. Making the world and loading the scene are not timed.
void Level1LoadFreshProject(benchmark::State& state) {
    BenchWorld b;
    b.world.reset();
    for (auto _ : state) {
        state.PauseTiming();
        b.world = std::make_unique<World>(b.clock);
        bool ok = b.world->LoadScene("GamePlay") && GameController::Instance;
        if (ok) b.Frame(0.02f);
        state.ResumeTiming();
        if (!ok) return state.SkipWithError("no gameplay scene");
        GameController::Instance->LoadLevel(1, false, false);
        b.Frame(0.02f);
        state.PauseTiming();
        b.world.reset();
        StaticState::ResetAll();
        state.ResumeTiming();
    }
}
BENCHMARK(Level1LoadFreshProject)->Name("Level1/LoadIntoFreshWorld/Project")->Unit(benchmark::kMicrosecond);

void Level1LoadFreshRaw(benchmark::State& state) {
    BenchWorld b;
    if (!b.LoadLevel1()) return state.SkipWithError("level 1 did not load");
    RawScene level = RawScene::Capture(*b.world, &GamePlayData::levelData->Owner());
    for (auto _ : state) {
        state.PauseTiming();
        auto raw = std::make_unique<RawBulletWorld>();
        state.ResumeTiming();
        raw->AddScene(level);
        raw->Step(0.02f);
        state.PauseTiming();
        raw.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(Level1LoadFreshRaw)->Name("Level1/LoadIntoFreshWorld/RawBullet")->Unit(benchmark::kMicrosecond);

} // namespace
