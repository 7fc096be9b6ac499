#pragma once
// Children in cells of one size, filled row by row (or column by column) from a corner. The
// constraint fixes the number of columns or rows; "Flexible" fits as many as the width allows.

#include "engine/math/Math.h"
#include "engine/ui/LayoutGroup.h"

namespace engine {

enum class GridCorner { UpperLeft, UpperRight, LowerLeft, LowerRight };
enum class GridAxis { Horizontal, Vertical };
enum class GridConstraint { Flexible, FixedColumnCount, FixedRowCount };

class GridLayoutGroup final : public LayoutGroup {
public:
    static void Register(Registry& r);

    Vec2 cellSize{100.0f, 100.0f};
    Vec2 spacing;
    GridCorner startCorner = GridCorner::UpperLeft;
    GridAxis startAxis = GridAxis::Horizontal;
    GridConstraint constraint = GridConstraint::Flexible;
    int constraintCount = 2;

    void CalculateLayoutInput(int axis) override;
    void SetLayout(int axis) override;
    uint64_t LayoutInputs() const override;

private:
    int Count() const { return static_cast<int>(Children().size()); }
    int ConstraintCount() const { return constraintCount < 1 ? 1 : constraintCount; }
    // How many cells fit along an axis of the current rectangle.
    int CellsThatFit(int axis) const;
};

} // namespace engine
