#pragma once
// Base of everything a canvas draws (Image, Text). It has a colour, may take the pointer, and
// belongs to the nearest canvas above it.

#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace engine {

class Canvas;
class RectTransform;
class Registry;

class Graphic : public Component {
public:
    static void Register(Registry& r);

    Color color = Color::White();
    // Whether this graphic takes the pointer (and blocks it from what is below).
    bool raycastTarget = true;

    RectTransform* GetRectTransform() const;
    Canvas* GetCanvas() const;
    // The colour as drawn: colour, times the tint of a button or slider, with the alpha of the
    // canvas groups above multiplied in.
    Color EffectiveColor() const;
    // Set by a Selectable's colour-tint transition.
    Color Tint() const { return _tint; }
    void SetTint(Color tint) { _tint = tint; }
    void SetAlpha(float alpha) { color.a = alpha; }
    // Whether a screen point falls on this graphic (its rectangle; screen-space canvases only).
    virtual bool HitTest(Vec2 screen) const;

protected:
    void OnCreate() override;

private:
    Color _tint = Color::White();
};

} // namespace engine
