/*
 * Resolves a UI rectangle from its anchors, pivot, offset and size by asking the parent rectangles
 * on each query, without storing the result. Setters end in SyncTransform, which writes the
 * pivot's position to the Transform and remembers it. A later difference from that remembered
 * position is taken as a move made through the Transform and added to the anchored position.
 * Canvas and screen queries build on the local results, adding the ancestors' rotation and scale
 * and then the root canvas's scale.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/Registry.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutDigest.h"
#include "engine/ui/UiMath.h"

#include <algorithm>

namespace engine {

using ui::Mul;

void RectTransform::Register(Registry& r) {
    ENGINE_COMPONENT(r, RectTransform)
        .Field("anchorMin", &RectTransform::_anchorMin)
        .Field("anchorMax", &RectTransform::_anchorMax)
        .Field("pivot", &RectTransform::_pivot)
        .Field("anchoredPosition", &RectTransform::_anchoredPosition)
        .Field("sizeDelta", &RectTransform::_sizeDelta);
}

RectTransform& RectTransform::Ensure(SceneObject& object) {
    if (auto* rt = object.GetComponent<RectTransform>()) return *rt;
    return *object.AddComponent<RectTransform>();
}

void RectTransform::OnCreate() {
    GetTransform()._laysOut = true;
    // No position has been written yet, so the Transform's x and y are overwritten from the
    // authored values instead of being absorbed as a move.
    SyncTransform();
}

Vec2 RectTransform::AnchoredPosition() const {
    AbsorbTransformMove();
    return _anchoredPosition;
}

void RectTransform::SetAnchorMin(Vec2 v) {
    SetAnchors(v, _anchorMax);
}
void RectTransform::SetAnchorMax(Vec2 v) {
    SetAnchors(_anchorMin, v);
}
void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
    AbsorbTransformMove();
    _anchorMin = min;
    _anchorMax = max;
    SyncTransform();
}
void RectTransform::SetPivot(Vec2 v) {
    AbsorbTransformMove();
    _pivot = v;
    SyncTransform();
}
void RectTransform::SetAnchoredPosition(Vec2 v) {
    // A pending move has to be taken in before the new value is stored. If the Transform went from
    // 20 to 30 and 5 is set here, absorbing only inside SyncTransform would add the 10 afterwards
    // and end at 15.
    AbsorbTransformMove();
    _anchoredPosition = v;
    SyncTransform();
}
void RectTransform::SetSizeDelta(Vec2 v) {
    AbsorbTransformMove();
    _sizeDelta = v;
    SyncTransform();
}

Vec2 RectTransform::OffsetMin() const {
    return AnchoredPosition() - Mul(_sizeDelta, _pivot);
}
Vec2 RectTransform::OffsetMax() const {
    return AnchoredPosition() + Mul(_sizeDelta, Vec2{1, 1} - _pivot);
}
// Moves the lower-left corner and leaves the upper-right one in place. With pivot 0.5, size delta
// 100 and position 0 the offsets are -50 and 50; setting -30 gives size delta 80 and position 10,
// so the upper offset is still 50. OffsetMin has already absorbed any pending move when
// _anchoredPosition is read.
void RectTransform::SetOffsetMin(Vec2 v) {
    Vec2 offset = v - OffsetMin();
    _sizeDelta -= offset;
    SetAnchoredPosition(_anchoredPosition + Mul(offset, Vec2{1, 1} - _pivot));
}
void RectTransform::SetOffsetMax(Vec2 v) {
    Vec2 offset = v - OffsetMax();
    _sizeDelta += offset;
    SetAnchoredPosition(_anchoredPosition + Mul(offset, _pivot));
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
    RectTransform* parent = ParentRect();
    float parentSize = parent ? ui::Get(parent->Size(), axis) : 0.0f;
    Vec2 delta = _sizeDelta;
    // The anchors' span supplies part of the size and the size delta the rest: in a parent of 400
    // with anchors 0.25 and 0.75, asking for 250 stores 50.
    ui::Set(delta, axis, size - parentSize * (ui::Get(_anchorMax, axis) - ui::Get(_anchorMin, axis)));
    SetSizeDelta(delta);
}

void RectTransform::SetSize(Vec2 size) {
    SetSizeWithCurrentAnchors(0, size.x);
    SetSizeWithCurrentAnchors(1, size.y);
}

bool RectTransform::IsCanvasRoot() const {
    for (auto& component : Owner().Components())
        if (auto* c = ComponentAs<Canvas>(component.get());
            c && !c->IsDestroying() && c->Enabled() && c->IsRootCanvas())
            return true;
    return false;
}

// A world-space canvas keeps its authored size, so it is left out here although IsCanvasRoot
// accepts it.
const Canvas* RectTransform::DrivingCanvas() const {
    const Canvas* canvas = Owner().GetComponent<Canvas>();
    if (canvas && canvas->Enabled() && canvas->IsRootCanvas() && canvas->renderMode != RenderMode::WorldSpace)
        return canvas;
    return nullptr;
}

// Recurses up to a screen-driven canvas or a rectangle without a parent, whose size is its size
// delta alone. Under a parent 200 wide, anchors 0 and 1 with size delta -20 give 180.
Vec2 RectTransform::Size() const {
    if (const Canvas* canvas = DrivingCanvas()) return canvas->ScreenSizeInCanvasUnits();
    RectTransform* parent = ParentRect();
    Vec2 parentSize = parent ? parent->Size() : Vec2{};
    return Mul(parentSize, _anchorMax - _anchorMin) + _sizeDelta;
}

Rect RectTransform::LocalRect() const {
    Vec2 size = Size();
    return {-_pivot.x * size.x, -_pivot.y * size.y, size.x, size.y};
}

// The pivot fraction picks the reference point between the two anchors. A parent 200 wide with
// pivot 0.5 spans -100 to 100; anchors 0 and 1 with pivot 0.25 give -50, and an anchored position
// of 10 makes it -40.
Vec2 RectTransform::PivotInParent() const {
    AbsorbTransformMove();
    RectTransform* parent = ParentRect();
    Rect pr = parent ? parent->LocalRect() : Rect{};
    Vec2 origin{pr.x, pr.y};
    Vec2 anchorLow = origin + Mul(pr.Size(), _anchorMin);
    Vec2 anchorHigh = origin + Mul(pr.Size(), _anchorMax);
    return anchorLow + Mul(anchorHigh - anchorLow, _pivot) + _anchoredPosition;
}

Mat4 RectTransform::CanvasMatrix() const {
    AbsorbTransformMove();
    Mat4 m;
    const RectTransform* rt = this;
    while (true) {
        RectTransform* parent = rt->ParentRect();
        // The walk ends here without using this rectangle's own position, rotation or scale, so
        // canvas units do not depend on where the root stands.
        if (!parent || rt->IsCanvasRoot()) {
            // Canvas units start at the root's lower-left corner.
            Rect root = rt->LocalRect();
            m = Mat4::TRS(Vec3{-root.x, -root.y, 0.0f}, Quat::Identity(), Vec3::One()) * m;
            return m;
        }
        const Transform& t = rt->GetTransform();
        Vec2 p = rt->PivotInParent();
        // Each ancestor is multiplied on the left, so a point passes through the innermost
        // transform first.
        m = Mat4::TRS(Vec3{p.x, p.y, 0.0f}, t.LocalRotation(), t.LocalScale()) * m;
        rt = parent;
    }
}

Rect RectTransform::CanvasRect() const {
    Mat4 m = CanvasMatrix();
    Rect r = LocalRect();
    // Rotation or a negative scale can make any corner the extreme one, so all four are
    // transformed.
    Vec2 corners[4] = {{r.x, r.y}, {r.xMax(), r.y}, {r.x, r.yMax()}, {r.xMax(), r.yMax()}};
    float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
    for (Vec2 c : corners) {
        Vec3 p = m.MultiplyPoint(Vec3{c.x, c.y, 0.0f});
        minX = std::min(minX, p.x);
        minY = std::min(minY, p.y);
        maxX = std::max(maxX, p.x);
        maxY = std::max(maxY, p.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

Rect RectTransform::ScreenRect() const {
    Rect r = CanvasRect();
    float s = ScaleFactor();
    return {r.x * s, r.y * s, r.width * s, r.height * s};
}

// Undoes the canvas scale first and the canvas matrix second: at scale 2, pixel 300 is canvas unit
// 150. On false, local is left untouched.
bool RectTransform::ScreenToLocalPoint(Vec2 screen, Vec2& local) const {
    Canvas* root = RootCanvas();
    if (root && root->renderMode == RenderMode::WorldSpace) return false;
    float s = ScaleFactor();
    Vec3 p = CanvasMatrix().Inverse().MultiplyPoint(Vec3{screen.x / s, screen.y / s, 0.0f});
    local = {p.x, p.y};
    return true;
}

// Looks at the direct parent only. An object without a RectTransform in between cuts the chain,
// and the lower rectangle resolves as if it had no parent.
RectTransform* RectTransform::ParentRect() const {
    Transform* parent = GetTransform().Parent();
    return parent ? parent->Owner().GetComponent<RectTransform>() : nullptr;
}

Canvas* RectTransform::RootCanvas() const {
    Canvas* root = nullptr;
    // Later hits overwrite earlier ones on the way up, which leaves the outermost. A disabled
    // canvas is passed over without ending the walk.
    for (const Transform* t = &GetTransform(); t; t = t->Parent())
        for (Canvas* c : t->Owner().GetComponents<Canvas>())
            if (c->Enabled()) root = c;
    return root;
}

float RectTransform::ScaleFactor() const {
    Canvas* root = RootCanvas();
    return root ? root->ScaleFactor() : 1.0f;
}

// Const so that getters can call it; the fields it changes are mutable. Updating _written along
// with the position keeps the same move from being counted twice.
void RectTransform::AbsorbTransformMove() const {
    if (!_synced) return;
    Vec3 lp = GetTransform().LocalPosition();
    if (lp.x == _written.x && lp.y == _written.y) return;
    _anchoredPosition += Vec2{lp.x - _written.x, lp.y - _written.y};
    _written = {lp.x, lp.y};
}

uint64_t RectTransform::LayoutInputs(bool root) const {
    LayoutDigest d;
    d.Add(_anchorMin).Add(_anchorMax).Add(_pivot).Add(_sizeDelta);
    if (root) return d.Value();
    // Reads the Transform directly instead of absorbing the move, so taking a digest does not
    // alter the rectangle.
    Vec3 lp = GetTransform().LocalPosition();
    return d.Add(_anchoredPosition).Add(Vec2{lp.x, lp.y}).Value();
}

void RectTransform::SyncTransform() {
    // Every setter ends here: the layout's inputs may have changed.
    GetWorld().MarkTreeChanged();
    AbsorbTransformMove();
    Vec2 p = PivotInParent();
    Transform& t = GetTransform();
    Vec3 lp = t.LocalPosition();
    // Depth is not governed by the rectangle, so z is carried over, and an unchanged position is
    // not written again.
    if (lp.x != p.x || lp.y != p.y) t.SetLocalPosition(Vec3{p.x, p.y, lp.z});
    _written = p;
    _synced = true;
}

} // namespace engine
