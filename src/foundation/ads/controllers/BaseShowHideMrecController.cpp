/*
 * Keeps a medium-rectangle appearance on its facade's stack while the component is enabled, and
 * places it beside the banner when both share a position. SetupMrecAppearance asks
 * NextToBannerPosition for a computed point and falls back to the standard position when there is
 * none. The point depends on the banner's height, so the component listens to the banner facade's
 * height event and replaces its entry whenever that fires.
 */
#include "foundation/ads/controllers/BaseShowHideMrecController.h"

#include "engine/core/Registry.h"
#include "engine/system/Screen.h"
#include "foundation/ads/controllers/BaseShowHideBannerController.h"
#include "foundation/ads/facades/TRXBannerAd.h"
#include "foundation/ads/facades/TRXMrecAd.h"
#include "foundation/platform/GuardManager.h"
#include "foundation/platform/PlatformUtil.h"

namespace RerozevavFoundation::Ads::Impl {

void BaseShowHideMrecController::Register(engine::Registry& registry) {
    ENGINE_COMPONENT(registry, BaseShowHideMrecController)
        .Field("_showOnEnabled", &BaseShowHideMrecController::_showOnEnabled)
        .Field("_position", &BaseShowHideMrecController::_position)
        .Field("_placement", &BaseShowHideMrecController::_placement)
        .Field("_neighboringPadding", &BaseShowHideMrecController::_neighboringPadding)
        .Method("ForceHideMrec", &BaseShowHideMrecController::ForceHideMrec)
        .Method("UpdateMrecAppearance", &BaseShowHideMrecController::UpdateMrecAppearance);
}

void BaseShowHideMrecController::OnCreate() {
    // Read once here and used later to divide pixel sizes, so it must be set before the first
    // enable computes a point.
    _scaleRatio = PlatformUtil::GetDeviceScale();
}

bool BaseShowHideMrecController::ActualShowOnEnabled() const {
    return _showOnEnabled && Guardian::GuardManager::Instance().IsEligibleForAds();
}

void BaseShowHideMrecController::OnEnable() {
    SetupMrecAppearance();
    if (TRXBannerAd* banner = TRXBannerAd::Instance())
        banner->OnHeightInPixelsChanged.Add(this, &BaseShowHideMrecController::UpdateMrecAppearance);
}

void BaseShowHideMrecController::OnDisable() {
    if (TRXMrecAd* mrec = TRXMrecAd::Instance()) mrec->PopMrecAppearance(&Owner(), ShouldShowMrec());
    // The banner facade is shared and may outlive this component, so the handler added in OnEnable
    // has to come off here.
    if (TRXBannerAd* banner = TRXBannerAd::Instance())
        banner->OnHeightInPixelsChanged.Remove(this, &BaseShowHideMrecController::UpdateMrecAppearance);
}

void BaseShowHideMrecController::UpdateMrecAppearance() {
    if (TRXMrecAd* mrec = TRXMrecAd::Instance()) mrec->PopMrecAppearanceSilently(&Owner(), ShouldShowMrec());
    SetupMrecAppearance();
}

std::optional<AdPoint> BaseShowHideMrecController::NextToBannerPosition() const {
    const auto* bannerPlacement = GetComponent<BaseShowHideBannerController>();
    // The authored flag is enough for the banner, because ActualShowOnEnabled has already asked
    // the same eligibility guard.
    if (!bannerPlacement || !ActualShowOnEnabled() || !bannerPlacement->ShowOnEnabled() ||
        bannerPlacement->Position() != _position)
        return std::nullopt;
    const TRXMrecAd* mrec = TRXMrecAd::Instance();
    const TRXBannerAd* banner = TRXBannerAd::Instance();
    const double mrecWidth = mrec ? mrec->WidthInPixels() : 0.0;
    const double mrecHeight = mrec ? mrec->HeightInPixels() : 0.0;
    const double bannerHeight = banner ? banner->HeightInPixels() : 0.0;
    const double scale = _scaleRatio;
    AdPoint point;
    // Centres the ad, then converts pixels to ad units: a 1080 pixel screen, a 900 pixel ad and
    // scale 3 give x = 30.
    point.x = static_cast<int>((engine::Screen::Width() - mrecWidth) * 0.5 / scale);
    // The padding is already in ad units, so it is applied after the division. With scale 3, a 150
    // pixel banner and padding 8, the top case gives 50 + 8 = 58. At the bottom of a 2400 pixel
    // screen, a 750 pixel ad gives 1500 / 3 - 8 = 492, the ad's upper edge.
    if (_position == AdPosition::Top)
        point.y = static_cast<int>(bannerHeight / scale) + _neighboringPadding;
    else
        point.y = static_cast<int>((engine::Screen::Height() - bannerHeight - mrecHeight) / scale) -
                  _neighboringPadding;
    return point;
}

void BaseShowHideMrecController::SetupMrecAppearance() {
    TRXMrecAd* mrec = TRXMrecAd::Instance();
    if (!mrec) return;
    if (const std::optional<AdPoint> point = NextToBannerPosition())
        mrec->PushMrecAppearance(&Owner(), *point, ActualShowOnEnabled(), ShouldShowMrec(), _placement);
    else
        mrec->PushMrecAppearance(&Owner(), _position, ActualShowOnEnabled(), ShouldShowMrec(), _placement);
}

void BaseShowHideMrecController::ForceHideMrec() {
    // Clears the entries of all placements, not just this owner's.
    if (TRXMrecAd* mrec = TRXMrecAd::Instance()) mrec->ClearMrecAppearance();
}

} // namespace RerozevavFoundation::Ads::Impl
