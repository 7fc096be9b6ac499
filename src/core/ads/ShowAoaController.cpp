/*
 * Registers the app-open placement as a component derived from the foundation's controller.
 */
#include "core/ads/ShowAoaController.h"

#include "engine/core/Registry.h"

void ShowAoaController::Register(engine::Registry& registry) {
    ENGINE_COMPONENT(registry, ShowAoaController)
        .Base<RerozevavFoundation::Ads::Impl::BaseShowAoaController>();
}
