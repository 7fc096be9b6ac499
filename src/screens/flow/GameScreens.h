/*
 * Implements the LevelScreens interface, so a caller holding that type can show or close the
 * flow's screens without naming a screen class. The two closing methods take an onClosed callback
 * rather than returning a result, while IsGameCanvasActive answers at once.
 */
#pragma once
// The screens of the level flow, as the controller reaches them (LevelScreens).

#include "gameplay/level/LevelScreens.h"

class GameScreens final : public LevelScreens {
public:
    void ShowHome() override;
    void ShowTutorial() override;
    void CloseTutorial(std::function<void()> onClosed) override;
    void ShowGameCanvas() override;
    bool IsGameCanvasActive() override;
    void CloseGameCanvas(std::function<void()> onClosed) override;
    void ShowKillStreakEffect(int killStreak) override;
    void ShowPopupFail() override;
    void ShowPopupLose() override;
    void ShowPopupWin() override;
    void ShowPopupTutorialComplete() override;
    void ShowPopupSpecialLevelCompleted(std::shared_ptr<const RewardLevelSpecial> reward, int totalBefore,
                                        int totalAfter, int starsClaimed) override;
};
