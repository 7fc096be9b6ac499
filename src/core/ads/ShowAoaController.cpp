#include "core/ads/ShowAoaController.h"

#include "engine/core/Registry.h"

void ShowAoaController::Register(engine::Registry& registry) {
    registry.Component<ShowAoaController>("ShowAoaController")
        .Base<RerozevavFoundation::Ads::Impl::BaseShowAoaController>();
}
