/*
 * Sorts panel names into kinds and fits images into a preferred box. CalculateUniformSize does the
 * arithmetic alone, and UniformResizeImage feeds it the sprite's size and writes the result to the
 * image's rectangle.
 */
#include "liveops/panels/GameHelper.h"

#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace RerozEvavLiveOps::UI {

// The order of the tests decides when a name holds several of the words: "PopupScreen" is a
// Screen.
PanelType GameHelper::GetPanelType(const std::string& name) {
    if (name.find("Screen") != std::string::npos) return PanelType::Screen;
    if (name.find("Popup") != std::string::npos) return PanelType::Popup;
    if (name.find("Noti") != std::string::npos) return PanelType::Notification;
    return PanelType::None;
}

// Both heights must be above zero, since the aspects divide by them.
engine::Vec2 GameHelper::CalculateUniformSize(ImageFitMode fitMode, float width, float height,
                                              float preferredWidth, float preferredHeight) {
    const float aspect = width / height;
    const float preferredAspect = preferredWidth / preferredHeight;
    // The larger size that still fits inside the box: 400 x 200 in a 200 x 200 box has aspect 2
    // against 1, so the width is kept and the result is 200 x 100.
    auto contain = [&] {
        if (aspect <= preferredAspect) return engine::Vec2{aspect * preferredHeight, preferredHeight};
        return engine::Vec2{preferredWidth, preferredWidth / aspect};
    };
    switch (fitMode) {
    case ImageFitMode::Stretch:
        return {preferredWidth, preferredHeight};
    case ImageFitMode::Cover:
        // The opposite choice to contain, so the box is filled and one side may stick out: 400 x
        // 200 in 200 x 200 stays 400 x 200.
        if (aspect <= preferredAspect) return {preferredWidth, preferredWidth / aspect};
        return {aspect * preferredHeight, preferredHeight};
    case ImageFitMode::ScaleDown:
        // Never enlarges: 100 x 50 in a 200 x 200 box stays as it is, while 400 x 200 shrinks to
        // 200 x 100.
        if (width <= preferredWidth && height <= preferredHeight) return {width, height};
        return contain();
    case ImageFitMode::Contain:
        break;
    }
    return contain();
}

void GameHelper::UniformResizeImage(engine::Image* image, float preferredWidth, float preferredHeight,
                                    ImageFitMode fitMode) {
    if (!image || !image->sprite) {
        engine::Log::Warning("Image or sprite is null. Cannot resize.");
        return;
    }
    auto* rect = image->GetComponent<engine::RectTransform>();
    if (!rect) {
        engine::Log::Warning("Image '", image->Owner().Name(), "' has no RectTransform. Cannot resize.");
        return;
    }
    const engine::Vec2 from = rect->SizeDelta();
    const engine::Vec2 size = image->sprite->size;
    const engine::Vec2 to = CalculateUniformSize(fitMode, size.x, size.y, preferredWidth, preferredHeight);
    rect->SetSizeDelta(to);
    // Indexed by the enum's value, so the names must keep the order of ImageFitMode.
    static const char* modeNames[] = {"Contain", "Cover", "Stretch", "ScaleDown"};
    engine::Log::Info("Image resized from (", from.x, "x", from.y, ") to (", to.x, "x", to.y, ") ",
                      "with preferred size (", preferredWidth, "x", preferredHeight, ") using ",
                      modeNames[static_cast<int>(fitMode)], " mode");
}

void GameHelper::Register(engine::Registry& r) {
    ENGINE_ENUM(r, ImageFitMode, Contain, Cover, Stretch, ScaleDown);
}

} // namespace RerozEvavLiveOps::UI
