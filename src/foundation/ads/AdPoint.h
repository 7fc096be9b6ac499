#pragma once
// A custom ad position: whole density-independent screen units, origin at the top left.

namespace RerozevavFoundation::Ads {

struct AdPoint {
    int x = 0;
    int y = 0;
    constexpr bool operator==(const AdPoint&) const = default;
};

} // namespace RerozevavFoundation::Ads
