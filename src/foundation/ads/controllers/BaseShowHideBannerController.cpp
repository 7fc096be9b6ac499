/*
 * Turns a component's enabled state into entries on the banner facade's appearance stack. Enabling
 * pushes an entry keyed by the owner object, disabling pops the entry of that same owner, and a
 * refresh does both in turn. Each path does nothing when the banner facade does not exist.
 */
#include "foundation/ads/controllers/BaseShowHideBannerController.h"

#include "engine/core/Registry.h"
#include "foundation/ads/facades/TRXBannerAd.h"
#include "foundation/platform/GuardManager.h"

namespace RerozevavFoundation::Ads::Impl {

void BaseShowHideBannerController::Register(engine::Registry& registry) {
    ENGINE_COMPONENT(registry, BaseShowHideBannerController)
        .Field("_showOnEnabled", &BaseShowHideBannerController::_showOnEnabled)
        .Field("_position", &BaseShowHideBannerController::_position)
        .Field("_placement", &BaseShowHideBannerController::_placement)
        .Field("_showCollapsible", &BaseShowHideBannerController::_showCollapsible)
        .Method("UpdateBannerAppearance", &BaseShowHideBannerController::UpdateBannerAppearance)
        .Method("ForceHideBanner", &BaseShowHideBannerController::ForceHideBanner);
}

bool BaseShowHideBannerController::ActualShowOnEnabled() const {
    // Evaluated at each push, so a later change of eligibility is passed on by this class only at
    // the next enable or UpdateBannerAppearance.
    return _showOnEnabled && Guardian::GuardManager::Instance().IsEligibleForAds();
}

void BaseShowHideBannerController::Push() {
    // An entry is pushed even when ActualShowOnEnabled is false, since it has to cover the entries
    // of other screens.
    if (TRXBannerAd* banner = TRXBannerAd::Instance())
        banner->PushBannerAppearance(&Owner(), _position, ActualShowOnEnabled(), ShouldShowBanner(),
                                     _showCollapsible, _placement);
}

void BaseShowHideBannerController::PopSilently() {
    if (TRXBannerAd* banner = TRXBannerAd::Instance())
        banner->PopBannerAppearanceSilently(&Owner(), ShouldShowBanner());
}

void BaseShowHideBannerController::OnEnable() {
    Push();
}

void BaseShowHideBannerController::OnDisable() {
    if (TRXBannerAd* banner = TRXBannerAd::Instance())
        banner->PopBannerAppearance(&Owner(), ShouldShowBanner());
}

void BaseShowHideBannerController::UpdateBannerAppearance() {
    // The old entry goes first, so the owner does not end up with two.
    PopSilently();
    Push();
}

void BaseShowHideBannerController::ForceHideBanner() {
    if (TRXBannerAd* banner = TRXBannerAd::Instance()) banner->ClearBannerAppearance();
}

} // namespace RerozevavFoundation::Ads::Impl
