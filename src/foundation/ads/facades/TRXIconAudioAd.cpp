/*
 * Keeps an adapter list that nothing here fills, so IsLoaded answers false, and Show and
 * LinkToRectTransform return without effect; callers can use the facade like the others without
 * checking for support first.
 */
#include "foundation/ads/facades/TRXIconAudioAd.h"

#include "engine/core/Registry.h"

namespace RerozevavFoundation::Ads {

engine::Ref<TRXIconAudioAd> TRXIconAudioAd::s_instance;

void TRXIconAudioAd::Register(engine::Registry& registry) {
    ENGINE_COMPONENT(registry, TRXIconAudioAd)
        .Method("Init", &TRXIconAudioAd::Init)
        .Method("Show", &TRXIconAudioAd::Show);
}

void TRXIconAudioAd::OnCreate() {
    s_instance = this;
}

void TRXIconAudioAd::Init() {
    if (_isInitialized) return;
    // Init changes nothing but this flag, so IsInitialized can be true while CurrentAdapter is
    // null.
    _isInitialized = true; // no icon audio adapter exists for any network: the list stays empty
}

bool TRXIconAudioAd::IsLoaded() const {
    for (const auto& adapter : _adAdapters.All())
        if (adapter->IsLoaded()) return true;
    return false;
}

void TRXIconAudioAd::LinkToRectTransform(AdPosition position, engine::RectTransform* rect,
                                         engine::Canvas* canvas) {
    // The null check makes linking before or after Init harmless while there is no adapter.
    if (IIconAudioAdAdapter* adapter = CurrentAdapter()) adapter->LinkToRectTransform(position, rect, canvas);
}

void TRXIconAudioAd::Show() {
    if (IIconAudioAdAdapter* adapter = CurrentAdapter()) adapter->Show();
}

} // namespace RerozevavFoundation::Ads
