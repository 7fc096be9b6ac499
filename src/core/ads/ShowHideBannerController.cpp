/*
 * Registers the banner placement as a component derived from the foundation's show-and-hide
 * controller.
 */
#include "core/ads/ShowHideBannerController.h"

#include "engine/core/Registry.h"

void ShowHideBannerController::Register(engine::Registry& registry) {
    ENGINE_COMPONENT(registry, ShowHideBannerController)
        .Base<RerozevavFoundation::Ads::Impl::BaseShowHideBannerController>();
}
