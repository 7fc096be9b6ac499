#pragma once
// Pixel sizes of the on-screen ads: density-independent units times the device scale (dots per inch /
// 160), and the one rule by which a new size counts as a change.

namespace RerozevavFoundation::Ads {

class AdPixelSize {
public:
    // A change is at least a millionth of the larger magnitude, and never less than this.
    static constexpr float RelativeTolerance = 1e-6f;
    static constexpr float AbsoluteFloor = 1e-3f; // pixels

    static float FromUnits(float units);
    // Whether `next` differs from `current` beyond the tolerance; never for a value that is not a number.
    static bool Differs(float current, float next);
};

} // namespace RerozevavFoundation::Ads
