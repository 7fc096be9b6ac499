/*
 * Converts ad sizes to pixels and filters out rounding noise when sizes are compared.
 */
#include "foundation/ads/facades/AdPixelSize.h"

#include "foundation/platform/PlatformUtil.h"

#include <algorithm>
#include <cmath>

namespace RerozevavFoundation::Ads {

float AdPixelSize::FromUnits(float units) {
    return units * PlatformUtil::GetDeviceScale();
}

bool AdPixelSize::Differs(float current, float next) {
    if (std::isnan(current) || std::isnan(next)) return false;
    const float magnitude = std::max(std::fabs(current), std::fabs(next));
    // The floor rules up to 1000 pixels; at 2000 the relative part asks for 0.002.
    return std::fabs(next - current) >= std::max(RelativeTolerance * magnitude, AbsoluteFloor);
}

} // namespace RerozevavFoundation::Ads
