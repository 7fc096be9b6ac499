#pragma once
// Where the mediation SDK puts a banner or MREC view on screen.

namespace sdk {

enum class MediationAdViewPosition {
    TopLeft,
    TopCenter,
    TopRight,
    Centered,
    CenterLeft,
    CenterRight,
    BottomLeft,
    BottomCenter,
    BottomRight
};

} // namespace sdk
