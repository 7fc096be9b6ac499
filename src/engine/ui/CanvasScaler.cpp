/*
 * Derives the canvas scale from the screen and the settings on each call, so a new screen size
 * shows at the next query.
 */
#include "engine/ui/CanvasScaler.h"

#include "engine/core/Registry.h"
#include "engine/system/Screen.h"

#include <algorithm>
#include <cmath>

namespace engine {

void CanvasScaler::Register(Registry& r) {
    ENGINE_ENUM(r, ScaleMode, ConstantPixelSize, ScaleWithScreenSize);
    ENGINE_ENUM(r, ScreenMatchMode, MatchWidthOrHeight, Expand, Shrink);
    ENGINE_COMPONENT(r, CanvasScaler)
        .Field("uiScaleMode", &CanvasScaler::uiScaleMode)
        .Field("referenceResolution", &CanvasScaler::referenceResolution)
        .Field("screenMatchMode", &CanvasScaler::screenMatchMode)
        .Field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight)
        .Field("scaleFactor", &CanvasScaler::scaleFactor);
}

float CanvasScaler::ScaleFactor() const {
    float s = 1.0f;
    if (uiScaleMode == ScaleMode::ConstantPixelSize) {
        s = scaleFactor;
    } else if (referenceResolution.x > 0.0f && referenceResolution.y > 0.0f) {
        float wRatio = static_cast<float>(Screen::Width()) / referenceResolution.x;
        float hRatio = static_cast<float>(Screen::Height()) / referenceResolution.y;
        switch (screenMatchMode) {
        case ScreenMatchMode::MatchWidthOrHeight: {
            // Blending in log space keeps a 2x-wide and a 2x-tall screen symmetric.
            float t = Mathf::Clamp01(matchWidthOrHeight);
            // With ratios 2 and 0.5 and t = 0.5 the logs 1 and -1 blend to 0, a scale of 1; a
            // plain average would give 1.25.
            s = std::exp2(Mathf::LerpUnclamped(std::log2(wRatio), std::log2(hRatio), t));
            break;
        }
        case ScreenMatchMode::Expand:
            // The canvas is the screen over s, so the smaller ratio gives the larger canvas: a
            // 2160x1920 screen against 1080x1920 has ratios 2 and 1, and s = 1 makes the canvas
            // 2160x1920.
            s = std::min(wRatio, hRatio);
            break;
        case ScreenMatchMode::Shrink:
            s = std::max(wRatio, hRatio);
            break;
        }
    }
    // A zero screen side or a scaleFactor of 0 or less leaves no usable scale; 1 takes its place,
    // since Canvas divides by the result.
    return std::isfinite(s) && s > 1e-6f ? s : 1.0f;
}

} // namespace engine
