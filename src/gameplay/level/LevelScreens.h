#pragma once
// The screens the level flow opens and closes. The screens sit above gameplay (they call the
// controller back), so the controller reaches them through this interface, which the screens' area
// installs when its types are registered. With none installed (a test of gameplay alone) the flow
// runs without screens.

#include <functional>
#include <memory>

struct RewardLevelSpecial;

class LevelScreens {
public:
    virtual ~LevelScreens() = default;

    virtual void ShowHome() = 0;
    virtual void ShowTutorial() = 0;
    // Each close runs `onClosed` once the screen has faded out (at once when it is not showing).
    virtual void CloseTutorial(std::function<void()> onClosed) = 0;
    virtual void ShowGameCanvas() = 0;
    virtual bool IsGameCanvasActive() = 0;
    virtual void CloseGameCanvas(std::function<void()> onClosed) = 0;
    virtual void ShowKillStreakEffect(int killStreak) = 0;
    virtual void ShowPopupFail() = 0;
    virtual void ShowPopupLose() = 0;
    virtual void ShowPopupWin() = 0;
    virtual void ShowPopupTutorialComplete() = 0;
    virtual void ShowPopupSpecialLevelCompleted(std::shared_ptr<const RewardLevelSpecial> reward,
                                                int totalBefore, int totalAfter, int starsClaimed) = 0;

    // The installed screens, or null.
    static LevelScreens* Current() { return s_current.get(); }
    static void Install(std::unique_ptr<LevelScreens> screens) { s_current = std::move(screens); }

private:
    static inline std::unique_ptr<LevelScreens> s_current;
};
