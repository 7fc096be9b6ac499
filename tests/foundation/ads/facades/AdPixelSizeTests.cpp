/*
 * Pins down when two ad sizes count as different and how units become pixels at the screen's
 * density.
 */
#include "foundation/ads/facades/AdPixelSize.h"

#include "engine/system/Screen.h"

#include <gtest/gtest.h>

#include <limits>

using RerozevavFoundation::Ads::AdPixelSize;

namespace {

TEST(AdPixelSizeTest, ASizeChangesOnlyBeyondAMillionthOfItsMagnitudeAndAThousandthOfAPixel) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        float current, next;
        bool differs;
    };
    // The wider of the two tolerances decides: at 1e9 a millionth is 1000 pixels, so 512 more is
    // no change, while near zero the thousandth of a pixel rules. A NaN on either side gives no
    // difference.
    const Case cases[] = {
        {656.25f, 656.25f, false}, {0.0f, 0.0f, false},          {131.25f, 131.2501f, false},
        {131.25f, 131.26f, true},  {0.0f, 0.0005f, false},       {0.0f, 0.002f, true},
        {100.0f, 0.0f, true},      {1e9f, 1e9f + 512.0f, false}, {1e9f, 1.01e9f, true},
        {100.0f, nan, false},      {nan, 100.0f, false}};
    for (const Case& c : cases)
        EXPECT_EQ(AdPixelSize::Differs(c.current, c.next), c.differs) << c.current << " -> " << c.next;
}

TEST(AdPixelSizeTest, UnitsArePixelsAtTheDeviceScale) {
    engine::Screen::SetDpi(420);
    // 420 / 160 is a scale of 2.625, so 50 units become 131.25 pixels; after Reset the scale is 1.
    EXPECT_FLOAT_EQ(AdPixelSize::FromUnits(50.0f), 131.25f);
    engine::Screen::Reset();
    EXPECT_FLOAT_EQ(AdPixelSize::FromUnits(50.0f), 50.0f);
}

} // namespace
