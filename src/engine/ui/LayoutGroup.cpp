/*
 * Holds what the layout groups share: the list of children to place, the size totals reported to
 * the parent, and the arithmetic that turns a position inside the group into anchors. A derived
 * group calls the base calculation first, stores its totals with SetTotals, then places children
 * from SetLayout using StartOffset and SetChildAlongAxis.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/core/Registry.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/LayoutDigest.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiMath.h"

namespace engine {

void LayoutGroup::Register(Registry& r) {
    ENGINE_RECORD(r, Padding)
        .Field("left", &Padding::left)
        .Field("right", &Padding::right)
        .Field("top", &Padding::top)
        .Field("bottom", &Padding::bottom);
    ENGINE_COMPONENT(r, LayoutGroup)
        .Field("padding", &LayoutGroup::padding)
        .Field("childAlignment", &LayoutGroup::childAlignment);
}

// Returned unfinished so that a derived group can chain its own settings on before taking the
// value.
LayoutDigest LayoutGroup::BaseInputs() const {
    LayoutDigest d;
    d.Add(padding.left).Add(padding.right).Add(padding.top).Add(padding.bottom);
    d.Add(static_cast<int>(childAlignment));
    return d;
}

uint64_t LayoutGroup::LayoutInputs() const {
    return BaseInputs().Value();
}

void LayoutGroup::OnCreate() {
    RectTransform::Ensure(Owner());
}

RectTransform& LayoutGroup::Rect() const {
    return RectTransform::Ensure(Owner());
}

void LayoutGroup::CalculateLayoutInput(int axis) {
    // The y pass reuses the list gathered for x, so both axes work on the same children in the
    // same order.
    if (axis != 0) return;
    _children.clear();
    for (Transform* t : GetTransform().Children()) {
        auto* rt = t->Owner().GetComponent<RectTransform>();
        if (rt && !LayoutUtility::IsIgnored(*rt)) _children.push_back(rt);
    }
}

void LayoutGroup::SetTotals(int axis, float min, float preferred, float flexible) {
    _min[axis] = min;
    _preferred[axis] = preferred;
    _flexible[axis] = flexible;
}

float LayoutGroup::StartOffset(int axis, float requiredSpace) const {
    float available = ui::Get(Rect().Size(), axis);
    // With width 300, padding of 10 on each side and content of 200, the surplus is 80; a fraction
    // of 0.5 starts the content at 10 + 40 = 50. Content that is too large makes the surplus
    // negative, and the same fraction then shares out the overflow.
    float surplus = available - (requiredSpace + padding.Along(axis));
    return padding.Start(axis) + surplus * AnchorFraction(childAlignment, axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float position, float size) {
    Vec2 amin = child.AnchorMin(), amax = child.AnchorMax(), pos = child.AnchoredPosition();
    Vec2 sizeDelta = child.SizeDelta();
    Vec2 pivot = child.Pivot();
    float anchor = axis == 0 ? 0.0f : 1.0f;
    ui::Set(amin, axis, anchor);
    ui::Set(amax, axis, anchor);
    ui::Set(sizeDelta, axis, size);
    // The anchored position refers to the pivot, and y grows upwards from the top anchor, hence
    // the signs. Position 10, size 40 and pivot 0.5 give 30 on x and -30 on y.
    ui::Set(pos, axis, axis == 0 ? position + size * pivot.x : -position - size * (1.0f - pivot.y));
    // Values of the other axis are written back as they were read, so placing x does not disturb
    // y.
    child.SetAnchors(amin, amax);
    child.SetSizeDelta(sizeDelta);
    child.SetAnchoredPosition(pos);
}

void LayoutGroup::SetChildPositionAlongAxis(RectTransform& child, int axis, float position) {
    // The child keeps its size; the anchors move to the group's edge first.
    float size = ui::Get(child.Size(), axis);
    SetChildAlongAxis(child, axis, position, size);
}

} // namespace engine
