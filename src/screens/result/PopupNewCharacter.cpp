/*
 * Presents one character and decides from its price whether it is given or offered. SetCharacter
 * has to run before Show, as it sets the preview and the buttons while Show only opens the popup
 * and plays a sound. Unlocking goes through one helper, used at once for a free character and
 * after a successful ad for a costly one.
 */
#include "screens/result/PopupNewCharacter.h"

#include "core/common/AudioController.h"
#include "core/common/GameSound.h"
#include "core/common/VibrateUtil.h"
#include "core/data/CharacterData.h"
#include "core/skins/CharacterAsset.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "gameplay/skins/SkinController.h"

namespace {
// Reads data.asset without a check, so callers must test it first.
void Unlock(const CharacterData& data) {
    if (SkinController* skins = SkinController::Instance.Get())
        skins->UnlockCharacter(data.asset->characterKey);
    else
        engine::Log::Error("PopupNewCharacter: no SkinController; the character is not unlocked");
}
} // namespace

// Returns the popup even when there is no character, so a chained Show still has an object to run
// on.
PopupNewCharacter* PopupNewCharacter::SetCharacter(std::shared_ptr<CharacterData> data) {
    _characterData = std::move(data);
    if (!_characterData || !_characterData->asset) {
        engine::Log::Error("PopupNewCharacter: no character to offer");
        return this;
    }
    const CharacterAsset& asset = *_characterData->asset;
    if (engine::Image* preview = previewCharacter.Get()) {
        preview->sprite = asset.preview;
        preview->preserveAspect = true;
        // Comes after the sprite is assigned, because the native size is taken from it.
        preview->SetNativeSize();
    }
    const bool costly = asset.totalAdsToUnlock != 0 || asset.totalMoneyToUnlock != 0;
    if (!costly) Unlock(*_characterData);
    // A character costing 3 ads and not yet unlocked gets the ad and lose-it buttons. One that is
    // free, or costly but already unlocked, gets only the free button.
    const bool offer = costly && !_characterData->unlocked;
    if (engine::SceneObject* button = btnAds.Get()) button->SetActive(offer);
    if (engine::SceneObject* button = btnLoseIt.Get()) button->SetActive(offer);
    if (engine::SceneObject* button = btnFree.Get()) button->SetActive(!offer);
    return this;
}

void PopupNewCharacter::Show() {
    BaseBox::Show();
    AudioController::PlaySound(GameSound::SkinUnlock);
}

// An unsuccessful ad leaves the popup open, so the player can still choose.
void PopupNewCharacter::OnRewardFinish(bool success) {
    if (!success) return;
    if (_characterData && _characterData->asset) Unlock(*_characterData);
    VibrateUtil::VibrateLightImpact();
    Close();
}

// Unlocks nothing itself: SetCharacter has already done so for a free character.
void PopupNewCharacter::ClaimFree() {
    VibrateUtil::VibrateLightImpact();
    Close();
}

void PopupNewCharacter::Register(engine::Registry& r) {
    ENGINE_COMPONENT(r, PopupNewCharacter)
        .Base<BaseBox>()
        .Field("btnAds", &PopupNewCharacter::btnAds)
        .Field("btnFree", &PopupNewCharacter::btnFree)
        .Field("btnLoseIt", &PopupNewCharacter::btnLoseIt)
        .Field("previewCharacter", &PopupNewCharacter::previewCharacter)
        .Method("OnRewardFinish", &PopupNewCharacter::OnRewardFinish)
        .Method("ClaimFree", &PopupNewCharacter::ClaimFree);
}
