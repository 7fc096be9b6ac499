#include "core/ads/ShowMrecController.h"

#include "engine/core/Registry.h"

void ShowMrecController::Register(engine::Registry& registry) {
    registry.Component<ShowMrecController>("ShowMrecController")
        .Base<RerozevavFoundation::Ads::Impl::BaseShowHideMrecController>();
}
