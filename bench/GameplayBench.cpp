// One frame of the first level while the character travels, and a world step with 50 enemies.

#include "BenchWorld.h"

#include "core/events/EventDispatcher.h"
#include "engine/core/Template.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "gameplay/level/GameController.h"
#include "gameplay/level/GamePlayData.h"
#include "gameplay/player/PlayerController.h"

#include <benchmark/benchmark.h>

using namespace engine;

namespace {

// Loads level 1 in the gameplay scene and fires the rope to the right; true once travelling.
bool StartTravel(BenchWorld& b) {
    GameController* game = GameController::Instance.Get();
    if (!game) return false;
    // Loading the level again makes this usable in mid-benchmark too, when an earlier travel has
    // ended.
    game->LoadLevel(1, false, false);
    for (int i = 0; i < 30; ++i)
        b.Frame();
    // Set before the event goes out, so whatever reacts to it already finds the game in play.
    GamePlayData::isPlay = true;
    EventDispatcher::Instance()->PostEvent(EventID::PlayGame);
    b.Frame();
    const Vec2 anchor(270.0f, 480.0f);
    Input::PointerDown(anchor);
    b.Frame();
    Input::PointerMove(anchor + Vec2(80.0f, 0.0f));
    b.Frame();
    Input::PointerUp(anchor + Vec2(80.0f, 0.0f));
    // Waits at most 120 frames, 2 simulated seconds, and returns in the first one that shows the
    // character moving.
    for (int i = 0; i < 120; ++i) {
        b.Frame();
        PlayerController* p = PlayerController::Instance.Get();
        if (p && p->isMove) return true;
    }
    return false;
}

// Keeps the character travelling for as long as the library asks for frames. The check follows the
// frame, so the frame that ends a travel is still timed, while the reload and the new shot are
// paused out.
void BM_Level1FrameDuringTravel(benchmark::State& state) {
    BenchWorld b;
    if (!b.world->LoadScene("GamePlay")) {
        state.SkipWithError("no gameplay scene");
        return;
    }
    if (Camera* camera = Camera::Main()) camera->SetAspect(540.0f / 960.0f);
    if (!StartTravel(b)) {
        state.SkipWithError("the character never started to travel");
        return;
    }
    for (auto _ : state) {
        b.Frame();
        PlayerController* p = PlayerController::Instance.Get();
        if (!p || !p->isMove) {
            state.PauseTiming();
            bool ok = StartTravel(b);
            state.ResumeTiming();
            // The timer is running again before this check, so pause and resume stay paired on the
            // failing path as well.
            if (!ok) {
                state.SkipWithError("the character stopped travelling");
                break;
            }
        }
    }
}
BENCHMARK(BM_Level1FrameDuringTravel)->Unit(benchmark::kMicrosecond);

// Places 50 enemies in one line, 4 units apart from x -100 to 96, unlike the rows of SpawnEnemies.
// They get 30 steps, 0.6 simulated seconds, before timing starts, so the two cases do not begin
// from the same state.
void BM_WorldStepWith50Enemies(benchmark::State& state) {
    BenchWorld b;
    auto ground = Resources::Load<Template>("Enemies/Normal");
    if (!ground) {
        state.SkipWithError("no enemy template");
        return;
    }
    SceneObject* floor = b.world->CreateObject("Floor");
    floor->transform.SetPosition({0, -0.5f, 0});
    floor->AddComponent("BoxCollider");
    floor->transform.SetLocalScale({200, 1, 5});
    for (int i = 0; i < 50; ++i)
        b.world->Instantiate(*ground, Vec3(-100.0f + 4.0f * static_cast<float>(i), 0.0f, 0.0f),
                             Quat::Identity());
    for (int i = 0; i < 30; ++i)
        b.Frame(0.02f);
    for (auto _ : state)
        b.Frame(0.02f);
}
BENCHMARK(BM_WorldStepWith50Enemies)->Unit(benchmark::kMicrosecond);

void BM_InstantiateCharacter(benchmark::State& state) {
    BenchWorld b;
    auto tpl = Resources::Load<Template>("Characters/Player");
    if (!tpl) {
        state.SkipWithError("no character template");
        return;
    }
    // The instance is destroyed within the iteration, so the world does not grow from one to the
    // next; the time therefore covers both creating and destroying the character.
    for (auto _ : state) {
        SceneObject* o = b.world->Instantiate(*tpl);
        b.world->DestroyNow(o);
    }
}
BENCHMARK(BM_InstantiateCharacter)->Unit(benchmark::kMicrosecond);

} // namespace
