/*
 * Runs the tutorial overlay in two phases. Show puts the content at its start point over a dark
 * background and chooses clip and text by the number of finished tutorials. PlayGame starts the
 * level, slides the content to its end point while the background fades, and swaps the tap area
 * for the skip button. Skip closes the overlay and cancels the game, once per showing.
 */
#include "screens/ingame/TutorialCanvas.h"

#include "core/data/SystemData.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "engine/ui/VideoPlayer.h"
#include "gameplay/level/GameController.h"

namespace {
constexpr float BackgroundAlpha = 0.75f;
// Shared by the slide and the fade, so both take equally long.
constexpr float MoveSeconds = 0.5f;
} // namespace

void TutorialCanvas::Show() {
    BaseBox::Show();
    // PlayGame leaves the content at the end point, so each showing has to move it back.
    if (engine::SceneObject* content = tutorialContent.Get())
        if (engine::SceneObject* start = pointStart.Get())
            content->transform.SetPosition(start->transform.Position());
    if (engine::Image* background = bg.Get()) {
        // Undoes the fade of an earlier showing, which ends with the image transparent and
        // disabled.
        background->color = engine::Color(0.0f, 0.0f, 0.0f, BackgroundAlpha);
        background->SetEnabled(true);
    }
    if (engine::SceneObject* tap = tapToStart.Get()) tap->SetActive(true);

    // The count of finished tutorials is the index of the next one: 0 finished picks the first
    // entry. Clip and text are range-checked separately because the lists may differ in length;
    // past the end, the widget keeps what it had.
    const int n = SystemData::CountTutorialFinish();
    if (n >= 0 && n < static_cast<int>(videoTutorial.size()))
        if (engine::VideoPlayer* player = video.Get()) player->clip = videoTutorial[n];
    if (n >= 0 && n < static_cast<int>(tutorialText.size()))
        if (engine::Text* text = description.Get()) text->SetText(tutorialText[n]);

    isSkip = false;
    if (engine::SceneObject* skip = skipButton.Get()) skip->SetActive(false);
}

void TutorialCanvas::PlayGame() {
    // Hidden before the game starts, so a second tap does not start it again.
    if (engine::SceneObject* tap = tapToStart.Get()) tap->SetActive(false);
    if (GameController* game = GameController::Instance.Get()) game->PlayGame();

    engine::SceneObject* content = tutorialContent.Get();
    engine::SceneObject* end = pointEnd.Get();
    if (content && end)
        engine::TweenSystem::Current().Move(content->transform, end->transform.Position(), MoveSeconds);
    if (engine::Image* background = bg.Get()) {
        // The callback runs after the fade and holds a Ref, not a raw pointer, because the image
        // may be destroyed in the meantime.
        engine::Ref<engine::Image> fading(background);
        engine::UiTweens::Color(*background, engine::Color(0.0f, 0.0f, 0.0f, 0.0f), MoveSeconds)
            .OnComplete([fading] {
                if (engine::Image* image = fading.Get()) image->SetEnabled(false);
            });
    }
    if (engine::SceneObject* skip = skipButton.Get()) skip->SetActive(true);
}

void TutorialCanvas::Skip() {
    // A repeated press while the overlay is closing would otherwise request a second close and a
    // second cancel.
    if (isSkip) return;
    isSkip = true;
    Close([] {
        if (GameController* game = GameController::Instance.Get()) game->CancelGame();
    });
}

void TutorialCanvas::Register(engine::Registry& r) {
    ENGINE_COMPONENT(r, TutorialCanvas)
        .Base<BaseBox>()
        .Field("bg", &TutorialCanvas::bg)
        .Field("tapToStart", &TutorialCanvas::tapToStart)
        .Field("tutorialText", &TutorialCanvas::tutorialText)
        .Field("description", &TutorialCanvas::description)
        .Field("videoTutorial", &TutorialCanvas::videoTutorial)
        .Field("video", &TutorialCanvas::video)
        .Field("tutorialContent", &TutorialCanvas::tutorialContent)
        .Field("pointStart", &TutorialCanvas::pointStart)
        .Field("pointEnd", &TutorialCanvas::pointEnd)
        .Field("skipButton", &TutorialCanvas::skipButton)
        .Method("PlayGame", &TutorialCanvas::PlayGame)
        .Method("Skip", &TutorialCanvas::Skip);
}
