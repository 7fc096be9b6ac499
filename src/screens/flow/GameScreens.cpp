/*
 * Carries out the level flow's requests to show, close and query screens. Each call fetches its
 * screen afresh from the screen's class and does nothing when it gets null, so the flow needs no
 * knowledge of the screen classes. Closing goes through CloseThen, which makes sure that a caller
 * waiting for the close is called back even when there was nothing to close.
 */
#include "screens/flow/GameScreens.h"

#include "engine/core/SceneObject.h"
#include "screens/framework/BaseBox.h"
#include "screens/home/HomeCanvas.h"
#include "screens/ingame/GameCanvas.h"
#include "screens/ingame/TutorialCanvas.h"
#include "screens/result/PopupFail.h"
#include "screens/result/PopupLose.h"
#include "screens/result/PopupTutorialComplete.h"
#include "screens/result/PopupWin.h"
#include "screens/special/PopupSpecialLevelCompleted.h"

namespace {
// Runs `onClosed` once the showing screen has faded out, or now when it is not showing (or missing).
void CloseThen(BaseBox* screen, std::function<void()> onClosed) {
    if (screen && screen->Owner().ActiveInHierarchy()) {
        // An empty function is not passed on; the screen is closed with its plain Close() instead.
        if (onClosed)
            screen->Close(std::move(onClosed));
        else
            screen->Close();
        // Without this return the callback code below would run at once, before the screen has
        // closed.
        return;
    }
    if (onClosed) onClosed();
}
} // namespace

void GameScreens::ShowHome() {
    if (HomeCanvas* screen = HomeCanvas::Setup()) screen->Show();
}

void GameScreens::ShowTutorial() {
    if (TutorialCanvas* screen = TutorialCanvas::Setup()) screen->Show();
}

void GameScreens::CloseTutorial(std::function<void()> onClosed) {
    CloseThen(TutorialCanvas::Setup(), std::move(onClosed));
}

void GameScreens::ShowGameCanvas() {
    if (GameCanvas* screen = GameCanvas::Setup()) screen->Show();
}

// A missing canvas counts as not active.
bool GameScreens::IsGameCanvasActive() {
    GameCanvas* screen = GameCanvas::Setup();
    return screen && screen->Owner().ActiveInHierarchy();
}

void GameScreens::CloseGameCanvas(std::function<void()> onClosed) {
    CloseThen(GameCanvas::Setup(), std::move(onClosed));
}

// Does not show the canvas first or check that it is active.
void GameScreens::ShowKillStreakEffect(int killStreak) {
    if (GameCanvas* screen = GameCanvas::Setup()) screen->ShowKillStreakEffect(killStreak);
}

void GameScreens::ShowPopupFail() {
    if (PopupFail* popup = PopupFail::Setup()) popup->Show();
}

void GameScreens::ShowPopupLose() {
    if (PopupLose* popup = PopupLose::Setup()) popup->Show();
}

void GameScreens::ShowPopupWin() {
    if (PopupWin* popup = PopupWin::Setup()) popup->Show();
}

void GameScreens::ShowPopupTutorialComplete() {
    if (PopupTutorialComplete* popup = PopupTutorialComplete::Setup()) popup->Show();
}

void GameScreens::ShowPopupSpecialLevelCompleted(std::shared_ptr<const RewardLevelSpecial> reward,
                                                 int totalBefore, int totalAfter, int starsClaimed) {
    // The popup gets its data before it is shown; SetData returns the popup, which allows the
    // chained Show.
    if (PopupSpecialLevelCompleted* popup = PopupSpecialLevelCompleted::GetInstance())
        popup->SetData(std::move(reward), totalBefore, totalAfter, starsClaimed)->Show();
}
