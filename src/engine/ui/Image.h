#pragma once
// A sprite (or a plain colour rectangle when it has none) in a rectangle, drawn whole or filled.

#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutInterfaces.h"

#include <memory>

namespace engine {

enum class ImageType { Simple, Sliced, Tiled, Filled };
enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };
// fillOrigin values: Horizontal: 0 left, 1 right; Vertical: 0 bottom, 1 top; radial fills:
// 0 bottom, 1 right, 2 top, 3 left (Radial90: the corners from bottom-left, clockwise).

class Image final : public Graphic, public ILayoutElement {
public:
    static void Register(Registry& r);

    // Null draws the colour alone; a sprite that failed to load leaves it null.
    std::shared_ptr<const Sprite> sprite;
    // Authored as "imageType" (a component's "type" is its type name).
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    int fillOrigin = 0;
    bool fillClockwise = true;
    // Keeps the sprite's aspect inside the rectangle.
    bool preserveAspect = false;

    float FillAmount() const { return _fillAmount; }
    // Clamped to [0, 1].
    void SetFillAmount(float amount);

    // The rectangle the sprite covers, in local units relative to the pivot (narrower than the
    // RectTransform when the aspect is preserved).
    Rect DrawRect() const;
    // Makes the RectTransform the sprite's size in pixels.
    void SetNativeSize();

    float MinSize(int) const override { return 0.0f; }
    float PreferredSize(int axis) const override;
    uint64_t LayoutInputs() const override;
    float FlexibleSize(int) const override { return -1.0f; }

protected:
    void OnCreate() override;

private:
    float _fillAmount = 1.0f;
};

} // namespace engine
