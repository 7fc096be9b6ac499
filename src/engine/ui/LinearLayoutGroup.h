#pragma once
// Children in a row (horizontal) or a column (vertical), with spacing between them. With "control
// child size" on an axis the group sets the children's sizes from what they ask for (min, preferred,
// flexible); "force expand" gives every child a share of the space left over.

#include "engine/ui/LayoutGroup.h"

namespace engine {

class LinearLayoutGroup : public LayoutGroup {
public:
    static void Register(Registry& r);

    float spacing = 0.0f;
    bool childControlWidth = false;
    bool childControlHeight = false;
    bool childForceExpandWidth = true;
    bool childForceExpandHeight = true;

    void CalculateLayoutInput(int axis) override;
    void SetLayout(int axis) override;
    uint64_t LayoutInputs() const override;

protected:
    explicit LinearLayoutGroup(bool vertical) : _vertical(vertical) {}

private:
    void ChildSizes(const RectTransform& child, int axis, float& min, float& preferred,
                    float& flexible) const;
    // The axis across the row or column.
    bool IsCrossAxis(int axis) const { return _vertical != (axis == 1); }
    bool _vertical;
};

} // namespace engine
