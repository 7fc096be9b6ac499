/*
 * Builds each UI tween by handing the world's TweenSystem a target object, a getter, a setter, an
 * end value and a duration. Two templates hold the shared part, one for RectTransform and one for
 * components that are themselves the target. The public shortcuts only supply the getter and
 * setter pair, and the Tween they return is the caller's to configure further.
 */
#include "engine/ui/UiTweens.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

// The position and size tweens target the scene object but read and write the RectTransform, which
// could go first; the accessors then do nothing.
template <typename T, typename Get, typename Set>
Tween RectTween(RectTransform& rect, Get get, Set set, T end, float duration) {
    // Both lambdas capture this Ref by value, so they can test it on every call; a plain pointer
    // would dangle if the RectTransform went before its owner.
    Ref<RectTransform> r(&rect);
    TweenSystem& tweens = TweenSystem::Of(rect.GetWorld());
    return tweens.To<T>(
        Ref<Object>(&rect.Owner()), [r, get] { return r ? get(*r) : T{}; },
        [r, set](T v) {
            if (r) set(*r, v);
        },
        end, duration);
}

template <typename T, typename C, typename Get, typename Set>
Tween ComponentTween(C& component, Get get, Set set, T end, float duration) {
    // A plain pointer is enough here because the component is the tween's own target; the
    // accessors do no test and so must not run once that target is gone.
    C* c = &component;
    TweenSystem& tweens = TweenSystem::Of(component.GetWorld());
    return tweens.To<T>(
        Ref<Object>(c), [c, get] { return get(*c); }, [c, set](T v) { set(*c, v); }, end, duration);
}

} // namespace

Tween UiTweens::AnchorPos(RectTransform& rect, Vec2 end, float duration) {
    return RectTween<Vec2>(
        rect, [](RectTransform& r) { return r.AnchoredPosition(); },
        [](RectTransform& r, Vec2 v) { r.SetAnchoredPosition(v); }, end, duration);
}

Tween UiTweens::AnchorPosX(RectTransform& rect, float end, float duration) {
    return RectTween<float>(
        rect, [](RectTransform& r) { return r.AnchoredPosition().x; },
        [](RectTransform& r, float x) {
            // Reads y afresh at every step, so X and Y tweens can run together: if the other tween
            // has moved y to 40, writing x = 10 gives {10, 40}.
            r.SetAnchoredPosition({x, r.AnchoredPosition().y});
        },
        end, duration);
}

Tween UiTweens::AnchorPosY(RectTransform& rect, float end, float duration) {
    return RectTween<float>(
        rect, [](RectTransform& r) { return r.AnchoredPosition().y; },
        [](RectTransform& r, float y) {
            r.SetAnchoredPosition({r.AnchoredPosition().x, y});
        },
        end, duration);
}

Tween UiTweens::Size(RectTransform& rect, Vec2 end, float duration) {
    return RectTween<Vec2>(
        rect, [](RectTransform& r) { return r.SizeDelta(); },
        [](RectTransform& r, Vec2 v) { r.SetSizeDelta(v); }, end, duration);
}

// The parameter type needs its namespace because plain Color names this method inside the class.
Tween UiTweens::Color(Graphic& graphic, engine::Color end, float duration) {
    return ComponentTween<engine::Color>(
        graphic, [](Graphic& g) { return g.color; }, [](Graphic& g, engine::Color c) { g.color = c; }, end,
        duration);
}

// Writes the alpha channel alone, so red, green and blue may change meanwhile. A Color tween on
// the same graphic writes alpha too, and the two would overwrite each other.
Tween UiTweens::Fade(Graphic& graphic, float alpha, float duration) {
    return ComponentTween<float>(
        graphic, [](Graphic& g) { return g.color.a; }, [](Graphic& g, float a) { g.color.a = a; }, alpha,
        duration);
}

Tween UiTweens::Fade(CanvasGroup& group, float alpha, float duration) {
    return ComponentTween<float>(
        group, [](CanvasGroup& g) { return g.alpha; }, [](CanvasGroup& g, float a) { g.alpha = a; }, alpha,
        duration);
}

Tween UiTweens::FillAmount(Image& image, float end, float duration) {
    return ComponentTween<float>(
        image, [](Image& i) { return i.FillAmount(); }, [](Image& i, float v) { i.SetFillAmount(v); }, end,
        duration);
}

} // namespace engine
