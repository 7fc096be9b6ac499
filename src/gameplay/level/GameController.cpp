#include "gameplay/level/GameController.h"

#include "core/events/EventDispatcherExtension.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "gameplay/level/GameConstants.h"
#include "gameplay/level/GamePlayData.h"
#include "gameplay/level/LevelController.h"
#include "gameplay/level/LevelData.h"

namespace {
// Levels above the last level file reuse files 10 to 59 in a cycle of 50.
int LevelFileIndex(int levelPlay) {
    return levelPlay <= GameConstants::MaxLevel ? levelPlay : levelPlay % 50 + 10;
}
} // namespace

void GameController::LoadLevel(int levelPlay, bool isSpecialMode, bool isTutorial) {
    GamePlayData::isCancel = false;
    GamePlayData::starsClaimed = 3;
    GamePlayData::isPlay = false;
    GamePlayData::level = levelPlay;
    GamePlayData::isTutorial = isTutorial;
    GamePlayData::pass = false;
    GamePlayData::isRevived = false;
    GamePlayData::countEnemyDied = 0;
    GamePlayData::killStreak = 0;
    GamePlayData::isEndGame = false;
    GamePlayData::isSpecialMode = isSpecialMode;

    LevelController* loader = _levelController.Get();
    LevelData* data = nullptr;
    if (loader)
        data = loader->LoadLevel(LevelFileIndex(levelPlay), isSpecialMode, isTutorial);
    else
        engine::Log::Error("GameController: no level controller is set; level ", levelPlay, " is not loaded");

    if (!data) {
        // The reason is logged; no level is live and whatever screen is showing stays.
        GamePlayData::totalEnemies = 0;
        GamePlayData::levelData.Reset();
        return;
    }
    GamePlayData::totalEnemies = data->GetTotalEnemies();
    GamePlayData::levelData = data;
    EventDispatcherExtension::PostEvent(this, EventID::LevelLoadDone);
}

void GameController::OnCreate() {
    Instance = this;
}

void GameController::Register(engine::Registry& r) {
    ENGINE_COMPONENT(r, GameController).Field("_levelController", &GameController::_levelController);
}
