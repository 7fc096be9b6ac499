/*
 * Gives a drawn UI component its rectangle, canvas, final colour and default hit test, looking the
 * first three up on each call instead of caching them.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/Registry.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Graphic::Register(Registry& r) {
    ENGINE_COMPONENT(r, Graphic)
        .Field("color", &Graphic::color)
        .Field("raycastTarget", &Graphic::raycastTarget);
}

void Graphic::OnCreate() {
    RectTransform::Ensure(Owner());
}

RectTransform* Graphic::GetRectTransform() const {
    return GetComponent<RectTransform>();
}

Canvas* Graphic::GetCanvas() const {
    return Canvas::Of(Owner());
}

// Colour, tint and group alphas multiply: 0.8, 0.5 and 0.5 draw at 0.2. Group alpha leaves red,
// green and blue alone.
Color Graphic::EffectiveColor() const {
    Color c{color.r * _tint.r, color.g * _tint.g, color.b * _tint.b, color.a * _tint.a};
    c.a *= CanvasGroup::GroupAlpha(Owner());
    return c;
}

// A missing rectangle, or a point that cannot be mapped into it, counts as a miss.
bool Graphic::HitTest(Vec2 screen) const {
    RectTransform* rt = GetRectTransform();
    Vec2 local;
    if (!rt || !rt->ScreenToLocalPoint(screen, local)) return false;
    return rt->LocalRect().Contains(local);
}

} // namespace engine
