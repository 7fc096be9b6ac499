#pragma once
// The settings popup: sound and vibration switches that show and store the saved settings, a music
// switch that stores nothing, and links to the terms of use and the privacy policy.

#include "engine/core/Ref.h"
#include "screens/framework/BaseBox.h"

#include <string>

class ToggleUI;

class PopupSetting : public BaseBox {
public:
    static inline engine::Ref<PopupSetting> instance;

    engine::Ref<ToggleUI> soundToggle;
    engine::Ref<ToggleUI> musicToggle;
    engine::Ref<ToggleUI> vibrationToggle;
    // The pages the links open (http or https).
    std::string urlTermOfUse;
    std::string urlPrivacy;

    static PopupSetting* Setup();

    void OnOffSound(bool on);
    void OnOffVibration(bool on);
    void OpenURLTermOfUse();
    void OpenURLPrivacy();

    static void Register(engine::Registry& r);

protected:
    void OnEnable() override;
    void OnDisable() override;
};
