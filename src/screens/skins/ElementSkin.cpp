/*
 * Draws one shop tile from the CharacterData it is bound to and turns taps into a selection or a
 * rewarded ad. Init only stores the data, so UpdateUI has to follow before the tile shows its
 * character. A watched ad comes back through OnRewardedClose into AddAd, which
 * SkinCanvas::UnlockRandom also calls directly. The yellow frame follows SkinController's
 * currentCharacter, and SetFrame reports the selected tile to SkinCanvas, which takes the frame
 * off the previous one and updates the stand.
 */
#include "screens/skins/ElementSkin.h"

#include "core/ads/ShowRewardedController.h"
#include "core/data/CharacterData.h"
#include "core/data/GameData.h"
#include "core/data/SystemData.h"
#include "core/skins/CharacterAsset.h"
#include "core/utils/GameHelper.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "gameplay/skins/SkinController.h"
#include "screens/popups/PopupText.h"
#include "screens/skins/SkinCanvas.h"

#include <string>

namespace {
constexpr float FlickerSeconds = 0.1f;
constexpr int FlickerCount = 3;

// The saved level is not past the character's unlock level yet.
bool LevelNotWon(const CharacterAsset& asset) {
    // The saved level has to be above levelToUnlock, not equal to it: with levelToUnlock 10, level
    // 10 gives 9 < 10 and is still locked, while level 11 gives 10 < 10 and is won.
    return SystemData::Level() - 1 < asset.levelToUnlock;
}
} // namespace

CharacterKey ElementSkin::GetCharacterKey() const {
    return _data && _data->asset ? _data->asset->characterKey : CharacterKey::Basic;
}

// The pointer is borrowed from the asset's templateInShop and owns nothing. It is also null when
// the asset itself has no shop template, which ShowModel reports.
const engine::Template* ElementSkin::GetTemplate() const {
    return _data && _data->asset ? _data->asset->templateInShop.get() : nullptr;
}

void ElementSkin::Init(std::shared_ptr<CharacterData> data) {
    _data = std::move(data);
}

// Picks one of three states, and the order decides: an unlocked character is shown as such
// whatever the level, and ads count only once the level is won.
void ElementSkin::UpdateUI() {
    if (!_data || !_data->asset) return;
    const CharacterAsset& asset = *_data->asset;
    if (engine::Image* mark = special.Get()) mark->Owner().SetActive(asset.isSpecial);
    engine::Image* picture = icon.Get();
    engine::SceneObject* bannerObject = banner ? &banner->Owner() : nullptr;
    if (_data->IsUnlocked()) {
        // UnlockRandom in SkinCanvas picks its candidates by this flag, so each of the three
        // branches sets it.
        LockWithAds = false;
        if (picture) picture->sprite = asset.icon;
        if (bannerObject) bannerObject->SetActive(false);
    } else if (LevelNotWon(asset)) {
        LockWithAds = false;
        if (picture) picture->sprite = questionMark;
        if (bannerObject) bannerObject->SetActive(true);
        // Tiles are re-bound to other characters, so each locked state also switches off the other
        // state's group; otherwise the ad counter of the previous character could stay on.
        if (engine::SceneObject* group = groupAds.Get()) group->SetActive(false);
        if (engine::SceneObject* group = groupLevelUnlock.Get()) group->SetActive(true);
        if (engine::Text* text = mimimuLevelTOUnlock.Get())
            text->SetText("LEVEL " + std::to_string(asset.levelToUnlock));
    } else {
        LockWithAds = true;
        if (picture) picture->sprite = asset.icon;
        if (bannerObject) bannerObject->SetActive(true);
        if (engine::SceneObject* group = groupLevelUnlock.Get()) group->SetActive(false);
        if (engine::SceneObject* group = groupAds.Get()) group->SetActive(true);
        // With one ad watched out of three this reads "1/3".
        if (engine::Text* text = coutAdsToUnlock.Get())
            text->SetText(std::to_string(_data->countAdsWatched) + "/" +
                          std::to_string(asset.totalAdsToUnlock));
    }
    SkinController* skins = SkinController::Instance.Get();
    // Without a SkinController the tile counts as not selected. For the current character this
    // call also reaches SetElementSelected, so a mere redraw can change the model on the stand.
    SetFrame(skins && skins->currentCharacter == asset.characterKey);
}

void ElementSkin::OnClick() {
    if (!_data || !_data->asset) return;
    SkinController* skins = SkinController::Instance.Get();
    if (!skins) {
        engine::Log::Error("ElementSkin on '", GetTransform().Path(), "': no SkinController in the scene");
        return;
    }
    const CharacterAsset& asset = *_data->asset;
    // A tap on the character already in use ends here, with no second selection and no redraw.
    if (skins->currentCharacter == asset.characterKey) return;
    if (_data->IsUnlocked()) {
        // The selection must come before the redraw, because UpdateUI compares currentCharacter
        // with this tile's key to colour the frame.
        SelectCharacter();
        UpdateUI();
        return;
    }
    // A tap on a locked Epic character gives the toast even when its level is won. Its tile still
    // gets LockWithAds in UpdateUI, so the random unlock can credit it.
    if (asset.rarity == Rarity::Epic || LevelNotWon(asset)) {
        if (auto* toast = Quenworth::Scripts::GameUI::Popup::PopupText::Setup())
            toast->SetText(SkinCanvas::PlayMoreLevelsText)->Show();
        return;
    }
    // Nothing is credited at this point; the count rises only when the ad's completion reports
    // success.
    if (ShowRewardedController* ad = rewardAd.Get())
        ad->Show();
    else
        engine::Log::Error("ElementSkin on '", GetTransform().Path(), "': no rewardAd; no ad can be watched");
}

void ElementSkin::OnRewardedClose(bool success) {
    if (success) AddAd();
}

// Credits the ad, saves, and only then tests for the unlock. With totalAdsToUnlock 3, a count of 2
// becomes 3 and 3 >= 3 unlocks; a count already above the total passes as well.
void ElementSkin::AddAd() {
    if (!_data || !_data->asset) return;
    _data->countAdsWatched += 1;
    GameData::SaveCharacterDatas();
    if (_data->countAdsWatched >= _data->asset->totalAdsToUnlock) {
        if (SkinController* skins = SkinController::Instance.Get())
            skins->UnlockCharacter(_data->asset->characterKey);
        // Selecting before the flicker lets the UpdateUI at its end find this character current
        // and leave the frame yellow.
        SelectCharacter();
    }
    // A hidden tile has no visible frame to flicker, so it is redrawn at once.
    if (Owner().ActiveInHierarchy())
        StartSequence(Flicker());
    else
        UpdateUI();
}

// Three rounds of yellow and blue at 0.1 s each last about 0.6 s. The frame reference is resolved
// again after each wait, since the image may be gone by then.
engine::Sequence ElementSkin::Flicker() {
    for (int i = 0; i < FlickerCount; ++i) {
        if (engine::Image* image = frame.Get()) image->sprite = frameYellow;
        co_await GameHelper::WaitForSeconds(FlickerSeconds);
        if (engine::Image* image = frame.Get()) image->sprite = frameBlue;
        co_await GameHelper::WaitForSeconds(FlickerSeconds);
    }
    // The loop ends on blue and the texts still show the old state, so this redraw sets the right
    // frame, the new ad count and LockWithAds.
    UpdateUI();
}

// GetCharacterKey falls back to Basic, so calling this on a tile without a character would select
// the basic skin. OnClick and AddAd check the data first.
void ElementSkin::SelectCharacter() {
    if (SkinController* skins = SkinController::Instance.Get())
        skins->ChangeCurrentCharacter(GetCharacterKey());
}

// SetElementSelected answers with SetFrame(false) on the previous tile. That call does not report
// back, so the two methods cannot loop.
void ElementSkin::SetFrame(bool isSelected) {
    if (engine::Image* image = frame.Get()) image->sprite = isSelected ? frameYellow : frameBlue;
    if (isSelected)
        if (SkinCanvas* shop = SkinCanvas::Setup()) shop->SetElementSelected(this);
}

// The character data and LockWithAds are not registered, as Init and UpdateUI fill them at run
// time.
void ElementSkin::Register(engine::Registry& r) {
    ENGINE_COMPONENT(r, ElementSkin)
        .Field("icon", &ElementSkin::icon)
        .Field("frame", &ElementSkin::frame)
        .Field("banner", &ElementSkin::banner)
        .Field("special", &ElementSkin::special)
        .Field("questionMark", &ElementSkin::questionMark)
        .Field("frameBlue", &ElementSkin::frameBlue)
        .Field("frameYellow", &ElementSkin::frameYellow)
        .Field("coutAdsToUnlock", &ElementSkin::coutAdsToUnlock)
        .Field("mimimuLevelTOUnlock", &ElementSkin::mimimuLevelTOUnlock)
        .Field("groupAds", &ElementSkin::groupAds)
        .Field("groupLevelUnlock", &ElementSkin::groupLevelUnlock)
        .Field("rewardAd", &ElementSkin::rewardAd)
        .Method("UpdateUI", &ElementSkin::UpdateUI)
        .Method("OnClick", &ElementSkin::OnClick)
        .Method("OnRewardedClose", &ElementSkin::OnRewardedClose)
        .Method("AddAd", &ElementSkin::AddAd);
}
