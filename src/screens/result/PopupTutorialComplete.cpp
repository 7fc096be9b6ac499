/*
 * Shows the number of finished tutorials and makes closing the step that loads the next level and
 * opens the game screen. Show rearms the _closing flag, and Close sets it so that this step runs
 * once per show.
 */
#include "screens/result/PopupTutorialComplete.h"

#include "core/data/SystemData.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "gameplay/level/GameController.h"
#include "screens/ingame/GameCanvas.h"

#include <string>

void PopupTutorialComplete::Show() {
    BaseBox::Show();
    _closing = false;
    if (engine::Text* label = text.Get())
        label->SetText("TUTORIAL " + std::to_string(SystemData::CountTutorialFinish()));
}

void PopupTutorialComplete::Close() {
    // A popup that is already hidden must not load a level either, hence the activity test.
    if (_closing || !Owner().ActiveInHierarchy()) return;
    _closing = true;
    BaseBox::Close();
    if (GameController* game = GameController::Instance.Get()) game->LoadAndPlayLevel();
    if (GameCanvas* screen = GameCanvas::Setup()) screen->Show();
}

void PopupTutorialComplete::Register(engine::Registry& r) {
    // The using declaration in the class makes Close overloaded, so the cast picks the form
    // without arguments.
    ENGINE_COMPONENT(r, PopupTutorialComplete)
        .Base<BaseBox>()
        .Field("text", &PopupTutorialComplete::text)
        .Method("Close", static_cast<void (PopupTutorialComplete::*)()>(&PopupTutorialComplete::Close));
}
