#pragma once
// A test world with what an enemy meets in the gameplay scene: the hit and blood effect pools, the
// time-scale service, the event bus, a floor tagged "Ground" whose top is at y = 0, and recorders
// for sound and haptics. Enemies come from their real templates.

#include "support/TestWorld.h"

#include "core/actors/EffectPools.h"
#include "core/events/EventDispatcher.h"
#include "engine/core/Layers.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/system/Audio.h"
#include "engine/system/AudioRecorder.h"
#include "engine/system/Haptics.h"
#include "engine/system/HapticsRecorder.h"
#include "gameplay/common/HealthController.h"
#include "gameplay/enemies/PatrolNormalEnemy.h"
#include "gameplay/level/ControllerTimeScale.h"
#include "gameplay/player/PlayerController.h"

#include <memory>
#include <string>
#include <vector>

class EnemyTest : public TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        engine::Audio::SetBackend(audio);
        engine::Haptics::SetBackend(haptics);

        engine::SceneObject* services = world().CreateObject("Services");
        timeScale = services->AddComponent<ControllerTimeScale>();
        hitPool = AddPool<FxHitProvider>("FxHitProvider", "Effects/FxHit");
        bloodPool = AddPool<FxBloodProvider>("FxBloodProvider", "Effects/FxBlood");
        bus = EventDispatcher::Instance();

        floor = Spawn(R"({"name": "Floor", "tag": "Ground", "position": [0, -0.5, 0],
            "components": [{"type": "BoxCollider", "size": [40, 1, 4]}]})");
    }
    void TearDown() override {
        engine::Audio::SetBackend(nullptr);
        engine::Haptics::SetBackend(nullptr);
        TestWorld::TearDown();
    }

    template <typename Pool> Pool* AddPool(const std::string& name, const std::string& effect) {
        engine::SceneObject* object = world().CreateObject(name);
        object->SetActive(false);
        Pool* pool = object->AddComponent<Pool>();
        pool->objectTemplate = LoadTemplate(effect);
        object->SetActive(true);
        return pool;
    }

    engine::SceneObject* Spawn(const std::string& json) {
        auto tpl = std::make_shared<engine::Template>("test", engine::Json::parse(json));
        _made.push_back(tpl);
        return world().Instantiate(*tpl);
    }

    // An enemy made from its template, its template's root moved to `position`.
    PatrolNormalEnemy* SpawnEnemy(const std::string& path, engine::Vec3 position) {
        auto tpl = LoadTemplate(path);
        if (!tpl) return nullptr;
        engine::SceneObject* root = world().Instantiate(*tpl);
        root->transform.SetPosition(position);
        PatrolNormalEnemy* enemy = root->GetComponentInChildren<PatrolNormalEnemy>();
        EXPECT_NE(enemy, nullptr) << path << " has no PatrolNormalEnemy";
        return enemy;
    }

    // An enemy of kind T made from its template, its template's root moved to `position`.
    template <typename T> T* SpawnKind(const std::string& path, engine::Vec3 position) {
        auto tpl = LoadTemplate(path);
        if (!tpl) return nullptr;
        engine::SceneObject* root = world().Instantiate(*tpl);
        root->transform.SetPosition(position);
        T* enemy = root->GetComponentInChildren<T>();
        EXPECT_NE(enemy, nullptr) << path << " has the wrong kind";
        return enemy;
    }

    struct CharacterDamage {
        float time = 0.0f;
        int amount = 0;
        int health = 0;
        std::string cause;
        engine::Vec3 point;
        engine::Vec3 force;
    };

    // A standing character with the real controller: a kinematic capsule on the Player layer, a
    // health component whose damages are recorded in `hurt`, its body centre 0.8 above its feet.
    // Unless it `reacts`, the controller is not told of damage, so no knock-back moves it away.
    PlayerController* MakeTarget(engine::Vec3 at, int health = 100, bool reacts = false) {
        engine::SceneObject* hero = world().CreateObject("Hero");
        hero->SetActive(false);
        hero->SetTag("Player");
        hero->SetLayer(engine::Layers::NameToLayer("Player"));
        hero->transform.SetPosition(at);
        auto* body = hero->AddComponent<engine::RigidBody>();
        body->SetIsKinematic(true);
        body->SetUseGravity(false);
        auto* shape = hero->AddComponent<engine::CapsuleCollider>();
        shape->SetCenter({0, 0.8f, 0});
        shape->SetRadius(0.35f);
        shape->SetHeight(1.6f);
        auto* life = hero->AddComponent<HealthController>();
        life->SetMaxHealth(health, health);
        engine::SceneObject* center = world().CreateObject("BodyCenter");
        center->transform.SetParent(&hero->transform, false);
        center->transform.SetLocalPosition({0, 0.8f, 0});
        auto* player = hero->AddComponent<PlayerController>();
        if (reacts) player->healthController = life;
        player->bodyCenter = center;
        hero->SetActive(true);
        life->OnTakeDamage.Add([this, life](engine::Vec3 p, engine::Vec3 f, int h, const std::string& c) {
            const int before = hurt.empty() ? life->MaxHealth() : hurt.back().health;
            hurt.push_back({Now(), before - h, h, c, p, f});
        });
        return player;
    }

    // Seconds of game time since the world began.
    static float Now() { return static_cast<float>(engine::Time::Now()); }

    std::vector<CharacterDamage> hurt;

    // Steps until `seconds` of game time have passed.
    void StepGameSeconds(float seconds, float dt = 0.02f) {
        const float end = Now() + seconds;
        StepUntil([end] { return Now() >= end; }, 60.0f, dt);
    }

    // Runs whole physics steps at real time 0.02 s a frame.
    void StepPhysics(int steps) { StepFrames(steps, 0.02f); }

    std::shared_ptr<engine::AudioRecorder> audio = std::make_shared<engine::AudioRecorder>();
    std::shared_ptr<engine::HapticsRecorder> haptics = std::make_shared<engine::HapticsRecorder>();
    ControllerTimeScale* timeScale = nullptr;
    FxHitProvider* hitPool = nullptr;
    FxBloodProvider* bloodPool = nullptr;
    EventDispatcher* bus = nullptr;
    engine::SceneObject* floor = nullptr;

private:
    std::vector<std::shared_ptr<engine::Template>> _made;
};
