/*
 * Plays the result of a won special level as a sequence spread over frames. SetData stores the
 * tier and the totals and must come before Show, which starts ResultSequence. That lights the
 * stars, counts the bar from the old total to the new one and, when the win crossed the tier's
 * target, offers the tier's character. The continue button is locked only while a reached target
 * plays out, and both ends of the sequence unlock it.
 */
#include "screens/special/PopupSpecialLevelCompleted.h"

#include "core/data/CharacterData.h"
#include "core/data/RewardLevelSpecial.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "gameplay/level/GamePlayData.h"
#include "gameplay/skins/SkinController.h"
#include "screens/result/PopupNewCharacter.h"
#include "screens/special/PopupLevelSpecial.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {
// Seconds the old total stays on the bar before the count starts.
constexpr float CountUpDelay = 0.5f;
constexpr float CountUpSeconds = 1.5f;
} // namespace

PopupSpecialLevelCompleted*
PopupSpecialLevelCompleted::SetData(std::shared_ptr<const RewardLevelSpecial> reward, int lastTotal,
                                    int newTotal, int claimed) {
    rewardSpecial = std::move(reward);
    // The new total is capped at the tier: with a target of 30, a total of 32 is kept as 30 and
    // the count ends on 30/30. The old total is stored uncapped, and without a tier so is the new
    // one.
    if (rewardSpecial && rewardSpecial->countStar < newTotal) newTotal = rewardSpecial->countStar;
    if (engine::Text* label = textLevel.Get()) label->SetText("LEVEL " + std::to_string(GamePlayData::level));
    lastTotalStars = lastTotal;
    newTotalStars = newTotal;
    starsClaimed = claimed;
    return this;
}

void PopupSpecialLevelCompleted::Show() {
    BaseBox::Show();
    // A sequence left from an earlier Show would go on writing the same bar and button, so it ends
    // before the new one starts.
    StopSequence(_resultSequence);
    _resultSequence = StartSequence(ResultSequence());
}

engine::Sequence PopupSpecialLevelCompleted::ResultSequence() {
    for (int i = 0; i < static_cast<int>(stars.size()); ++i)
        if (engine::Image* star = stars[i].Get()) star->SetEnabled(i < starsClaimed);
    co_await engine::Wait::NextFrame();

    // The tier and totals are copied to locals that last across the waits, so a SetData during the
    // count neither frees the tier nor moves the target.
    std::shared_ptr<const RewardLevelSpecial> tier = rewardSpecial;
    // SetProgress divides by the target, so a missing tier or a target of 0 skips the bar
    // altogether. The button is still unlocked, as an earlier sequence stopped part-way may have
    // left it locked.
    if (!tier || tier->countStar <= 0) {
        if (engine::SceneObject* group = groupProgress.Get()) group->SetActive(false);
        SetContinueInteractable(true);
        co_return;
    }
    const int target = tier->countStar;
    const int last = lastTotalStars;
    const int reached = newTotalStars;
    if (engine::SceneObject* group = groupProgress.Get()) group->SetActive(true);
    // The bar never shows what it held from an earlier result.
    const int start = std::min(last, reached);
    SetProgress(static_cast<float>(start), start, target);
    // Short of the target no offer can follow, so the player may leave during the count.
    if (reached >= target) SetContinueInteractable(false);
    co_await engine::Wait::NextFrame();

    if (reached > last) {
        SetProgress(static_cast<float>(last), last, target);
        co_await engine::Wait::Seconds(CountUpDelay);
        float elapsed = 0.0f;
        while (elapsed < CountUpSeconds) {
            // The last frame stops at the target, so the count never shows more than it.
            elapsed = std::min(elapsed + engine::Time::DeltaTime(), CountUpSeconds);
            // Linear in time: from 10 to 13 stars, 0.75 s of the 1.5 s gives 11.5, which fills the
            // bar to 11.5 while the text still reads 11.
            const float value =
                static_cast<float>(last) + static_cast<float>(reached - last) * elapsed / CountUpSeconds;
            SetProgress(value, static_cast<int>(std::floor(value)), target);
            co_await engine::Wait::NextFrame();
        }
    }
    SetProgress(static_cast<float>(reached), reached, target);
    co_await engine::Wait::NextFrame();

    // Only a tier that this win reached shows its character again.
    if (last < target && reached >= target && !tier->resourceItems.empty() &&
        tier->resourceItems.front().resourceType == ResourceType::Character) {
        // Going from 28 to 30 with a target of 30 gets here; starting at 30 does not. If either
        // object is missing, the error is logged and the sequence goes on to unlock the button.
        SkinController* skins = SkinController::Instance.Get();
        PopupNewCharacter* offer = PopupNewCharacter::Setup();
        if (skins && offer)
            offer->SetCharacter(skins->GetCharacterData(tier->resourceItems.front().characterKey))->Show();
        else
            engine::Log::Error(
                "PopupSpecialLevelCompleted: ", skins ? "no PopupNewCharacter" : "no SkinController",
                "; the reward of ", target, " stars is not shown");
    }
    SetContinueInteractable(true);
}

void PopupSpecialLevelCompleted::SetProgress(float value, int shown, int target) {
    if (engine::Image* fill = progressStar.Get()) fill->SetFillAmount(value / static_cast<float>(target));
    if (engine::Text* text = textProgressStar.Get())
        text->SetText(std::to_string(shown) + "/" + std::to_string(target));
}

void PopupSpecialLevelCompleted::SetContinueInteractable(bool value) {
    if (engine::Button* button = btnContinue.Get()) button->SetInteractable(value);
}

// Closes even when no list can be obtained, so the player is not held on the result.
void PopupSpecialLevelCompleted::OnClickContinue() {
    if (PopupLevelSpecial* list = PopupLevelSpecial::GetInstance()) list->Show();
    Close();
}

// The tier and the star totals are not registered; they come from SetData alone.
void PopupSpecialLevelCompleted::Register(engine::Registry& r) {
    ENGINE_COMPONENT(r, PopupSpecialLevelCompleted)
        .Base<BaseBox>()
        .Field("progressStar", &PopupSpecialLevelCompleted::progressStar)
        .Field("stars", &PopupSpecialLevelCompleted::stars)
        .Field("textProgressStar", &PopupSpecialLevelCompleted::textProgressStar)
        .Field("textLevel", &PopupSpecialLevelCompleted::textLevel)
        .Field("btnContinue", &PopupSpecialLevelCompleted::btnContinue)
        .Field("groupProgress", &PopupSpecialLevelCompleted::groupProgress)
        .Method("OnClickContinue", &PopupSpecialLevelCompleted::OnClickContinue);
}
