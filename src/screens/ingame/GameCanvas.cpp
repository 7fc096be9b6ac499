/*
 * Puts the running level's state on screen and passes button presses on to the game controller.
 * Show fills the level label and the enemy row before the base screen appears. From OnEnable to
 * OnDisable the screen listens for enemy deaths, and each one darkens the next icon of the row.
 * Kill streaks arrive by a direct call, which restarts one particle effect and plays the matching
 * sound.
 */
#include "screens/ingame/GameCanvas.h"

#include "core/ads/ShowHideBannerController.h"
#include "core/common/AudioController.h"
#include "core/common/GameSound.h"
#include "core/data/SystemData.h"
#include "core/events/EventDispatcherExtension.h"
#include "engine/core/SceneObject.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Text.h"
#include "gameplay/level/GameController.h"
#include "gameplay/level/GamePlayData.h"
#include "screens/ingame/HorizontalUI.h"

#include <algorithm>
#include <array>
#include <string>

namespace {
// The booster is offered from this level on.
constexpr int BoosterFromLevel = 5;

// Streak 1 maps to the first entry and 8 to the last; anything outside that range, 9 for example,
// gets Godlike.
const std::string& StreakSound(int killStreak) {
    static const std::array<const std::string*, 8> sounds = {
        &GameSound::FirstBlood,  &GameSound::DoubleKill, &GameSound::TripleKill,  &GameSound::UltraKill,
        &GameSound::Unstoppable, &GameSound::Rampage,    &GameSound::MonsterKill, &GameSound::WickedSick};
    if (killStreak >= 1 && killStreak <= static_cast<int>(sounds.size())) return *sounds[killStreak - 1];
    return GameSound::Godlike;
}
} // namespace

void GameCanvas::Show() {
    Init();
    BaseBox::Show();
}

void GameCanvas::Init() {
    if (engine::Text* label = textLevel.Get()) label->SetText("LEVEL " + std::to_string(GamePlayData::level));
    if (HorizontalUI* row = uiEnemy.Get()) row->SetUp();
}

void GameCanvas::OnEnable() {
    BaseBox::OnEnable();
    EventDispatcherExtension::RegisterListener(this, EventID::EnemyDead, &GameCanvas::OnEnemyDie);
    if (ShowHideBannerController* banner = bannerInGame.Get()) banner->SetEnabled(true);
    // Decided anew at each enable: level 4 hides the button, level 5 shows it.
    if (engine::SceneObject* booster = boosterSpeed.Get())
        booster->SetActive(SystemData::Level() >= BoosterFromLevel);
}

void GameCanvas::OnDisable() {
    BaseBox::OnDisable();
    // Must name the same event and method as the registration in OnEnable, or deaths would still
    // reach a disabled screen.
    EventDispatcherExtension::RemoveListener(this, EventID::EnemyDead, &GameCanvas::OnEnemyDie);
    if (ShowHideBannerController* banner = bannerInGame.Get()) banner->SetEnabled(false);
}

void GameCanvas::OnEnemyDie(const std::any&) {
    if (HorizontalUI* row = uiEnemy.Get()) row->ReduceElement();
}

// The row is the streak minus one, held within the sheet: with 4 rows, streak 1 uses row 0 and
// streak 6 uses row 3. The inner max keeps the upper bound at 0 for a sheet without rows, since
// clamp needs its low bound not to exceed its high one.
void GameCanvas::ShowKillStreakEffect(int killStreak) {
    if (engine::ParticleSystem* effect = killStreakEffect.Get()) {
        // The previous streak's particles are removed before the row changes, so two quick kills
        // do not mix pictures.
        effect->Clear();
        effect->Stop();
        // Streaks past the sheet keep its last picture.
        effect->textureSheetRowIndex =
            std::clamp(killStreak - 1, 0, std::max(effect->textureSheetRows - 1, 0));
        effect->Play();
    }
    AudioController::PlaySound(StreakSound(killStreak));
}

void GameCanvas::OnClickBoosterSpeed() {
    if (GameController* game = GameController::Instance.Get()) game->BoosterSpeed();
}

void GameCanvas::BackHome() {
    // The controller is looked up inside the callback, not at the press, so one that is gone by
    // then is skipped.
    Close([] {
        if (GameController* game = GameController::Instance.Get()) game->CancelGame();
    });
}

void GameCanvas::Register(engine::Registry& r) {
    ENGINE_COMPONENT(r, GameCanvas)
        .Base<BaseBox>()
        .Field("textLevel", &GameCanvas::textLevel)
        .Field("uiEnemy", &GameCanvas::uiEnemy)
        .Field("killStreakEffect", &GameCanvas::killStreakEffect)
        .Field("bannerInGame", &GameCanvas::bannerInGame)
        .Field("boosterSpeed", &GameCanvas::boosterSpeed)
        .Field("groupUI", &GameCanvas::groupUI)
        .Method("BackHome", &GameCanvas::BackHome)
        .Method("OnClickBoosterSpeed", &GameCanvas::OnClickBoosterSpeed);
}
