/*
 * Runs the win screen from the first label to the way out. Show works out the character progress
 * and starts ShowSequence, which animates it and opens the new-character popup when the goal is
 * reached. A claim pays the coins, plays CoinFlight and ends in BackToHome, which picks the next
 * destination. The sequences share the buttons: they are locked while a new character is pending
 * and again once a claim is made, so the steps cannot overlap.
 */
#include "screens/result/PopupWin.h"

#include "core/analytics/GameAnalytics.h"
#include "core/common/AudioController.h"
#include "core/common/GameSound.h"
#include "core/common/VibrateUtil.h"
#include "core/data/CharacterData.h"
#include "core/data/GameData.h"
#include "core/data/SystemData.h"
#include "core/skins/CharacterAsset.h"
#include "core/utils/GameHelper.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "gameplay/level/GameController.h"
#include "gameplay/level/GamePlayData.h"
#include "gameplay/skins/SkinController.h"
#include "screens/popups/PopupRate.h"
#include "screens/result/PopupNewCharacter.h"

#include <cmath>
#include <string>

namespace {
// The won level after which a first-day player is asked for a rating.
constexpr int RateAfterLevel = 3;

const char* RarityName(Rarity rarity) {
    switch (rarity) {
    case Rarity::Common:
        return "Common";
    case Rarity::Rare:
        return "Rare";
    case Rarity::Epic:
        return "Epic";
    }
    return "Unknown";
}

// Rounds to the nearest whole percent: 0.666 becomes 67%, where plain truncation would show 66%.
std::string Percent(float progress) {
    return std::to_string(static_cast<int>(std::lround(progress * 100.0f))) + "%";
}
} // namespace

void PopupWin::Show() {
    BaseBox::Show();
    AudioController::PlaySound(GameSound::Win);
    if (engine::Text* label = textLevel.Get()) label->SetText("LEVEL " + std::to_string(GamePlayData::level));

    // From here on a non-null characterShow means there is progress to animate; the else branch
    // clears it, and ShowSequence relies on that.
    characterShow = GetCharacterInprogress();
    if (characterShow && characterShow->asset) {
        if (engine::SceneObject* group = groupProgress.Get()) {
            group->SetActive(true);
            group->transform.SetLocalScale(engine::Vec3(0.0f, 0.0f, 0.0f));
        }
        const CharacterAsset& asset = *characterShow->asset;
        const int level = GamePlayData::level;
        const int span = asset.levelToUnlock - asset.levelToShow;
        // The division below needs a positive span, and at levelToShow itself it would give 0 for
        // this win and a negative value for the one before.
        if (span <= 0 || level == asset.levelToShow) {
            // Nothing left to reach: the character counts as reached by this win.
            progressCharacter = 1.0f;
            lastProgressCharacter = 0.0f;
        } else {
            // With levelToShow 5 and levelToUnlock 10 the span is 5, so winning level 7 moves the
            // bar from 1/5 (20%) to 2/5 (40%). Winning level 10 gives exactly 1, which counts as
            // reached.
            progressCharacter = static_cast<float>(level - asset.levelToShow) / static_cast<float>(span);
            lastProgressCharacter =
                static_cast<float>(level - asset.levelToShow - 1) / static_cast<float>(span);
        }
        if (engine::Image* icon = iconCharacter.Get()) icon->sprite = asset.icon;
    } else {
        characterShow.reset();
        if (engine::SceneObject* group = groupProgress.Get()) group->SetActive(false);
    }

    if (engine::SceneObject* group = groupCoin.Get()) group->SetActive(false);
    // A sequence left from an earlier show would animate the same bar and labels against the new
    // one.
    StopSequence(_showSequence);
    _showSequence = StartSequence(ShowSequence());
}

// Gives null without a skin controller, when no character belongs to this level, and for one that
// is Epic or already unlocked. The log line comes before that last test, so rejected characters
// show up in it too. The test reads the unlocked field; IsUnlocked is only logged.
std::shared_ptr<CharacterData> PopupWin::GetCharacterInprogress() {
    SkinController* skins = SkinController::Instance.Get();
    if (!skins) return nullptr;
    std::shared_ptr<CharacterData> data = skins->GetCharacterOpenAtLevel(GamePlayData::level);
    if (!data || !data->asset) return nullptr;
    const CharacterAsset& asset = *data->asset;
    const engine::Template* shop = asset.templateInShop.get();
    engine::Log::Info("name = ", shop ? shop->Source() : asset.name, " - level = ", GamePlayData::level,
                      " - levelToUnlock = ", asset.levelToUnlock, " - levelToShow = ", asset.levelToShow,
                      " - rarity = ", RarityName(asset.rarity),
                      " - unlocked = ", data->unlocked ? "True" : "False",
                      " - isUnlock = ", data->IsUnlocked() ? "True" : "False");
    if (asset.rarity == Rarity::Epic || data->unlocked) return nullptr;
    return data;
}

void PopupWin::SetButtonsInteractable(bool value) {
    if (engine::Button* button = btnReward.Get()) button->SetInteractable(value);
    if (engine::Button* button = btnClaim.Get()) button->SetInteractable(value);
}

void PopupWin::SetProgressText(float progress) {
    if (engine::Text* text = textProgress.Get()) text->SetText(Percent(progress));
}

engine::Sequence PopupWin::ShowSequence() {
    engine::TweenSystem& tweens = engine::TweenSystem::Current();
    const bool reached = characterShow && progressCharacter >= 1.0f;
    // When a character is reached, the buttons stay off until its popup has been opened further
    // down; otherwise the player could claim and leave before seeing it.
    SetButtonsInteractable(!reached);
    for (engine::Text* text : {textLevel.Get(), textComplete.Get()}) {
        if (!text) continue;
        text->GetTransform().SetLocalScale(engine::Vec3(0.0f, 0.0f, 0.0f));
        tweens.Scale(text->GetTransform(), 1.0f, 0.5f);
    }
    // The bar and its text start from the value before this win, so the later tween shows only
    // what this win added.
    if (engine::Image* fill = fillProgress.Get()) fill->SetFillAmount(lastProgressCharacter);
    SetProgressText(lastProgressCharacter);
    co_await GameHelper::WaitForSeconds(0.5f);

    if (!characterShow) co_return;
    if (engine::SceneObject* group = groupProgress.Get()) tweens.Scale(group->transform, 1.0f, 0.25f);
    if (engine::Image* fill = fillProgress.Get()) {
        // The tween may outlive the popup or the bar, so its callback holds references and checks
        // both on each update.
        engine::Ref<PopupWin> self(this);
        engine::Ref<engine::Image> bar(fill);
        engine::UiTweens::FillAmount(*fill, progressCharacter, 1.0f).OnUpdate([self, bar] {
            if (self && bar) self->SetProgressText(bar->FillAmount());
        });
    }
    // Covers the one-second fill and leaves about another second to read the final value.
    co_await GameHelper::WaitForSeconds(2.0f);

    if (progressCharacter >= 1.0f) {
        if (PopupNewCharacter* popup = PopupNewCharacter::Setup()) popup->SetCharacter(characterShow)->Show();
        SetButtonsInteractable(true);
    }
    co_await engine::Wait::NextFrame();
}

void PopupWin::OnClickNoThanks() {
    Claim(CoinClaim, "popup_win", rectClaim.Get());
}

// Without a successful ad nothing is paid and the popup stays as it is, so the smaller claim
// remains open.
void PopupWin::OnRewardFinish(bool success) {
    if (!success) return;
    Claim(CoinReward, "popup_win_reward", rectReward.Get());
}

void PopupWin::Claim(int amount, const std::string& from, engine::RectTransform* start) {
    // The coins are the player's from the press on; the flight only shows them arriving.
    SystemData::SetMoney(SystemData::Money() + amount);
    GameAnalytics::LogEarnVirtualCurrency(from, amount);
    const engine::Vec3 from3 = start ? start->GetTransform().Position() : GetTransform().Position();
    // Without posEnd the coins end where they started; the payment and the way home do not depend
    // on it.
    const engine::Vec3 to = posEnd ? posEnd->transform.Position() : from3;
    engine::Ref<PopupWin> self(this);
    // The callback holds a reference and not a bare this, so a popup destroyed during the flight
    // is simply skipped.
    StartSequence(CoinFlight(from3, to, [self] {
        if (PopupWin* popup = self.Get()) popup->BackToHome();
    }));
}

engine::Sequence PopupWin::CoinFlight(engine::Vec3 start, engine::Vec3 end, std::function<void()> onFinish) {
    engine::TweenSystem& tweens = engine::TweenSystem::Current();
    // A second press during the flight would pay again. The flight never turns the buttons back
    // on; that is left to the next ShowSequence.
    SetButtonsInteractable(false);
    VibrateUtil::VibrateLightImpact();
    AudioController::PlaySound(GameSound::GetMoney);
    if (engine::SceneObject* group = groupCoin.Get()) {
        group->SetActive(true);
        group->transform.SetPosition(start);
    }
    // Coins leave one after another, 0.05 seconds apart, so ten of them take half a second to
    // launch. Empty entries are skipped without a wait.
    for (size_t i = 0; i < coins.size(); ++i) {
        engine::SceneObject* coin = coins[i].Get();
        if (!coin) continue;
        coin->transform.SetPosition(start);
        // A coin with no matching spread position stays at the start and only grows until the
        // second move.
        if (i < posCoins.size() && posCoins[i])
            tweens.Move(coin->transform, posCoins[i]->transform.Position(), 0.3f);
        tweens.Scale(coin->transform, 1.3f, 0.3f);
        co_await GameHelper::WaitForSeconds(0.05f);
    }
    // Gives the last coin the full 0.3 seconds of its spread before all are sent to the end point.
    co_await GameHelper::WaitForSeconds(0.3f);
    for (engine::Ref<engine::SceneObject>& entry : coins) {
        engine::SceneObject* coin = entry.Get();
        if (!coin) continue;
        tweens.Move(coin->transform, end, 0.5f);
        tweens.Scale(coin->transform, 1.0f, 0.25f);
    }
    // The two waits make 0.8 seconds, longer than the 0.5-second move, so the coins have landed
    // before onFinish leaves the screen.
    co_await GameHelper::WaitForSeconds(0.4f);
    co_await GameHelper::WaitForSeconds(0.4f);
    if (onFinish) onFinish();
}

// The choice is made in the close callback and in a fixed order: tutorial, then rating, then home.
// Without a game controller the popup just closes.
void PopupWin::BackToHome() {
    Close([] {
        GameController* game = GameController::Instance.Get();
        if (!game) return;
        const int tutorials = SystemData::CountTutorialFinish();
        // The saved level must be one past the finished tutorials: with 1 finished and level 2 the
        // next tutorial loads, while with 1 finished and level 4 it does not. From 3 finished on,
        // this branch is never taken.
        if (tutorials <= 2 && SystemData::Level() == tutorials + 1) {
            game->LoadLevelTutorial();
            return;
        }
        // Equal counts mean that all app opens fall within the one-day count: 4 and 4 pass, 7 and
        // 2 do not.
        if (!GameData::Rate() && GamePlayData::level == RateAfterLevel &&
            SystemData::CountAppOpen() == SystemData::CountOpenInOneDay()) {
            if (BaseBox* rate = Quenworth::Scripts::GameUI::Popup::PopupRate::Setup()) {
                // Going home waits until the rating popup closes. The controller is looked up
                // again then, as the one found above may be gone. If no rating popup can be made,
                // control falls through to the plain way home.
                rate->OnCloseWithAction([] {
                    if (GameController* current = GameController::Instance.Get()) current->OpenHome();
                });
                rate->Show();
                return;
            }
        }
        game->OpenHome();
    });
}

// The progress values and characterShow are left out of the fields because Show computes them anew
// each time.
void PopupWin::Register(engine::Registry& r) {
    ENGINE_COMPONENT(r, PopupWin)
        .Base<BaseBox>()
        .Field("textLevel", &PopupWin::textLevel)
        .Field("textComplete", &PopupWin::textComplete)
        .Field("rectReward", &PopupWin::rectReward)
        .Field("rectClaim", &PopupWin::rectClaim)
        .Field("btnClaim", &PopupWin::btnClaim)
        .Field("btnReward", &PopupWin::btnReward)
        .Field("textCoinReward", &PopupWin::textCoinReward)
        .Field("groupProgress", &PopupWin::groupProgress)
        .Field("iconCharacter", &PopupWin::iconCharacter)
        .Field("textProgress", &PopupWin::textProgress)
        .Field("fillProgress", &PopupWin::fillProgress)
        .Field("groupCoin", &PopupWin::groupCoin)
        .Field("coins", &PopupWin::coins)
        .Field("posCoins", &PopupWin::posCoins)
        .Field("posEnd", &PopupWin::posEnd)
        .Method("BackToHome", &PopupWin::BackToHome)
        .Method("OnClickNoThanks", &PopupWin::OnClickNoThanks)
        .Method("OnRewardFinish", &PopupWin::OnRewardFinish);
}
