// Normal enemies on a floor, none and 10 to 1000 of them: a frame (one physics step) while they rest and
// while every one is kept awake, the physics system's step alone in both cases, a ray cast among
// them, and the teardown of a world holding 1000; each beside the same colliders in plain Bullet.

#include "BenchWorld.h"
#include "RawBullet.h"

#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/RigidBody.h"

#include <btBulletDynamicsCommon.h>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>

using namespace engine;

namespace {

// The project's frames and the raw world's steps both advance by this amount, so an iteration
// simulates the same time on either side.
constexpr float StepSeconds = 0.02f;

// The empty floor (0) is the base the ratio table subtracts to give what each enemy adds to a frame.
void Counts(benchmark::internal::Benchmark* b) {
    for (int n : {0, 10, 50, 200, 1000})
        b->Arg(n);
    b->Unit(benchmark::kMicrosecond);
}

// Times whole world frames over enemies that SpawnEnemies has already let settle. With awake set,
// the wake calls are inside the timed loop, as WakeAll is in EnemiesRaw, so both sides carry that
// cost.
void EnemiesProject(benchmark::State& state, bool awake) {
    BenchWorld b;
    int count = static_cast<int>(state.range(0));
    std::vector<RigidBody*> bodies = b.SpawnEnemies(count);
    // A body count short of the request would be reported under the wrong size, so the case is
    // skipped.
    if (static_cast<int>(bodies.size()) != count) return state.SkipWithError("the enemies did not load");
    // Counted once, before the loop: the counter tells how settled the enemies were at the start,
    // also in the awake cases.
    int sleeping = 0;
    for (RigidBody* body : bodies)
        sleeping += body->IsSleeping();
    for (auto _ : state) {
        // Waking is repeated before each frame because bodies that lie still may fall asleep
        // again.
        if (awake)
            for (RigidBody* body : bodies)
                body->WakeUp();
        b.Frame(StepSeconds);
    }
    // The share is a fraction of the enemies, 0.5 when 25 of 50 sleep; the empty floor reports 0
    // instead of dividing by zero.
    state.counters["asleep"] = count ? static_cast<double>(sleeping) / count : 0.0;
}

// Lets the project place and settle the enemies, then copies their colliders into a plain Bullet
// world and steps only that one. The project's world stays alive but is not advanced again.
void EnemiesRaw(benchmark::State& state, bool awake) {
    BenchWorld b;
    int count = static_cast<int>(state.range(0));
    if (static_cast<int>(b.SpawnEnemies(count).size()) != count)
        return state.SkipWithError("the enemies did not load");
    RawBulletWorld raw;
    raw.AddScene(RawScene::Capture(*b.world));
    // Another 150 steps, 3 simulated seconds, let the copied bodies come to rest under Bullet
    // itself before anything is counted or timed.
    for (int i = 0; i < 150; ++i)
        raw.Step(StepSeconds);
    int sleeping = 0, dynamic = 0;
    auto& objects = raw.Dynamics().getCollisionObjectArray();
    // Static and kinematic objects are passed over, so that the share is taken over bodies that
    // can move and fall asleep.
    for (int i = 0; i < objects.size(); ++i)
        if (!objects[i]->isStaticOrKinematicObject()) {
            ++dynamic;
            sleeping += !objects[i]->isActive();
        }
    for (auto _ : state) {
        if (awake) raw.WakeAll();
        raw.Step(StepSeconds);
    }
    state.counters["asleep"] = dynamic ? static_cast<double>(sleeping) / dynamic : 0.0;
}

// The physics system's share of the frame alone: one step of the same enemies.
void EnemiesStepProject(benchmark::State& state, bool awake) {
    BenchWorld b;
    int count = static_cast<int>(state.range(0));
    std::vector<RigidBody*> bodies = b.SpawnEnemies(count);
    if (static_cast<int>(bodies.size()) != count) return state.SkipWithError("the enemies did not load");
    PhysicsSystem* physics = b.world->FindSystem<PhysicsSystem>();
    for (auto _ : state) {
        if (awake)
            for (RigidBody* body : bodies)
                body->WakeUp();
        // Called directly, without advancing the clock or ticking the world, so the rest of the
        // frame stays out of the time.
        physics->OnSimulate(StepSeconds);
    }
}

BENCHMARK_CAPTURE(EnemiesProject, resting, false)->Name("Enemies/Resting/Project")->Apply(Counts);
BENCHMARK_CAPTURE(EnemiesRaw, resting, false)->Name("Enemies/Resting/RawBullet")->Apply(Counts);
BENCHMARK_CAPTURE(EnemiesProject, awake, true)->Name("Enemies/Awake/Project")->Apply(Counts);
BENCHMARK_CAPTURE(EnemiesRaw, awake, true)->Name("Enemies/Awake/RawBullet")->Apply(Counts);
BENCHMARK_CAPTURE(EnemiesStepProject, resting, false)
    ->Name("Enemies/RestingPhysicsStep/Project")
    ->Apply(Counts);
// EnemiesRaw steps nothing but Bullet, so the same function serves as the peer of both the whole
// frame and the physics step; only the name differs, to pair it with its project case.
BENCHMARK_CAPTURE(EnemiesRaw, resting, false)->Name("Enemies/RestingPhysicsStep/RawBullet")->Apply(Counts);
BENCHMARK_CAPTURE(EnemiesStepProject, awake, true)->Name("Enemies/AwakePhysicsStep/Project")->Apply(Counts);
BENCHMARK_CAPTURE(EnemiesRaw, awake, true)->Name("Enemies/AwakePhysicsStep/RawBullet")->Apply(Counts);

// A ray across the rows at a new height each time, after a frame that moved nothing.
void RaycastProject(benchmark::State& state) {
    BenchWorld b;
    if (static_cast<int>(b.SpawnEnemies(200).size()) != 200)
        return state.SkipWithError("the enemies did not load");
    float angle = 0.0f;
    for (auto _ : state) {
        RaycastHit hit;
        // The origin is above the middle one of the five rows that 200 enemies fill (z 0 to 8).
        // The ray falls 0.2 for each unit it goes sideways, so it reaches height 0 after 5 units.
        // The heading turns by 0.1 radians an iteration, a full circle in about 63.
        Vec3 dir(std::cos(angle), -0.2f, std::sin(angle));
        benchmark::DoNotOptimize(Physics::Raycast(Vec3(0, 1, 4), dir, hit, 100.0f));
        angle += 0.1f;
    }
}
BENCHMARK(RaycastProject)->Name("Enemies/Raycast/Project/200");

void RaycastRaw(benchmark::State& state) {
    BenchWorld b;
    if (static_cast<int>(b.SpawnEnemies(200).size()) != 200)
        return state.SkipWithError("the enemies did not load");
    RawBulletWorld raw;
    raw.AddScene(RawScene::Capture(*b.world));
    raw.Step(StepSeconds);
    float angle = 0.0f;
    for (auto _ : state) {
        btVector3 from(0, 1, 4);
        // Bullet takes two end points instead of a direction and a length, so the direction is
        // normalized and stretched to 100, the distance passed in the project's case.
        btVector3 to = from + btVector3(std::cos(angle), -0.2f, std::sin(angle)).normalized() * 100.0f;
        btCollisionWorld::ClosestRayResultCallback result(from, to);
        raw.Dynamics().rayTest(from, to, result);
        benchmark::DoNotOptimize(result.hasHit());
        angle += 0.1f;
    }
}
BENCHMARK(RaycastRaw)->Name("Enemies/Raycast/RawBullet/200");

// Destroying the world that holds the enemies; only the destruction is timed.
void TeardownProject(benchmark::State& state) {
    int count = static_cast<int>(state.range(0));
    for (auto _ : state) {
        // Each iteration needs a new world, since the timed part destroys it. Resetting the
        // pointer here keeps the closing of the preferences and the removal of the data folder,
        // done by the BenchWorld destructor, out of the time.
        BenchWorld b;
        if (static_cast<int>(b.SpawnEnemies(count).size()) != count)
            return state.SkipWithError("the enemies did not load");
        auto start = std::chrono::steady_clock::now();
        b.world.reset();
        std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(took.count());
    }
}
// The iteration count is fixed because the library would otherwise choose it from the manual time
// alone, repeating the much longer untimed spawning.
BENCHMARK(TeardownProject)
    ->Name("Enemies/Teardown/Project")
    ->Arg(1000)
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

void TeardownRaw(benchmark::State& state) {
    int count = static_cast<int>(state.range(0));
    BenchWorld b;
    if (static_cast<int>(b.SpawnEnemies(count).size()) != count)
        return state.SkipWithError("the enemies did not load");
    // Captured once and added to a new Bullet world in each iteration, so the enemies are spawned
    // a single time.
    RawScene scene = RawScene::Capture(*b.world);
    for (auto _ : state) {
        auto raw = std::make_unique<RawBulletWorld>();
        raw->AddScene(scene);
        raw->Step(StepSeconds);
        auto start = std::chrono::steady_clock::now();
        raw.reset();
        std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(took.count());
    }
}
BENCHMARK(TeardownRaw)
    ->Name("Enemies/Teardown/RawBullet")
    ->Arg(1000)
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

} // namespace
