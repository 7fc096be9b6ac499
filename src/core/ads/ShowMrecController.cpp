/*
 * Registers the MREC placement as a component derived from the foundation's show-and-hide
 * controller.
 */
#include "core/ads/ShowMrecController.h"

#include "engine/core/Registry.h"

void ShowMrecController::Register(engine::Registry& registry) {
    ENGINE_COMPONENT(registry, ShowMrecController)
        .Base<RerozevavFoundation::Ads::Impl::BaseShowHideMrecController>();
}
