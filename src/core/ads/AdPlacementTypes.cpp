/*
 * Gathers the registration of the five placement controllers and of the popup events' reset into
 * one call. AdPlacementPopups takes no registry because it is no component and only adds its
 * reset.
 */
#include "core/ads/AdPlacementTypes.h"

#include "core/ads/AdPlacementPopups.h"
#include "core/ads/ShowAoaController.h"
#include "core/ads/ShowHideBannerController.h"
#include "core/ads/ShowInterstitialController.h"
#include "core/ads/ShowMrecController.h"
#include "core/ads/ShowRewardedController.h"

void RegisterAdPlacementTypes(engine::Registry& registry) {
    AdPlacementPopups::Register();
    ShowAoaController::Register(registry);
    ShowHideBannerController::Register(registry);
    ShowInterstitialController::Register(registry);
    ShowMrecController::Register(registry);
    ShowRewardedController::Register(registry);
}
