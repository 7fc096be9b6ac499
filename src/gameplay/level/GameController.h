#pragma once
// The gameplay scene's controller: routes the scene start to the next tutorial level or the home
// screen, loads levels, starts play, counts enemy deaths to a win, handles the character's death
// with the one revive, ends a level exactly once with its result screen, and runs the speed boost.
// Screens call its operations; the bus brings it the game events.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"

#include <any>
#include <functional>

namespace engine {
class Registry;
}
class LevelController;

class GameController : public engine::Component {
public:
    // Set when created; the last one wins.
    static inline engine::Ref<GameController> Instance;

    // The only entry that loads a level: resets the running-level record, turns the level number
    // into a file index, replaces the live level and posts LevelLoadDone.
    void LoadLevel(int levelPlay, bool isSpecialMode, bool isTutorial);
    // The next tutorial level behind the tutorial overlay.
    void LoadLevelTutorial();
    // The saved level (or the same special level again) behind the home screen.
    void OpenHome();
    void LoadAndPlayLevel();
    // Posts PlayGame unless a level is playing.
    void PlayGame();
    void Revive();
    // Ends the level as cancelled.
    void CancelGame();
    // Starts the 20 s boost again from now.
    void BoosterSpeed();

    void OnPlayGame(const std::any& payload);
    void OnEndGame(const std::any& payload);
    void OnEnemyDie(const std::any& payload);
    void OnPlayerDied(const std::any& payload);

    static void Register(engine::Registry& r);

    static constexpr float BoosterSeconds = 20.0f;

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnStart() override;

private:
    void WinGame();
    void LoseGame();
    void ForceStopBoosterSpeed();
    void ShowPopupWin();
    void WaitAction(float delay, std::function<void()> callback);
    engine::Sequence WaitThen(float delay, std::function<void()> callback);
    engine::Sequence BoostSequence();

    engine::Ref<LevelController> _levelController;
    engine::SequenceHandle _boosterSpeed;
};
