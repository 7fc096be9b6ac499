#pragma once
// Screen positions of banner-like ads. Custom means the position is given separately as an AdPoint.

namespace engine {
class Registry;
}

namespace RerozevavFoundation::Ads {

enum class AdPosition {
    Top = 0,
    Bottom = 1,
    Center = 2,
    TopLeft = 3,
    TopRight = 4,
    BottomLeft = 5,
    BottomRight = 6,
    CenterLeft = 7,
    CenterRight = 8,
    Custom = 9
};

void RegisterAdPosition(engine::Registry& registry);

} // namespace RerozevavFoundation::Ads
