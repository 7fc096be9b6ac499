/*
 * Plays the losing sound when shown; Restart closes the popup and asks for home right away,
 * without waiting in a close callback as PopupFail does.
 */
#include "screens/result/PopupLose.h"

#include "core/common/AudioController.h"
#include "core/common/GameSound.h"
#include "gameplay/level/GameController.h"

void PopupLose::Show() {
    BaseBox::Show();
    AudioController::PlaySound(GameSound::YouLose);
}

void PopupLose::Restart() {
    Close();
    if (GameController* game = GameController::Instance.Get()) game->OpenHome();
}

void PopupLose::Register(engine::Registry& r) {
    ENGINE_COMPONENT(r, PopupLose).Base<BaseBox>().Method("Restart", &PopupLose::Restart);
}
