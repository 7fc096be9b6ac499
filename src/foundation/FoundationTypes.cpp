/*
 * Enters the foundation's types into the engine's shared registry with one plain list of calls.
 * Each type supplies its own registration function, and this code just passes the registry to them
 * in turn. The ten component types that RerozevavSDK::Init adds to its object are all in the list,
 * as is RerozevavSDK itself. A new foundation type that is to be registered here needs both its
 * include and its line.
 */
#include "foundation/FoundationTypes.h"

#include "engine/core/Registry.h"
#include "foundation/RerozevavSDK.h"
#include "foundation/ads/AdPosition.h"
#include "foundation/ads/base/BaseFullscreenAdComponent.h"
#include "foundation/ads/controllers/BaseShowAoaController.h"
#include "foundation/ads/controllers/BaseShowHideBannerController.h"
#include "foundation/ads/controllers/BaseShowHideMrecController.h"
#include "foundation/ads/controllers/BaseShowInterstitialController.h"
#include "foundation/ads/controllers/BaseShowNativeOverlayController.h"
#include "foundation/ads/controllers/BaseShowRewardedController.h"
#include "foundation/ads/controllers/InternalHideMrecController.h"
#include "foundation/ads/controllers/TRXAdBreakPanel.h"
#include "foundation/ads/facades/TRXAppOpenAd.h"
#include "foundation/ads/facades/TRXBannerAd.h"
#include "foundation/ads/facades/TRXIconAudioAd.h"
#include "foundation/ads/facades/TRXInterstitialAd.h"
#include "foundation/ads/facades/TRXMrecAd.h"
#include "foundation/ads/facades/TRXNativeOverlayAd.h"
#include "foundation/ads/facades/TRXRewardedAd.h"
#include "foundation/common/TRXMainThreadDispatcher.h"
#include "foundation/config/RerozevavAppSettings.h"
#include "foundation/crosspromotion/TRXAd.h"
#include "foundation/crosspromotion/TRXVideoAdController.h"
#include "foundation/update/InAppUpdateController.h"
#include "foundation/web/RestClient.h"

// Nothing here remembers that it ran, so each call goes through the whole list again.
void RegisterFoundationTypes() {
    engine::Registry& r = engine::Registry::Instance();
    RerozevavFoundation::Common::TRXMainThreadDispatcher::Register(r);
    RerozevavFoundation::Config::RerozevavAppSettings::Register(r);
    RerozevavFoundation::InAppUpdate::InAppUpdateController::Register(r);
    RerozevavFoundation::Network::RestClient::Register(r);
    RerozevavFoundation::CrossPromotion::TRXAd::Register(r);
    RerozevavFoundation::CrossPromotion::TRXVideoAdController::Register(r);
    RerozevavFoundation::RerozevavSDK::Register(r);
    // The one entry that is a free function in the namespace and not a static Register of the
    // type.
    RerozevavFoundation::Ads::RegisterAdPosition(r);
    RerozevavFoundation::Ads::BaseFullscreenAdComponent::Register(r);
    RerozevavFoundation::Ads::TRXAppOpenAd::Register(r);
    RerozevavFoundation::Ads::TRXInterstitialAd::Register(r);
    RerozevavFoundation::Ads::TRXRewardedAd::Register(r);
    RerozevavFoundation::Ads::TRXBannerAd::Register(r);
    RerozevavFoundation::Ads::TRXMrecAd::Register(r);
    RerozevavFoundation::Ads::TRXNativeOverlayAd::Register(r);
    RerozevavFoundation::Ads::TRXIconAudioAd::Register(r);
    RerozevavFoundation::Ads::TRXAdBreakPanel::Register(r);
    // The controllers from here on sit one namespace deeper, in Ads::Impl. TRXAdBreakPanel above
    // is in Ads itself, although its header lies in the same controllers folder.
    RerozevavFoundation::Ads::Impl::BaseShowAoaController::Register(r);
    RerozevavFoundation::Ads::Impl::BaseShowHideBannerController::Register(r);
    RerozevavFoundation::Ads::Impl::BaseShowHideMrecController::Register(r);
    RerozevavFoundation::Ads::Impl::InternalHideMrecController::Register(r);
    RerozevavFoundation::Ads::Impl::BaseShowInterstitialController::Register(r);
    RerozevavFoundation::Ads::Impl::BaseShowNativeOverlayController::Register(r);
    RerozevavFoundation::Ads::Impl::BaseShowRewardedController::Register(r);
}
