/*
 * Ties an appearance on the overlay facade's stack to the enabled state of this component.
 * OnEnable pushes the authored settings under the owner object and OnDisable pops by that same
 * owner, so the two stay paired.
 */
#include "foundation/ads/controllers/BaseShowNativeOverlayController.h"

#include "engine/core/Registry.h"
#include "foundation/ads/facades/TRXNativeOverlayAd.h"
#include "foundation/platform/GuardManager.h"
#include "foundation/platform/PlatformUtil.h"

namespace RerozevavFoundation::Ads::Impl {

void BaseShowNativeOverlayController::Register(engine::Registry& registry) {
    ENGINE_ENUM(registry, Ads::NativeOverlaySize, Small, Medium);
    ENGINE_COMPONENT(registry, BaseShowNativeOverlayController)
        .Field("_showOnEnabled", &BaseShowNativeOverlayController::_showOnEnabled)
        .Field("_position", &BaseShowNativeOverlayController::_position)
        .Field("_placement", &BaseShowNativeOverlayController::_placement)
        .Field("_size", &BaseShowNativeOverlayController::_size)
        .Field("_ctaBackgroundColor", &BaseShowNativeOverlayController::_ctaBackgroundColor)
        .Field("_ctaTextColor", &BaseShowNativeOverlayController::_ctaTextColor);
}

bool BaseShowNativeOverlayController::ActualShowOnEnabled() const {
    return _showOnEnabled && ShouldShowNativeOverlay() &&
           Guardian::GuardManager::Instance().IsEligibleForAds();
}

std::int32_t BaseShowNativeOverlayController::EstimatedHeight() const {
    const float units = _size == Ads::NativeOverlaySize::Medium ? 400.0f : 100.0f;
    // The cast drops the fraction: at a scale of 2.625 the small size gives 262.5 and returns 262,
    // the medium one 1050.
    return static_cast<std::int32_t>(PlatformUtil::GetDeviceScale() * units);
}

void BaseShowNativeOverlayController::OnEnable() {
    // The appearance is pushed even when ActualShowOnEnabled is false; it then sits on top as a
    // request to stay hidden, covering what a lower one asks for. The answer is taken at this
    // moment, so a later change of eligibility does not alter the pushed entry.
    if (TRXNativeOverlayAd* overlay = TRXNativeOverlayAd::Instance())
        overlay->PushAdAppearance(&Owner(), _position, _size, _ctaBackgroundColor, _ctaTextColor,
                                  ActualShowOnEnabled(), _placement);
}

void BaseShowNativeOverlayController::OnDisable() {
    if (TRXNativeOverlayAd* overlay = TRXNativeOverlayAd::Instance()) overlay->PopAdAppearance(&Owner());
}

} // namespace RerozevavFoundation::Ads::Impl
