#include "core/ads/AdPlacementTypes.h"

#include "core/ads/AdPlacementPopups.h"
#include "core/ads/ShowAoaController.h"
#include "core/ads/ShowInterstitialController.h"
#include "core/ads/ShowRewardedController.h"

void RegisterAdPlacementTypes(engine::Registry& registry) {
    AdPlacementPopups::Register();
    ShowAoaController::Register(registry);
    ShowInterstitialController::Register(registry);
    ShowRewardedController::Register(registry);
}
