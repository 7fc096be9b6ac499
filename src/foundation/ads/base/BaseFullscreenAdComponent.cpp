/*
 * Registers the full-screen component type and supplies the clock reading its facades share.
 */
#include "foundation/ads/base/BaseFullscreenAdComponent.h"

#include "engine/core/Registry.h"
#include "engine/system/WallClock.h"

#include <cmath>

namespace RerozevavFoundation::Ads {

void BaseFullscreenAdComponent::Register(engine::Registry& registry) {
    ENGINE_COMPONENT(registry, BaseFullscreenAdComponent);
}

std::int64_t BaseFullscreenAdComponent::NowUnixSeconds() {
    // Floor drops the fraction, so 100.9 becomes 100, and the result never lies ahead of the
    // clock.
    return static_cast<std::int64_t>(std::floor(engine::WallClock::Current()->NowUnixSeconds()));
}

} // namespace RerozevavFoundation::Ads
