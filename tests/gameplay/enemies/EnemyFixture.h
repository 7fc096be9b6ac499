#pragma once
// A test world with what an enemy meets in the gameplay scene: the hit and blood effect pools, the
// time-scale service, the event bus, a floor tagged "Ground" whose top is at y = 0, and recorders
// for sound and haptics. Enemies come from their real templates.

#include "support/TestWorld.h"

#include "core/actors/EffectPools.h"
#include "core/events/EventDispatcher.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"
#include "engine/system/Audio.h"
#include "engine/system/AudioRecorder.h"
#include "engine/system/Haptics.h"
#include "engine/system/HapticsRecorder.h"
#include "gameplay/enemies/PatrolNormalEnemy.h"
#include "gameplay/level/ControllerTimeScale.h"

#include <memory>
#include <string>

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
