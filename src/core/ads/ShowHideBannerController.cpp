#include "core/ads/ShowHideBannerController.h"

#include "engine/core/Registry.h"

void ShowHideBannerController::Register(engine::Registry& registry) {
    registry.Component<ShowHideBannerController>("ShowHideBannerController")
        .Base<RerozevavFoundation::Ads::Impl::BaseShowHideBannerController>();
}
