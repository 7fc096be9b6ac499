// Ray casts against a loaded level and preference writes.

#include "BenchWorld.h"

#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "gameplay/level/GameController.h"

#include <benchmark/benchmark.h>

#include <cmath>

using namespace engine;

namespace {

void BM_RaycastInLevel1(benchmark::State& state) {
    BenchWorld b;
    if (!b.world->LoadScene("GamePlay") || !GameController::Instance) {
        state.SkipWithError("no gameplay scene");
        return;
    }
    GameController::Instance->LoadLevel(1, false, false);
    for (int i = 0; i < 10; ++i)
        b.Frame();
    float angle = 0.0f;
    for (auto _ : state) {
        RaycastHit hit;
        Vec3 dir(std::cos(angle), std::sin(angle), 0.0f);
        benchmark::DoNotOptimize(Physics::Raycast(Vec3(0, 2, 0), dir, hit, 50.0f));
        angle += 0.1f;
    }
}
BENCHMARK(BM_RaycastInLevel1);

void BM_PrefsWrite(benchmark::State& state) {
    BenchWorld b;
    int i = 0;
    for (auto _ : state)
        Prefs::SetInt("bench_key", ++i);
}
BENCHMARK(BM_PrefsWrite)->Unit(benchmark::kMicrosecond);

} // namespace
