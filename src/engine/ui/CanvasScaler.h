#pragma once
// Scales a screen-space root canvas so that authored layouts keep their look on any screen.

#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace engine {

class Registry;

enum class ScaleMode {
    ConstantPixelSize, // canvas units are pixels times scaleFactor
    ScaleWithScreenSize,
};

enum class ScreenMatchMode {
    MatchWidthOrHeight, // blends the width and height ratios by matchWidthOrHeight (0 width, 1 height)
    Expand,             // the canvas is at least the reference size
    Shrink,             // the canvas is at most the reference size
};

class CanvasScaler final : public Component {
public:
    static void Register(Registry& r);

    ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
    Vec2 referenceResolution{1080.0f, 1920.0f};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    float matchWidthOrHeight = 0.0f;
    // For ConstantPixelSize.
    float scaleFactor = 1.0f;

    // Screen pixels per canvas unit for the current screen; never 0.
    float ScaleFactor() const;
};

} // namespace engine
