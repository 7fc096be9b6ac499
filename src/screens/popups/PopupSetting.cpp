/*
 * Keeps two switches in step with GameData while the popup is enabled. Enabling copies the saved
 * values into the switches and subscribes to their events, a flip is written straight back to
 * GameData, and disabling unsubscribes. The link methods pass the addresses set on the component
 * to the engine's web call.
 */
#include "screens/popups/PopupSetting.h"

#include "core/data/GameData.h"
#include "engine/core/StaticState.h"
#include "engine/web/Web.h"
#include "screens/framework/ScreenTemplates.h"
#include "screens/widgets/ToggleUI.h"

PopupSetting* PopupSetting::Setup() {
    return FindOrCreate(instance, ScreenTemplates::PopupSetting);
}

void PopupSetting::OnEnable() {
    BaseBox::OnEnable();
    // The switches show what is saved, not what they showed when the popup was authored.
    if (ToggleUI* sound = soundToggle.Get()) {
        // The saved value goes in before the listener is added, so this update cannot come back
        // through OnOffSound as if the player had flipped the switch.
        sound->SetUI(GameData::SoundOn());
        sound->OnSwitch.AddListener(this, &PopupSetting::OnOffSound);
    }
    if (ToggleUI* vibration = vibrationToggle.Get()) {
        vibration->SetUI(GameData::VibrationOn());
        vibration->OnSwitch.AddListener(this, &PopupSetting::OnOffVibration);
    }
}

// Mirrors OnEnable with the same object and methods, so listeners do not pile up when the popup is
// opened again.
void PopupSetting::OnDisable() {
    BaseBox::OnDisable();
    if (ToggleUI* sound = soundToggle.Get()) sound->OnSwitch.RemoveListener(this, &PopupSetting::OnOffSound);
    if (ToggleUI* vibration = vibrationToggle.Get())
        vibration->OnSwitch.RemoveListener(this, &PopupSetting::OnOffVibration);
}

void PopupSetting::OnOffSound(bool on) {
    GameData::SetSoundOn(on);
}

void PopupSetting::OnOffVibration(bool on) {
    GameData::SetVibrationOn(on);
}

void PopupSetting::OpenURLTermOfUse() {
    engine::Web::OpenURL(urlTermOfUse);
}

void PopupSetting::OpenURLPrivacy() {
    engine::Web::OpenURL(urlPrivacy);
}

void PopupSetting::Register(engine::Registry& r) {
    ENGINE_COMPONENT(r, PopupSetting)
        .Base<BaseBox>()
        .Field("soundToggle", &PopupSetting::soundToggle)
        .Field("musicToggle", &PopupSetting::musicToggle)
        .Field("vibrationToggle", &PopupSetting::vibrationToggle)
        .Field("urlTermOfUse", &PopupSetting::urlTermOfUse)
        .Field("urlPrivacy", &PopupSetting::urlPrivacy)
        .Method("OnOffSound", &PopupSetting::OnOffSound)
        .Method("OnOffVibration", &PopupSetting::OnOffVibration)
        .Method("OpenURLTermOfUse", &PopupSetting::OpenURLTermOfUse)
        .Method("OpenURLPrivacy", &PopupSetting::OpenURLPrivacy);
    // Empties the static reference on a static reset, so the next Setup does not start from a
    // popup of an earlier run.
    engine::StaticState::AddReset("PopupSetting", [] { instance.Reset(); });
}
