#include "foundation/ads/facades/TRXNativeOverlayAd.h"

#include "engine/core/Registry.h"
#include "foundation/ads/adapters/admob/AdmobNativeOverlayAd.h"
#include "foundation/ads/facades/AdPixelSize.h"
#include "foundation/analytics/BuiltinAnalytics.h"

namespace RerozevavFoundation::Ads {

using Analytics::BuiltinAnalytics;

engine::Ref<TRXNativeOverlayAd> TRXNativeOverlayAd::s_instance;

void TRXNativeOverlayAd::Register(engine::Registry& registry) {
    ENGINE_COMPONENT(registry, TRXNativeOverlayAd)
        .Method("UpdateAdAppearance", &TRXNativeOverlayAd::UpdateAdAppearance)
        .Method("Hide", &TRXNativeOverlayAd::Hide);
}

void TRXNativeOverlayAd::OnCreate() {
    s_instance = this;
}

void TRXNativeOverlayAd::PushAdAppearance(engine::SceneObject* ownerObject, AdPosition position,
                                          NativeOverlaySize size, engine::Color ctaBackgroundColor,
                                          engine::Color ctaTextColor, bool show,
                                          const std::string& placement) {
    AdAppearance appearance(ownerObject, position, size, ctaBackgroundColor, ctaTextColor, show);
    appearance.placement = placement;
    _adAppearances.Push(std::move(appearance));
    UpdateAdAppearance();
}

void TRXNativeOverlayAd::PopAdAppearance(engine::SceneObject* ownerObject) {
    _adAppearances.Pop(ownerObject);
    UpdateAdAppearance();
}

void TRXNativeOverlayAd::UpdateAdAppearance() {
    InitIfNeed();
    const AdAppearance* top = _adAppearances.Top();
    if (top && top->isShown)
        Show(top->position, top->size, top->ctaBackgroundColor, top->ctaTextColor, top->placement);
    else
        Hide();
}

void TRXNativeOverlayAd::InitIfNeed() {
    if (_isInitialized) return;
    _isInitialized = true;
    auto adapter = std::make_shared<AdmobNativeOverlayAd>();
    // Load failures and renders are the adapter's own business.
    adapter->OnAdLoaded().Add(this, &TRXNativeOverlayAd::HandleAdLoaded);
    adapter->OnAdShowed().Add(this, &TRXNativeOverlayAd::HandleAdShowed);
    adapter->OnAdClicked().Add(this, &TRXNativeOverlayAd::HandleAdClicked);
    _adAdapters.Add(std::move(adapter));
}

void TRXNativeOverlayAd::Show(AdPosition appearancePosition, NativeOverlaySize appearanceSize,
                              engine::Color appearanceCtaBackgroundColor,
                              engine::Color appearanceCtaTextColor, const std::string& placement) {
    if (INativeOverlayAdAdapter* adapter = CurrentAdapter())
        adapter->Show(appearancePosition, appearanceSize, appearanceCtaBackgroundColor,
                      appearanceCtaTextColor, placement);
}

void TRXNativeOverlayAd::Hide() {
    if (INativeOverlayAdAdapter* adapter = CurrentAdapter()) adapter->Hide();
}

void TRXNativeOverlayAd::HandleAdLoaded(INativeOverlayAdAdapter* adapter) {
    const float height = adapter->HeightInPixels();
    if (!AdPixelSize::Differs(_heightInPixels, height)) return;
    _heightInPixels = height;
    OnHeightInPixelsChanged.Raise();
}

void TRXNativeOverlayAd::HandleAdShowed(INativeOverlayAdAdapter* adapter, std::string placement) {
    BuiltinAnalytics::LogNativeOverlayShowSuccess(adapter->AdPlatform(), placement);
}

void TRXNativeOverlayAd::HandleAdClicked(INativeOverlayAdAdapter*) {
    BuiltinAnalytics::LogNativeOverlayClick();
}

} // namespace RerozevavFoundation::Ads
