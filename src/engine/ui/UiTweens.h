#pragma once
// Tween shortcuts for the UI, on the world's tween system. Position and size tweens target the
// scene object (as the Transform shortcuts do); colour, fade and fill tweens target the component.
//
//   UiTweens::AnchorPos(*panel, {0, -200}, 0.3f).SetEase(Ease::OutBack);
//   UiTweens::Fade(*group, 0.0f, 0.25f).OnComplete([this] { Hide(); });

#include "engine/math/Math.h"
#include "engine/tween/Tween.h"

namespace engine {

class CanvasGroup;
class Graphic;
class Image;
class RectTransform;

class UiTweens {
public:
    static Tween AnchorPos(RectTransform& rect, Vec2 end, float duration);
    static Tween AnchorPosX(RectTransform& rect, float end, float duration);
    static Tween AnchorPosY(RectTransform& rect, float end, float duration);
    // The size delta (the size itself for a rectangle whose anchors meet).
    static Tween Size(RectTransform& rect, Vec2 end, float duration);
    // Image and Text colours.
    static Tween Color(Graphic& graphic, engine::Color end, float duration);
    static Tween Fade(Graphic& graphic, float alpha, float duration);
    static Tween Fade(CanvasGroup& group, float alpha, float duration);
    static Tween FillAmount(Image& image, float end, float duration);
};

} // namespace engine
