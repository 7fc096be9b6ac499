// A level holding one of every level object, weapon, pickup and enemy kind (and the character),
// side by side on a floor: one frame of it at 60 frames a second while everything runs (lasers
// cast, the laser pair cycles, movers move, swings swing, the enemies are awake and watch), and
// building and tearing down the whole level.

#include "BenchWorld.h"

#include "core/actors/EffectPools.h"
#include "engine/core/Layers.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/physics/BoxCollider.h"
#include "gameplay/enemies/BaseEnemy.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

// Every template a level may place; kinds added later go to the end of the list.
const char* const Templates[] = {
    "Objects/WoodenBox",
    "Objects/WoodenCrate",
    "Objects/GroundBox",
    "Objects/IronBar",
    "Objects/WoodBridge",
    "Objects/Spike",
    "Objects/Laser",
    "Objects/LaserCouple",
    "Objects/KillObject",
    "Objects/Switch",
    "Objects/Door",
    "Objects/MovingPlatform",
    "Objects/RotateLoopWithPause",
    "Objects/Dumbbell",
    "Objects/Blood",
    "Objects/Pizza",
    "Weapons/Axe",
    "Weapons/AxeSpecial",
    "Weapons/Bomb",
    "Weapons/BombTutorial",
    "Weapons/BombSpecial",
    "Effects/Coin",
    "Enemies/Normal",
    "Enemies/NormalPatrol",
    "Enemies/GunNormal",
    "Enemies/AxeNormal",
    "Enemies/BombNormal",
    "Enemies/BombTutorial",
    "Enemies/SwordNormal",
    "Enemies/GunSwordNormal",
    "Enemies/ShieldNormal",
    "Enemies/AxeSpecial",
    "Enemies/BombSpecial",
    "Enemies/SwordSpecial",
    "Enemies/Docter",
    "Enemies/Venom",
    "Enemies/Goblin",
};
constexpr float Count = static_cast<float>(std::size(Templates));
constexpr float Spacing = 6.0f;

template <typename Pool> void AddPool(World& world, const std::string& effect) {
    SceneObject* host = world.CreateObject(effect + " pool");
    host->SetActive(false);
    host->AddComponent<Pool>()->objectTemplate = Resources::Load<Template>(effect);
    host->SetActive(true);
}

// The floor, the pools and the character stay; the level's objects hang under one root.
void MakeStage(BenchWorld& b) {
    World& w = *b.world;
    SceneObject* floor = w.CreateObject("Floor");
    floor->SetTag("Ground");
    floor->SetLayer(Layers::NameToLayer("Ground"));
    floor->transform.SetPosition({Spacing * Count / 2.0f, -0.5f, 0});
    floor->AddComponent<BoxCollider>()->SetSize({Spacing * (Count + 2.0f), 1, 4});
    AddPool<FxHitObjectProvider>(w, "Effects/FxHitObject");
    AddPool<FxBombProvider>(w, "Effects/FxBomb");
    AddPool<FxHitProvider>(w, "Effects/FxHit");
    AddPool<FxMoneyProvider>(w, "Effects/FxMoney");
    AddPool<FxPizzaProvider>(w, "Effects/FxPizza");
    AddPool<MoneyProvider>(w, "Effects/Coin");
    AddPool<FxBloodProvider>(w, "Effects/FxBlood");
    AddPool<FxShieldHitProvider>(w, "Effects/FxShieldHit");
    AddPool<FxVenomHiyProvider>(w, "Effects/FxVenomHiy");
    if (auto player = Resources::Load<Template>("Characters/Player"))
        w.Instantiate(*player, Vec3(-4, 0, 0), Quat::Euler(0, 90, 0));
}

// Returns the level root, or null when a template is missing.
SceneObject* BuildLevel(BenchWorld& b) {
    SceneObject* root = b.world->CreateObject("Level");
    float x = 0.0f;
    for (const char* path : Templates) {
        auto tpl = Resources::Load<Template>(path);
        if (!tpl) return nullptr;
        SceneObject* o = b.world->Instantiate(*tpl, &root->transform);
        o->transform.SetPosition({x, 1.0f, 0});
        x += Spacing;
    }
    // As the level does when it is played.
    for (BaseEnemy* enemy : root->GetComponentsInChildren<BaseEnemy>())
        enemy->SetWakeUp(true);
    return root;
}

void AllObjectsFrame(benchmark::State& state) {
    BenchWorld b;
    MakeStage(b);
    if (!BuildLevel(b)) return state.SkipWithError("a template did not load");
    for (int i = 0; i < 120; ++i)
        b.Frame();
    for (auto _ : state)
        b.Frame();
    state.counters["objects"] = static_cast<double>(std::size(Templates));
}
BENCHMARK(AllObjectsFrame)->Name("AllObjects/Frame")->Unit(benchmark::kMicrosecond);

void AllObjectsBuild(benchmark::State& state) {
    BenchWorld b;
    MakeStage(b);
    b.Frame();
    for (auto _ : state) {
        SceneObject* root = BuildLevel(b);
        if (!root) return state.SkipWithError("a template did not load");
        b.Frame();
        b.world->Destroy(root);
        b.Frame();
    }
}
BENCHMARK(AllObjectsBuild)->Name("AllObjects/BuildAndTearDown")->Unit(benchmark::kMicrosecond);

} // namespace
