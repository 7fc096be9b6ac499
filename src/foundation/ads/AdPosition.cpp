/*
 * Registers the names of the ten AdPosition values, so a new value has to be added here too.
 */
#include "foundation/ads/AdPosition.h"

#include "engine/core/Registry.h"

namespace RerozevavFoundation::Ads {

void RegisterAdPosition(engine::Registry& registry) {
    ENGINE_ENUM(registry, AdPosition, Top, Bottom, Center, TopLeft, TopRight, BottomLeft, BottomRight,
                CenterLeft, CenterRight, Custom);
}

} // namespace RerozevavFoundation::Ads
