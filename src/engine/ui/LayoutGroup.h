#pragma once
// Base of the layout groups: places the active children of its object inside its rectangle less
// the padding. Children it places are anchored to the group's upper-left corner.

#include "engine/core/Component.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/TextAnchor.h"

#include <vector>

namespace engine {

class LayoutDigest;
class RectTransform;
class Registry;

struct Padding {
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;
    float Along(int axis) const { return static_cast<float>(axis == 0 ? left + right : top + bottom); }
    // Left for x, top for y.
    float Start(int axis) const { return static_cast<float>(axis == 0 ? left : top); }
};

class LayoutGroup : public Component, public ILayoutElement, public ILayoutController {
public:
    static void Register(Registry& r);

    Padding padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    float MinSize(int axis) const override { return _min[axis]; }
    float PreferredSize(int axis) const override { return _preferred[axis]; }
    float FlexibleSize(int axis) const override { return _flexible[axis]; }
    // Collects the children on the first axis; derived groups then compute their totals.
    void CalculateLayoutInput(int axis) override;
    uint64_t LayoutInputs() const override;

    // Places a child along an axis: `position` from the group's left (x) or top (y) edge.
    static void SetChildAlongAxis(RectTransform& child, int axis, float position, float size);
    static void SetChildPositionAlongAxis(RectTransform& child, int axis, float position);

protected:
    void OnCreate() override;
    RectTransform& Rect() const;
    const std::vector<RectTransform*>& Children() const { return _children; }
    // Where content of `requiredSpace` (padding excluded) starts so it sits by childAlignment.
    float StartOffset(int axis, float requiredSpace) const;
    void SetTotals(int axis, float min, float preferred, float flexible);
    // The base's settings; derived groups add theirs.
    LayoutDigest BaseInputs() const;

private:
    std::vector<RectTransform*> _children;
    float _min[2] = {0, 0};
    float _preferred[2] = {0, 0};
    float _flexible[2] = {0, 0};
};

} // namespace engine
