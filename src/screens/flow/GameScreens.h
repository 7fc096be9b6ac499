#pragma once
// The screens of the level flow, as the controller reaches them (LevelScreens), and the kept
// instances of screens this area opens only by their template (the skin shop).

#include "gameplay/level/LevelScreens.h"

#include <string>

class BaseBox;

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

    // The kept screen made from Screens/<path>, or null (logged, naming the path) when its template
    // is missing.
    static BaseBox* Screen(const std::string& path);
    static void ResetKept();
};
