/*
 * Fills in the level label, the revive button and a row of enemy icons on each show, then leaves
 * by one of two ways. A finished ad revives the player and brings back the game screen; declining
 * cancels the game. The icons in listElement are kept between shows and only topped up when there
 * are too few.
 */
#include "screens/result/PopupFail.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "gameplay/level/GameController.h"
#include "gameplay/level/GamePlayData.h"
#include "screens/ingame/GameCanvas.h"

#include <string>

void PopupFail::Show() {
    BaseBox::Show();
    if (engine::SceneObject* revive = btnRevive.Get()) revive->SetActive(!GamePlayData::isRevived);
    if (engine::Text* label = textLevel.Get()) label->SetText("LEVEL " + std::to_string(GamePlayData::level));

    const int total = GamePlayData::totalEnemies;
    // Icons destroyed since the last show leave empty references. Dropping them makes the size
    // count live icons only, and the last loop relies on that when it uses each icon without a
    // null check.
    std::erase_if(listElement, [](const engine::Ref<engine::Image>& icon) { return !icon; });
    engine::Image* model = elementProgress.Get();
    engine::SceneObject* row = progress.Get();
    // With 3 icons kept and 5 enemies, two copies are added; with 5 kept and 3 enemies, none is
    // added and the last two are hidden below.
    while (static_cast<int>(listElement.size()) < total && model && row) {
        engine::SceneObject* copy = GetWorld().Instantiate(model->Owner(), &row->transform);
        engine::Image* icon = copy ? copy->GetComponent<engine::Image>() : nullptr;
        // A failed copy never lengthens the list, so without this exit the loop would not end.
        if (!icon) break;
        listElement.push_back(icon);
    }
    if (static_cast<int>(listElement.size()) < total)
        engine::Log::Error("PopupFail on '", GetTransform().Path(), "': no icon template or row; ",
                           listElement.size(), " of ", total, " enemies shown");
    for (int i = 0; i < static_cast<int>(listElement.size()); ++i) {
        engine::Image* icon = listElement[i].Get();
        const bool used = i < total;
        icon->Owner().SetActive(used);
        // The dead come first: with 5 enemies and 2 died, icons 0 and 1 get enemyDied and icons 2
        // to 4 enemyLive.
        if (used) icon->sprite = i < GamePlayData::countEnemyDied ? enemyDied : enemyLive;
    }
}

void PopupFail::OnRewardFinish(bool success) {
    if (!success) return;
    if (GameController* game = GameController::Instance.Get()) game->Revive();
    Close([] {
        if (GameCanvas* screen = GameCanvas::Setup()) screen->Show();
    });
}

void PopupFail::ClickNoThanks() {
    Close([] {
        if (GameController* game = GameController::Instance.Get()) game->CancelGame();
    });
}

void PopupFail::Register(engine::Registry& r) {
    ENGINE_COMPONENT(r, PopupFail)
        .Base<BaseBox>()
        .Field("textLevel", &PopupFail::textLevel)
        .Field("btnRevive", &PopupFail::btnRevive)
        .Field("progress", &PopupFail::progress)
        .Field("elementProgress", &PopupFail::elementProgress)
        .Field("enemyLive", &PopupFail::enemyLive)
        .Field("enemyDied", &PopupFail::enemyDied)
        .Method("OnRewardFinish", &PopupFail::OnRewardFinish)
        .Method("ClickNoThanks", &PopupFail::ClickNoThanks);
}
