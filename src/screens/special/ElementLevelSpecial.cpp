/*
 * Shows one special level and starts it. SetData works out the lock and stars from the saved
 * progress and UpdateUI draws them, so SetData has to come first. The play button and a successful
 * replay video both end in LoadLevel, which loads the level, hands on the reward tier, closes the
 * list and shows the home screen.
 */
#include "screens/special/ElementLevelSpecial.h"

#include "core/data/GameData.h"
#include "core/data/RewardLevelSpecial.h"
#include "core/data/SystemData.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "gameplay/level/GameController.h"
#include "gameplay/level/GamePlayData.h"
#include "screens/home/HomeCanvas.h"
#include "screens/special/PopupLevelSpecial.h"

#include <string>

void ElementLevelSpecial::SetData(const LevelSpecial& levelSpecial,
                                  std::shared_ptr<const RewardLevelSpecial> tier) {
    // The lock and stars are written into this copy, so the authored list is not changed.
    data = levelSpecial;
    rewardLevelSpecial = std::move(tier);
    // Reaching the level is enough: with reachLevel 10, a saved level of 10 opens it.
    data->unlocked = SystemData::Level() >= data->reachLevel;
    // A locked level shows no stars, whatever is saved for it.
    data->countStar = data->unlocked ? GameData::GetStarLevelSpecial(data->level) : 0;
}

void ElementLevelSpecial::UpdateUI() {
    if (!data) return;
    if (engine::Text* label = level.Get()) label->SetText("LEVEL " + std::to_string(data->level));
    SetStar(data->countStar);
    if (engine::Image* background = bg.Get()) background->sprite = data->unlocked ? bgUnlocked : bgLock;
    // The saved number of plays chooses between play and replay. Together with the lock, the three
    // conditions leave exactly one button active.
    const bool played = GameData::GetNumberPlaysLevel(data->level) != 0;
    if (engine::SceneObject* button = btnReachLevel.Get()) button->SetActive(!data->unlocked);
    if (engine::SceneObject* button = btnPlay.Get()) button->SetActive(data->unlocked && !played);
    if (engine::SceneObject* button = btnReplay.Get()) button->SetActive(data->unlocked && played);
    if (!data->unlocked)
        if (engine::Text* reach = textReachLevel.Get())
            reach->SetText("REACH\nLEVEL " + std::to_string(data->reachLevel));
}

// A count of 2 with three stars lights indexes 0 and 1 and darkens 2; a count above the number of
// stars lights them all.
void ElementLevelSpecial::SetStar(int count) {
    for (int i = 0; i < static_cast<int>(stars.size()); ++i)
        if (engine::Image* star = stars[i].Get()) star->sprite = i < count ? starLight : starDark;
}

void ElementLevelSpecial::OnClickPlay() {
    LoadLevel();
}

// A video that did not succeed leaves the list open and loads nothing.
void ElementLevelSpecial::OnCloseRewardReplay(bool success) {
    if (success) LoadLevel();
}

void ElementLevelSpecial::LoadLevel() {
    if (!data) return;
    if (GameController* game = GameController::Instance.Get())
        game->LoadLevel(data->level, true, false);
    else
        engine::Log::Error("ElementLevelSpecial: no GameController; special level ", data->level,
                           " is not loaded");
    // Passes on the tier chosen when the list was built. It is null once no tier lies above the
    // star total.
    GamePlayData::rewardLevelSpecial = rewardLevelSpecial;
    if (PopupLevelSpecial* list = PopupLevelSpecial::GetInstance()) list->Close();
    if (HomeCanvas* home = HomeCanvas::Setup()) home->Show();
}

void ElementLevelSpecial::Register(engine::Registry& r) {
    ENGINE_COMPONENT(r, ElementLevelSpecial)
        .Field("level", &ElementLevelSpecial::level)
        .Field("btnReachLevel", &ElementLevelSpecial::btnReachLevel)
        .Field("btnReplay", &ElementLevelSpecial::btnReplay)
        .Field("btnPlay", &ElementLevelSpecial::btnPlay)
        .Field("stars", &ElementLevelSpecial::stars)
        .Field("bg", &ElementLevelSpecial::bg)
        .Field("starLight", &ElementLevelSpecial::starLight)
        .Field("starDark", &ElementLevelSpecial::starDark)
        .Field("bgLock", &ElementLevelSpecial::bgLock)
        .Field("bgUnlocked", &ElementLevelSpecial::bgUnlocked)
        .Field("textReachLevel", &ElementLevelSpecial::textReachLevel)
        .Method("UpdateUI", &ElementLevelSpecial::UpdateUI)
        .Method("OnClickPlay", &ElementLevelSpecial::OnClickPlay)
        .Method("OnCloseRewardReplay", &ElementLevelSpecial::OnCloseRewardReplay)
        .Method("LoadLevel", &ElementLevelSpecial::LoadLevel);
}
