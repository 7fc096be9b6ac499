#pragma once
// The live-ops layer's helpers (apart from the game's GameHelper): a panel's kind from its id's
// name, and fitting a reward picture into a box.

#include "engine/math/Math.h"
#include "liveops/panels/UiPanelType.h"

#include <string>

namespace engine {
class Image;
}

namespace RerozEvavLiveOps::UI {

class GameHelper {
public:
    enum class ImageFitMode { Contain = 0, Cover = 1, Stretch = 2, ScaleDown = 3 };

    // "Screen", else "Popup", else "Noti" in the name (case-sensitive); else None.
    static PanelType GetPanelType(const std::string& name);

    static engine::Vec2 CalculateUniformSize(ImageFitMode fitMode, float width, float height,
                                             float preferredWidth, float preferredHeight);
    // Sizes the image's rectangle to its sprite fitted into the preferred box.
    static void UniformResizeImage(engine::Image* image, float preferredWidth, float preferredHeight,
                                   ImageFitMode fitMode);

    static void Register(engine::Registry& r);
};

} // namespace RerozEvavLiveOps::UI
