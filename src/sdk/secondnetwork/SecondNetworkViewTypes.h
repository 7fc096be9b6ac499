#pragma once
// Sizes and positions of the second network's banner views. Sizes are density-independent units;
// the views report pixels (units times the SDK's density).

#include <algorithm>
#include <cmath>

namespace sdk {

enum class SecondNetworkAdPosition { Top, Bottom, Center, TopLeft, TopRight, BottomLeft, BottomRight };

struct SecondNetworkAdSize {
    enum class Kind { Banner, MediumRectangle, AnchoredAdaptive };
    Kind kind = Kind::Banner;
    int width = 320;
    int height = 50;

    static SecondNetworkAdSize Banner() { return {Kind::Banner, 320, 50}; }
    static SecondNetworkAdSize MediumRectangle() { return {Kind::MediumRectangle, 300, 250}; }
    // Full width for the current orientation; the height grows with the width, from 50 to 90 units.
    static SecondNetworkAdSize AnchoredAdaptive(int width) {
        const int height = std::clamp(static_cast<int>(std::lround(width * 0.15625)), 50, 90);
        return {Kind::AnchoredAdaptive, width, height};
    }
};

} // namespace sdk
