// Level 1 in the gameplay scene: a frame while idle and while the character travels (and, on its
// own, the frame in which the travel wins the level), the level loaded into the live world
// (replacing itself) and into a fresh world; each beside the same colliders in plain Bullet.

#include "BenchWorld.h"
#include "RawBullet.h"

#include "engine/core/Template.h"
#include "engine/physics/PhysicsSystem.h"
#include "gameplay/level/GameController.h"
#include "gameplay/level/GamePlayData.h"
#include "gameplay/level/LevelData.h"
#include "gameplay/player/PlayerController.h"

#include <benchmark/benchmark.h>

#include <chrono>

using namespace engine;

namespace {

// Frames are timed one by one (manual time), so a case can leave out frames that are not what it
// measures; the idle cases are timed the same way to stay comparable.
template <typename F> double Timed(F&& f) {
    auto start = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void Level1IdleProject(benchmark::State& state) {
    BenchWorld b;
    if (!b.LoadLevel1()) return state.SkipWithError("level 1 did not load");
    for (auto _ : state)
        state.SetIterationTime(Timed([&] { b.Frame(); }));
}
BENCHMARK(Level1IdleProject)->Name("Level1/Idle/Project")->UseManualTime()->Unit(benchmark::kMicrosecond);

void Level1IdleRaw(benchmark::State& state) {
    BenchWorld b;
    if (!b.LoadLevel1()) return state.SkipWithError("level 1 did not load");
    RawBulletWorld raw;
    raw.AddScene(RawScene::Capture(*b.world));
    for (int i = 0; i < 60; ++i)
        raw.Step(1.0f / 60.0f);
    for (auto _ : state)
        state.SetIterationTime(Timed([&] { raw.Step(1.0f / 60.0f); }));
}
BENCHMARK(Level1IdleRaw)->Name("Level1/Idle/RawBullet")->UseManualTime()->Unit(benchmark::kMicrosecond);

// A travel frame: one that starts with the character travelling along its rope while the level is
// still in play. The frame in which the shot kills the enemy wins the level (the enemy's death and
// ragdoll, the win's slow motion, screens and saved progress); it happens once a level, not once a
// frame, so it is its own case, and the slow-motion landing after it belongs to the level's end.
bool TravelFrameNext() {
    PlayerController* p = PlayerController::Instance.Get();
    return p && p->isMove && !GamePlayData::isEndGame;
}

void Level1TravelProject(benchmark::State& state) {
    BenchWorld b;
    if (!b.LoadLevel1()) return state.SkipWithError("level 1 did not load");
    for (auto _ : state) {
        double seconds = 0.0;
        do {
            if (!TravelFrameNext() && !b.StartTravel())
                return state.SkipWithError("the character never started to travel");
            seconds = Timed([&] { b.Frame(); });
        } while (GamePlayData::isEndGame);
        state.SetIterationTime(seconds);
    }
}
BENCHMARK(Level1TravelProject)->Name("Level1/Travel/Project")->UseManualTime()->Unit(benchmark::kMicrosecond);

// One travel as the engine ran it: the colliders as they stood when it began, then, for each
// travel frame, its physics steps and where the bodies were at its end.
struct RecordedTravel {
    RawScene start;
    std::vector<RawScene> frames;
    std::vector<int> steps;
};

bool RecordTravel(BenchWorld& b, RecordedTravel& out) {
    if (!b.StartTravel()) return false;
    PhysicsSystem* physics = b.world->FindSystem<PhysicsSystem>();
    out.start = RawScene::Capture(*b.world);
    while (TravelFrameNext()) {
        int64_t before = physics->StepCount();
        b.Frame();
        if (GamePlayData::isEndGame) break;
        out.frames.push_back(RawScene::Capture(*b.world));
        out.steps.push_back(static_cast<int>(physics->StepCount() - before));
        if (out.frames.back().bodies.size() != out.start.bodies.size()) return false;
    }
    return !out.frames.empty();
}

// The same bodies stepped the same way: the character's body moved along the recorded path, the
// pulled enemy given the recorded velocities, the same steps in each frame.
void Level1TravelRaw(benchmark::State& state) {
    BenchWorld b;
    RecordedTravel travel;
    if (!b.LoadLevel1() || !RecordTravel(b, travel))
        return state.SkipWithError("the character never travelled");
    RawBulletWorld raw;
    int handle = raw.AddScene(travel.start);
    size_t next = 0;
    for (auto _ : state) {
        if (next == travel.frames.size()) {
            raw.RemoveScene(handle);
            handle = raw.AddScene(travel.start);
            next = 0;
        }
        const RawScene& before = next == 0 ? travel.start : travel.frames[next - 1];
        state.SetIterationTime(
            Timed([&] { raw.Replay(handle, before, travel.frames[next], travel.steps[next]); }));
        ++next;
    }
    state.counters["frames"] = static_cast<double>(travel.frames.size());
}
BENCHMARK(Level1TravelRaw)->Name("Level1/Travel/RawBullet")->UseManualTime()->Unit(benchmark::kMicrosecond);

// The frame in which the travelling character kills the enemy and wins the level. It has no plain
// Bullet peer: what it costs is the game's (the death, the ragdoll, the win's screens, a durable
// save), not the stepping.
void Level1TravelWinProject(benchmark::State& state) {
    BenchWorld b;
    if (!b.LoadLevel1()) return state.SkipWithError("level 1 did not load");
    for (auto _ : state) {
        if (!b.StartTravel()) return state.SkipWithError("the character never started to travel");
        double seconds = 0.0;
        while (TravelFrameNext())
            seconds = Timed([&] { b.Frame(); });
        if (!GamePlayData::isEndGame) return state.SkipWithError("the travel did not win the level");
        state.SetIterationTime(seconds);
    }
}
BENCHMARK(Level1TravelWinProject)
    ->Name("Level1/TravelWin/Project")
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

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
