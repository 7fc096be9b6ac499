#pragma once
// The real gameplay scene in a test world: camera, time scale, skins, effect pools and the level
// loader, with levels loaded by number as the game flow does. Records the bus's enemy deaths, and
// sound and haptics.

#include "support/TestWorld.h"

#include "core/events/EventDispatcher.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/system/Audio.h"
#include "engine/system/AudioRecorder.h"
#include "engine/system/Haptics.h"
#include "engine/system/HapticsRecorder.h"
#include "gameplay/level/GameController.h"
#include "gameplay/level/GamePlayData.h"
#include "gameplay/level/LevelData.h"

#include <any>
#include <memory>

// Counts EnemyDead posts.
class EnemyDeadLog : public engine::Component {
public:
    int count = 0;
    void OnEnemyDead(const std::any&) { ++count; }
};

class GamePlaySceneTest : public TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        engine::Input::Reset();
        engine::Audio::SetBackend(audio);
        engine::Haptics::SetBackend(haptics);
        ASSERT_TRUE(world().LoadScene("GamePlay"));
        // A portrait phone screen.
        if (engine::Camera* camera = engine::Camera::Main()) camera->SetAspect(540.0f / 960.0f);
        // The scene's first frame routes it (tutorial or home) before a test loads its own level.
        StepFrames(1);
        deaths = world().CreateObject("EnemyDeadLog")->AddComponent<EnemyDeadLog>();
        EventDispatcher::Instance()->RegisterListener(EventID::EnemyDead, deaths, &EnemyDeadLog::OnEnemyDead);
    }
    void TearDown() override {
        engine::Input::Reset();
        engine::Audio::SetBackend(nullptr);
        engine::Haptics::SetBackend(nullptr);
        TestWorld::TearDown();
    }

    // Loads a level as the game flow does and lets it start.
    LevelData* Load(int level, bool tutorial = false, bool special = false) {
        GameController* game = GameController::Instance.Get();
        EXPECT_NE(game, nullptr) << "the gameplay scene has no GameController";
        if (!game) return nullptr;
        game->LoadLevel(level, special, tutorial);
        StepFrames(2);
        return GamePlayData::levelData.Get();
    }

    // What pressing play does: the level is played from now on.
    void Play() {
        GamePlayData::isPlay = true;
        EventDispatcher::Instance()->PostEvent(EventID::PlayGame);
    }

    std::shared_ptr<engine::AudioRecorder> audio = std::make_shared<engine::AudioRecorder>();
    std::shared_ptr<engine::HapticsRecorder> haptics = std::make_shared<engine::HapticsRecorder>();
    EnemyDeadLog* deaths = nullptr;
};
