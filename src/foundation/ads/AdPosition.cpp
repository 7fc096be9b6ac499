#include "foundation/ads/AdPosition.h"

#include "engine/core/Registry.h"

namespace RerozevavFoundation::Ads {

void RegisterAdPosition(engine::Registry& registry) {
    registry.Enum<AdPosition>({{"Top", 0},
                               {"Bottom", 1},
                               {"Center", 2},
                               {"TopLeft", 3},
                               {"TopRight", 4},
                               {"BottomLeft", 5},
                               {"BottomRight", 6},
                               {"CenterLeft", 7},
                               {"CenterRight", 8},
                               {"Custom", 9}});
}

} // namespace RerozevavFoundation::Ads
