/*
 * Keeps an image's fill amount in range, fits its sprite into the rectangle and reports the
 * sprite's size to the layout pass. The fitted rectangle is computed on request and does not
 * change the RectTransform; only SetNativeSize does that.
 */
#include "engine/ui/Image.h"

#include "engine/core/Registry.h"
#include "engine/ui/LayoutDigest.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiMath.h"

#include <cmath>

namespace engine {

void Image::Register(Registry& r) {
    ENGINE_ENUM(r, ImageType, Simple, Sliced, Tiled, Filled);
    ENGINE_ENUM(r, FillMethod, Horizontal, Vertical, Radial90, Radial180, Radial360);
    ENGINE_COMPONENT(r, Image)
        .Base<Graphic>()
        .Field("sprite", &Image::sprite)
        .Field("imageType", &Image::type) // "type" names the component in templates
        .Field("fillMethod", &Image::fillMethod)
        .Field("fillOrigin", &Image::fillOrigin)
        .Field("fillClockwise", &Image::fillClockwise)
        .Field("fillAmount", &Image::_fillAmount)
        .Field("preserveAspect", &Image::preserveAspect)
        .Method("SetFillAmount", &Image::SetFillAmount)
        .Method("SetNativeSize", &Image::SetNativeSize);
}

void Image::OnCreate() {
    Graphic::OnCreate();
    SetFillAmount(_fillAmount); // authored values are clamped too
}

void Image::SetFillAmount(float amount) {
    // NaN is tested for separately because comparisons with it are false, so a range clamp cannot
    // be relied on to remove it.
    _fillAmount = std::isnan(amount) ? 0.0f : Mathf::Clamp01(amount);
}

Rect Image::DrawRect() const {
    RectTransform* rt = GetRectTransform();
    if (!rt) return {};
    Rect r = rt->LocalRect();
    // Besides the cases with nothing to fit, this keeps zero sizes out of the two divisions below.
    if (!preserveAspect || !sprite || sprite->size.x <= 0.0f || sprite->size.y <= 0.0f || r.width <= 0.0f ||
        r.height <= 0.0f)
        return r;
    float spriteAspect = sprite->size.x / sprite->size.y;
    float rectAspect = r.width / r.height;
    Vec2 pivot = rt->Pivot();
    // The sprite is relatively wider, so width is kept and height shrinks. A 200x100 sprite in a
    // 100x100 rectangle becomes 50 high, and pivot 0.5 moves y by 25 to centre it.
    if (spriteAspect > rectAspect) {
        float h = r.width / spriteAspect;
        r.y += (r.height - h) * pivot.y;
        r.height = h;
    } else {
        float w = r.height * spriteAspect;
        r.x += (r.width - w) * pivot.x;
        r.width = w;
    }
    return r;
}

void Image::SetNativeSize() {
    if (!sprite) return;
    if (RectTransform* rt = GetRectTransform()) {
        // With both anchors at one point the size delta is the whole size; stretched anchors would
        // add the parent's share to it.
        rt->SetAnchorMax(rt->AnchorMin());
        rt->SetSizeDelta(sprite->size);
    }
}

uint64_t Image::LayoutInputs() const {
    LayoutDigest d;
    // Both address and size are folded in, so swapping the sprite and resizing the same one each
    // change the digest.
    d.Add(sprite.get());
    if (sprite) d.Add(sprite->size);
    return d.Value();
}

float Image::PreferredSize(int axis) const {
    return sprite ? ui::Get(sprite->size, axis) : 0.0f;
}

} // namespace engine
