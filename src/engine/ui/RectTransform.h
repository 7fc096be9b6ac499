#pragma once
// The rectangle of a UI object inside its parent's rectangle: anchors (fractions of the parent's
// rectangle), a pivot (a fraction of this rectangle), the pivot's offset from the anchors and the
// size beyond the anchors' span. Rectangles resolve on demand from the authored values up the tree.
//
// The object's Transform keeps the pivot's position in its local position, so moving the Transform
// moves the anchored position too; the layout pass writes it back every frame.

#include "engine/core/Component.h"
#include "engine/math/Math.h"

#include <cstdint>

namespace engine {

class Canvas;
class Registry;

class RectTransform final : public Component {
public:
    static void Register(Registry& r);
    // The object's RectTransform, added when it has none.
    static RectTransform& Ensure(SceneObject& object);

    Vec2 AnchorMin() const { return _anchorMin; }
    Vec2 AnchorMax() const { return _anchorMax; }
    Vec2 Pivot() const { return _pivot; }
    Vec2 AnchoredPosition() const;
    Vec2 SizeDelta() const { return _sizeDelta; }
    void SetAnchorMin(Vec2 v);
    void SetAnchorMax(Vec2 v);
    void SetAnchors(Vec2 min, Vec2 max);
    void SetPivot(Vec2 v);
    void SetAnchoredPosition(Vec2 v);
    void SetSizeDelta(Vec2 v);
    // Corners' offsets from their anchors (lower-left and upper-right).
    Vec2 OffsetMin() const;
    Vec2 OffsetMax() const;
    void SetOffsetMin(Vec2 v);
    void SetOffsetMax(Vec2 v);
    // Changes the size along an axis (0 x, 1 y) under the current anchors, pivot kept in place.
    void SetSizeWithCurrentAnchors(int axis, float size);
    void SetSize(Vec2 size);

    Vec2 Size() const;
    // This rectangle in its own units, relative to the pivot.
    Rect LocalRect() const;
    // This rectangle in the units of its root canvas, origin at the canvas's lower-left corner
    // (the bounding box when rotated).
    Rect CanvasRect() const;
    // This rectangle in screen pixels (for screen-space canvases).
    Rect ScreenRect() const;
    // From this object's local space (pivot at the origin) to root-canvas units.
    Mat4 CanvasMatrix() const;
    // The pivot's position in the parent's local space.
    Vec2 PivotInParent() const;
    // A screen point in this object's local space; false for world-space canvases.
    bool ScreenToLocalPoint(Vec2 screen, Vec2& local) const;

    RectTransform* ParentRect() const;
    // Carries an enabled root canvas: canvas units start at this rectangle's lower-left corner.
    bool IsCanvasRoot() const;
    // The outermost enabled canvas above (or on) this object, if any.
    Canvas* RootCanvas() const;
    // The root canvas's scale from canvas units to screen pixels (1 without a canvas).
    float ScaleFactor() const;

    // Writes the pivot position into the Transform's local position (after taking in any move
    // made through the Transform).
    void SyncTransform();
    // A digest of its own values, a move made through the Transform included; for the root of a
    // layout pass without its position, which moves the whole tree and nothing in it.
    uint64_t LayoutInputs(bool root = false) const;

protected:
    void OnCreate() override;

private:
    // Takes a move made through the Transform into the anchored position.
    void AbsorbTransformMove() const;
    // The canvas whose root this is, when it drives this rectangle's size.
    const Canvas* DrivingCanvas() const;

    Vec2 _anchorMin{0.5f, 0.5f};
    Vec2 _anchorMax{0.5f, 0.5f};
    Vec2 _pivot{0.5f, 0.5f};
    mutable Vec2 _anchoredPosition;
    Vec2 _sizeDelta{100.0f, 100.0f};
    // The local position last written to the Transform.
    mutable Vec2 _written;
    bool _synced = false;
};

} // namespace engine
