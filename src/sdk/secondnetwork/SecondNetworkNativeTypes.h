#pragma once
// How a second-network native overlay ad is asked for and drawn: the load options and the template style.

#include "engine/math/Math.h"

#include <string>

namespace sdk {

enum class SecondNetworkMediaAspectRatio { Any, Landscape, Portrait, Square };
enum class SecondNetworkAdChoicesPlacement { TopLeft, TopRight, BottomLeft, BottomRight };

struct SecondNetworkNativeAdOptions {
    SecondNetworkMediaAspectRatio mediaAspectRatio = SecondNetworkMediaAspectRatio::Any;
    SecondNetworkAdChoicesPlacement adChoicesPlacement = SecondNetworkAdChoicesPlacement::TopRight;
};

struct SecondNetworkNativeTemplateStyle {
    std::string templateId; // "small" or "medium"
    engine::Color mainBackgroundColor = engine::Color::White();
    engine::Color callToActionBackgroundColor = engine::Color::Black();
    engine::Color callToActionTextColor = engine::Color::White();
    float callToActionFontSize = 16.0f;
    bool callToActionBold = false;
};

} // namespace sdk
