/*
 * Runs a level from load to result, with GamePlayData as the shared state. LoadLevel resets that
 * record and must come before PlayGame. Most operations only post an event; the handlers
 * registered in OnEnable then change the state. Enemy and character deaths lead to EndGame, and
 * OnEndGame picks the win, the loss or the cancel route. Result screens open through callbacks
 * that run after the canvas closes or the camera zoom ends, so these callbacks look up the screens
 * again instead of keeping a pointer.
 */
#include "gameplay/level/GameController.h"

#include "core/analytics/GameAnalytics.h"
#include "core/common/GameScreen.h"
#include "core/data/GameData.h"
#include "core/data/SystemData.h"
#include "core/events/EventDispatcherExtension.h"
#include "core/utils/GameHelper.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenSystem.h"
#include "gameplay/level/CameraFollow.h"
#include "gameplay/level/GameConstants.h"
#include "gameplay/level/GamePlayData.h"
#include "gameplay/level/LevelController.h"
#include "gameplay/level/LevelData.h"
#include "gameplay/level/LevelScreens.h"
#include "gameplay/player/PlayerController.h"
#include "gameplay/skins/SkinController.h"
#include "gameplay/skins/SpecialRewards.h"

#include <algorithm>
#include <string>

namespace {
// Counted from the close callback of the game canvas, or from the death itself when there are no
// screens.
constexpr float FailPopupDelay = 1.5f;
constexpr float LosePopupDelay = 2.0f;
constexpr float WinZoomSeconds = 1.0f;
constexpr int TweenCapacity = 200;
constexpr int TimelineCapacity = 100;

// Names the skin for the analytics events; without a SkinController the basic character stands in,
// so the events still carry a name.
std::string SelectedSkinName() {
    if (SkinController* skins = SkinController::Instance.Get())
        return CharacterKeyName(skins->currentCharacter);
    return CharacterKeyName(CharacterKey::Basic);
}

// Levels above the last level file reuse files 10 to 59 in a cycle of 50.
int LevelFileIndex(int levelPlay) {
    // Level 60 plays file 60, level 61 plays 61 % 50 + 10 = 21, level 99 plays 59 and level 100
    // starts the cycle again at 10.
    return levelPlay <= GameConstants::MaxLevel ? levelPlay : levelPlay % 50 + 10;
}
} // namespace

// The record is filled before the loader runs, so level code that reads it, such as
// LevelData::UpdateCharacter with isSpecialMode, finds the values of the new level.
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

    // LevelLoadDone is not posted on this path. With a total of 0 no win can follow either,
    // because OnEnemyDie adds to its count before it compares.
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

void GameController::LoadLevelTutorial() {
    // The count of finished tutorials gives the next one: with none finished, tutorial level 1 is
    // loaded.
    LoadLevel(SystemData::CountTutorialFinish() + 1, false, true);
    if (LevelScreens* screens = LevelScreens::Current()) screens->ShowTutorial();
}

void GameController::OpenHome() {
    // GamePlayData::level holds the special level's own number here, while normal play goes by the
    // saved level; LoadLevel then writes both fields anew.
    if (GamePlayData::isSpecialMode)
        LoadLevel(GamePlayData::level, true, false);
    else
        LoadLevel(SystemData::Level(), false, false);
    if (LevelScreens* screens = LevelScreens::Current()) screens->ShowHome();
}

void GameController::LoadAndPlayLevel() {
    // Loading clears isPlay, so the guard in PlayGame lets the start through even when a level was
    // playing before.
    LoadLevel(SystemData::Level(), false, false);
    PlayGame();
}

void GameController::PlayGame() {
    // The flag is set in OnPlayGame, not here, so a start takes effect only while this component
    // is listening.
    if (GamePlayData::isPlay) return;
    EventDispatcherExtension::PostEvent(this, EventID::PlayGame);
}

void GameController::Revive() {
    // From now on OnPlayerDied ends the level on the next death instead of offering another
    // revive.
    GamePlayData::isRevived = true;
    // The level reads the dead character's health when it places the new one, so this comes first.
    if (PlayerController* player = PlayerController::Instance.Get())
        player->SetMaxHealth(GamePlayData::lastLivingPlayerPoint, GamePlayData::lastLivingPlayerPoint);
    // LevelData reads the health set above from the old character before destroying it, but hands
    // it on only in levels with isModeSpecial; normal levels take their health from GameData.
    if (LevelData* level = GamePlayData::levelData.Get())
        level->Revive();
    else
        engine::Log::Error("GameController: no live level to revive the character in");
    EventDispatcherExtension::PostEvent(this, EventID::PlayerRevive);
}

void GameController::CancelGame() {
    // Set before the event, because OnEndGame reads it to choose between the loss and the cancel
    // route.
    GamePlayData::isCancel = true;
    EventDispatcherExtension::PostEvent(this, EventID::EndGame);
}

void GameController::BoosterSpeed() {
    // The old wait must not end the new boost: used again 15 s into a boost, it runs until 35 s
    // after the first use.
    ForceStopBoosterSpeed();
    _boosterSpeed = StartSequence(BoostSequence());
}

engine::Sequence GameController::BoostSequence() {
    if (CameraFollow* camera = CameraFollow::Instance.Get()) camera->SetEnableCameraSpeed(true);
    EventDispatcherExtension::PostEvent(this, EventID::UseBoosterSpeed, true);
    co_await GameHelper::WaitForSeconds(BoosterSeconds);
    EventDispatcherExtension::PostEvent(this, EventID::UseBoosterSpeed, false);
    if (CameraFollow* camera = CameraFollow::Instance.Get()) camera->SetEnableCameraSpeed(false);
    // The handle is emptied once the boost has run out, so ForceStopBoosterSpeed finds nothing to
    // stop.
    _boosterSpeed = {};
}

void GameController::ForceStopBoosterSpeed() {
    if (!_boosterSpeed) return;
    StopSequence(_boosterSpeed);
    _boosterSpeed = {};
}

void GameController::OnPlayGame(const std::any&) {
    if (GamePlayData::isSpecialMode) GameData::PushOneNumberPlaysLevel(GamePlayData::level);
    // Adds one per start, so this total counts plays, not seconds.
    GameData::SetTotalPlayTime(GameData::TotalPlayTime() + 1);
    GamePlayData::isPlay = true;
    // The cast drops the fraction; OnEndGame takes the end time the same way and logs the
    // difference in whole seconds.
    GamePlayData::timeStart = static_cast<int>(engine::Time::RealtimeSinceStartup());
    GameAnalytics::LogLevelStart(GamePlayData::level, SelectedSkinName(), GamePlayData::isSpecialMode);
}

void GameController::OnEnemyDie(const std::any&) {
    GamePlayData::killStreak += 1;
    if (!GamePlayData::isTutorial)
        if (LevelScreens* screens = LevelScreens::Current())
            screens->ShowKillStreakEffect(GamePlayData::killStreak);
    GamePlayData::countEnemyDied += 1;
    // Tested for equality after the increment, so one death triggers the win: with 5 enemies the
    // fifth posts EndGame and a sixth would not. The pass flag comes first because OnEndGame
    // routes on it.
    if (GamePlayData::countEnemyDied == GamePlayData::totalEnemies) {
        GamePlayData::pass = true;
        EventDispatcherExtension::PostEvent(this, EventID::EndGame);
    }
}

// Records the cause of death, then either ends the level (a tutorial, or the revive is used up) or
// leaves it open and offers the revive. isEndGame stays false on the second path, so a remaining
// enemy's death can still win the level.
void GameController::OnPlayerDied(const std::any& payload) {
    if (GamePlayData::isEndGame) return;
    GamePlayData::pass = false;
    // The pointer form of any_cast gives null for another type instead of throwing, and it needs
    // the exact type: a string literal arrives as const char*, not as std::string. Any other
    // payload clears the cause, since a load would otherwise leave the previous one standing.
    if (const auto* method = std::any_cast<std::string>(&payload))
        GamePlayData::methodDie = *method;
    else if (const auto* text = std::any_cast<const char*>(&payload))
        GamePlayData::methodDie = *text;
    else
        GamePlayData::methodDie.clear();

    engine::Vec3 position = engine::Vec3::Zero();
    if (PlayerController* player = PlayerController::Instance.Get())
        position = player->GetTransform().Position();
    GameAnalytics::LogPlayerDie(GamePlayData::level, position.x, position.y, SelectedSkinName());

    if (GamePlayData::isRevived || GamePlayData::isTutorial) {
        EventDispatcherExtension::PostEvent(this, EventID::EndGame);
        return;
    }
    // The canvas may finish closing after this object is gone or switched off, so the callback
    // holds a Ref and checks both before it starts the wait.
    engine::Ref<GameController> self(this);
    auto offerRevive = [self] {
        GameController* game = self.Get();
        if (!game || !game->Owner().ActiveInHierarchy()) return;
        game->WaitAction(FailPopupDelay, [] {
            // A last enemy may die during the wait: the level is then won, and no revive is offered.
            if (GamePlayData::isEndGame) return;
            if (LevelScreens* screens = LevelScreens::Current()) screens->ShowPopupFail();
        });
    };
    if (LevelScreens* screens = LevelScreens::Current())
        screens->CloseGameCanvas(offerRevive);
    else
        offerRevive();
    // Logged on the path that offers a revive, before its outcome is known; the other deaths are
    // reported through LogLevelEnd.
    GameAnalytics::LogLevelFail(GamePlayData::level, GamePlayData::methodDie);
}

void GameController::OnEndGame(const std::any&) {
    if (GamePlayData::isEndGame) return;
    // Set before the routing, so that a further EndGame for the same level returns at once; the
    // next LoadLevel clears it.
    GamePlayData::isEndGame = true;
    ForceStopBoosterSpeed();
    GamePlayData::isPlay = false;
    // Counts a tutorial as finished whether it was won, lost or cancelled.
    if (GamePlayData::isTutorial) SystemData::SetCountTutorialFinish(SystemData::CountTutorialFinish() + 1);

    // A win takes precedence over a cancel. A cancelled tutorial goes straight into the saved
    // level, and other cancelled levels go to the home screen.
    if (GamePlayData::pass) {
        WinGame();
    } else if (!GamePlayData::isCancel) {
        LoseGame();
    } else if (GamePlayData::isTutorial) {
        LoadAndPlayLevel();
        if (LevelScreens* screens = LevelScreens::Current()) screens->ShowGameCanvas();
    } else {
        OpenHome();
    }

    // Read after the routing: a cancel's reload has already reset the record.
    GamePlayData::timeEnd = static_cast<int>(engine::Time::RealtimeSinceStartup());
    GameAnalytics::LogLevelEnd(GamePlayData::level, GamePlayData::methodDie, GamePlayData::pass,
                               GamePlayData::timeEnd - GamePlayData::timeStart, GamePlayData::isSpecialMode,
                               GamePlayData::starsClaimed, GamePlayData::lastLivingPlayerPoint);
}

// Handles three cases in turn: a special level stores its stars, a tutorial only shows its
// completion popup, and a normal level advances the saved level. The first two return early, so
// neither moves the saved level.
void GameController::WinGame() {
    LevelScreens* screens = LevelScreens::Current();
    const int level = GamePlayData::level;
    if (GamePlayData::isSpecialMode) {
        if (screens) screens->CloseGameCanvas({});
        // Read before the stars are stored, so that the result screen gets the totals from before
        // and after this win.
        const int totalBefore = GameData::GetTotalStarModeSpecial();
        // starsClaimed can fall below 0; the stored value is held at 0 or more.
        GameData::SetStarLevelSpecial(level, std::max(GamePlayData::starsClaimed, 0));
        const int totalAfter = GameData::GetTotalStarModeSpecial();
        auto reward = GamePlayData::rewardLevelSpecial;
        // Granted with the stars that reach the tier; the result screen only shows it.
        if (reward) SpecialRewards::GrantIfReached(*reward, totalAfter);
        // Copied now, as the popup may open only after the zoom and a load in between would set
        // the count back to 3.
        const int stars = GamePlayData::starsClaimed;
        auto showResult = [reward, totalBefore, totalAfter, stars] {
            if (LevelScreens* current = LevelScreens::Current())
                current->ShowPopupSpecialLevelCompleted(reward, totalBefore, totalAfter, stars);
        };
        if (CameraFollow* camera = CameraFollow::Instance.Get())
            camera->WinZoomTarget(WinZoomSeconds, showResult);
        else
            showResult();
        return;
    }

    // True for levels 5, 8, 11, 14 and so on.
    if (level == 5 || (level > 5 && (level - 5) % 3 == 0))
        GameData::SetPrepareToDisplaySuggestNewModeAtHome(true);

    if (GamePlayData::isTutorial) {
        if (screens)
            screens->CloseTutorial([] {
                if (LevelScreens* current = LevelScreens::Current()) current->ShowPopupTutorialComplete();
            });
        return;
    }

    // Saved before the popup is shown, so the progress does not depend on the popup.
    // GamePlayData::level keeps the number of the level just won.
    SystemData::SetLevel(SystemData::Level() + 1);
    engine::Ref<GameController> self(this);
    auto showWin = [self] {
        if (GameController* game = self.Get()) game->ShowPopupWin();
    };
    if (CameraFollow* camera = CameraFollow::Instance.Get()) camera->WinZoomTarget(WinZoomSeconds, showWin);
    if (screens) screens->CloseGameCanvas({});
    // Without a camera no zoom will call showWin, so it runs here, after the canvas has been told
    // to close.
    if (!CameraFollow::Instance) showWin();
}

// Each branch leads to the same wait and popup; they differ in which overlay has to close first.
void GameController::LoseGame() {
    if (GamePlayData::isCancel) return;
    engine::Ref<GameController> self(this);
    auto waitThenLose = [self] {
        GameController* game = self.Get();
        if (!game || !game->Owner().ActiveInHierarchy()) return;
        game->WaitAction(LosePopupDelay, [] {
            if (LevelScreens* current = LevelScreens::Current()) current->ShowPopupLose();
        });
    };
    LevelScreens* screens = LevelScreens::Current();
    if (GamePlayData::isTutorial) {
        if (screens)
            screens->CloseTutorial(waitThenLose);
        else
            waitThenLose();
        return;
    }
    // With no active canvas there is no close callback to rely on, so the wait starts directly.
    if (screens && screens->IsGameCanvasActive())
        screens->CloseGameCanvas(waitThenLose);
    else
        waitThenLose();
}

void GameController::ShowPopupWin() {
    if (LevelScreens* screens = LevelScreens::Current()) screens->ShowPopupWin();
}

void GameController::WaitAction(float delay, std::function<void()> callback) {
    // The handle is not kept, so a wait cannot be cancelled from here; a callback has to check for
    // itself whether its action still applies.
    StartSequence(WaitThen(delay, std::move(callback)));
}

// The callback is taken by value so that it lives in the coroutine's frame; a reference could
// dangle once WaitAction has returned.
engine::Sequence GameController::WaitThen(float delay, std::function<void()> callback) {
    co_await GameHelper::WaitForSeconds(delay);
    if (callback) callback();
}

void GameController::OnCreate() {
    GameScreen::Name = ScreenName::GamePlay;
    Instance = this;
    engine::TweenSystem::Of(GetWorld()).Reserve(TweenCapacity, TimelineCapacity);
}

void GameController::OnEnable() {
    EventDispatcherExtension::RegisterListener(this, EventID::PlayGame, &GameController::OnPlayGame);
    EventDispatcherExtension::RegisterListener(this, EventID::EndGame, &GameController::OnEndGame);
    EventDispatcherExtension::RegisterListener(this, EventID::EnemyDead, &GameController::OnEnemyDie);
    EventDispatcherExtension::RegisterListener(this, EventID::PlayerDied, &GameController::OnPlayerDied);
}

void GameController::OnDisable() {
    // Mirrors OnEnable pair by pair; a listener added there needs its removal here.
    EventDispatcherExtension::RemoveListener(this, EventID::PlayGame, &GameController::OnPlayGame);
    EventDispatcherExtension::RemoveListener(this, EventID::EndGame, &GameController::OnEndGame);
    EventDispatcherExtension::RemoveListener(this, EventID::EnemyDead, &GameController::OnEnemyDie);
    EventDispatcherExtension::RemoveListener(this, EventID::PlayerDied, &GameController::OnPlayerDied);
}

void GameController::OnStart() {
    const int tutorials = SystemData::CountTutorialFinish();
    const int level = SystemData::Level();
    // With 0 tutorials finished and saved level 1, tutorial 1 opens. Afterwards the count is 1, so
    // the home screen opens until level 1 is won and the saved level is 2. Tutorial 3 is the last
    // one started this way.
    if (tutorials <= 2 && level <= 3 && tutorials + 1 == level)
        LoadLevelTutorial();
    else
        OpenHome();
}

void GameController::Register(engine::Registry& r) {
    // No code in this class assigns _levelController; its value comes in through this field entry,
    // and while it is empty LoadLevel logs an error and loads nothing.
    ENGINE_COMPONENT(r, GameController)
        .Field("_levelController", &GameController::_levelController)
        .Method("LoadLevelTutorial", &GameController::LoadLevelTutorial)
        .Method("OpenHome", &GameController::OpenHome)
        .Method("LoadAndPlayLevel", &GameController::LoadAndPlayLevel)
        .Method("PlayGame", &GameController::PlayGame)
        .Method("Revive", &GameController::Revive)
        .Method("CancelGame", &GameController::CancelGame)
        .Method("BoosterSpeed", &GameController::BoosterSpeed);
}
