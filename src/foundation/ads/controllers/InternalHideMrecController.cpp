/*
 * Registers the controller as derived from BaseShowHideMrecController, adding no fields or methods
 * of its own.
 */
#include "foundation/ads/controllers/InternalHideMrecController.h"

#include "engine/core/Registry.h"

namespace RerozevavFoundation::Ads::Impl {

void InternalHideMrecController::Register(engine::Registry& registry) {
    ENGINE_COMPONENT(registry, InternalHideMrecController).Base<BaseShowHideMrecController>();
}

} // namespace RerozevavFoundation::Ads::Impl
