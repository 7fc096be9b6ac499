/*
 * Works out how large a grid of equal cells wants to be, then places the children in it. The x
 * pass gathers the children and reports widths. The y pass reports heights, which in Flexible mode
 * depend on the width the x pass has set by then. Placement waits for the y pass and handles both
 * axes there, so running y without x first would use an old child list and an old width.
 */
#include "engine/ui/GridLayoutGroup.h"

#include "engine/core/Registry.h"
#include "engine/ui/LayoutDigest.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiMath.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Rounds up: 7 children in 3 columns need (7 + 3 - 1) / 3 = 3 rows. No children give 0, and a
// divisor below 1 gives 0 instead of dividing.
int CeilDiv(int a, int b) {
    return b <= 0 ? 0 : (a + b - 1) / b;
}
} // namespace

void GridLayoutGroup::Register(Registry& r) {
    ENGINE_ENUM(r, GridCorner, UpperLeft, UpperRight, LowerLeft, LowerRight);
    ENGINE_ENUM(r, GridAxis, Horizontal, Vertical);
    ENGINE_ENUM(r, GridConstraint, Flexible, FixedColumnCount, FixedRowCount);
    ENGINE_COMPONENT(r, GridLayoutGroup)
        .Base<LayoutGroup>()
        .Field("cellSize", &GridLayoutGroup::cellSize)
        .Field("spacing", &GridLayoutGroup::spacing)
        .Field("startCorner", &GridLayoutGroup::startCorner)
        .Field("startAxis", &GridLayoutGroup::startAxis)
        .Field("constraint", &GridLayoutGroup::constraint)
        .Field("constraintCount", &GridLayoutGroup::constraintCount);
}

int GridLayoutGroup::CellsThatFit(int axis) const {
    float size = ui::Get(Rect().Size(), axis);
    float cell = ui::Get(cellSize, axis), gap = ui::Get(spacing, axis);
    // Negative spacing can cancel the cell size; without this test the division below could be by
    // zero or give a negative count.
    if (cell + gap <= 0.0f) return 1;
    // A line of n cells has only n - 1 gaps, so one gap is added to the space before dividing.
    // With width 320, no padding, cells of 100 and gaps of 10, 330 / 110 gives 3. The 0.001 keeps
    // float rounding from losing a cell that fits exactly. At least one cell is reported, even
    // when none fits.
    return std::max(1,
                    static_cast<int>(std::floor((size - padding.Along(axis) + gap + 0.001f) / (cell + gap))));
}

void GridLayoutGroup::CalculateLayoutInput(int axis) {
    // Must come first: on axis 0 the base refills the child list that Count() reads below.
    LayoutGroup::CalculateLayoutInput(axis);
    int minCells = 1, preferredCells = 1;
    if (axis == 0) {
        if (constraint == GridConstraint::FixedColumnCount) {
            minCells = preferredCells = ConstraintCount();
        } else if (constraint == GridConstraint::FixedRowCount) {
            minCells = preferredCells = CeilDiv(Count(), ConstraintCount());
        } else {
            // Flexible prefers a roughly square grid: 7 children have a root of about 2.65, so 3
            // columns. The minimum stays at one column, leaving a parent free to squeeze the grid.
            preferredCells = std::max(1, static_cast<int>(std::ceil(std::sqrt(static_cast<float>(Count())))));
        }
    } else {
        if (constraint == GridConstraint::FixedColumnCount)
            minCells = CeilDiv(Count(), ConstraintCount());
        else if (constraint == GridConstraint::FixedRowCount)
            minCells = ConstraintCount();
        else
            minCells = CeilDiv(Count(), CellsThatFit(0)); // rows follow from the width set before
        // By now the columns are settled, so the rows are not negotiable and both heights agree.
        preferredCells = minCells;
    }
    float cell = ui::Get(cellSize, axis), gap = ui::Get(spacing, axis), pad = padding.Along(axis);
    // The last cell has no gap after it: 3 cells of 100 with gaps of 10 and padding of 20 span 20
    // + 330 - 10 = 340.
    auto span = [&](int cells) { return pad + (cell + gap) * static_cast<float>(cells) - gap; };
    SetTotals(axis, span(minCells), span(std::max(minCells, preferredCells)), -1.0f);
}

uint64_t GridLayoutGroup::LayoutInputs() const {
    return BaseInputs()
        .Add(cellSize)
        .Add(spacing)
        .Add(static_cast<int>(startCorner))
        .Add(static_cast<int>(startAxis))
        .Add(static_cast<int>(constraint))
        .Add(constraintCount)
        .Value();
}

void GridLayoutGroup::SetLayout(int axis) {
    // Cells may depend on the height, so both axes are placed once it is known.
    if (axis == 0) return;
    const int n = Count();
    // Also keeps the upper bounds of the clamps below at 1 or more, as std::clamp requires.
    if (n == 0) return;
    int columns = 1, rows = 1;
    if (constraint == GridConstraint::FixedColumnCount) {
        columns = ConstraintCount();
        rows = CeilDiv(n, columns);
    } else if (constraint == GridConstraint::FixedRowCount) {
        rows = ConstraintCount();
        columns = CeilDiv(n, rows);
    } else {
        columns = CellsThatFit(0);
        rows = CellsThatFit(1);
    }
    const bool horizontal = startAxis == GridAxis::Horizontal;
    const int perLine = horizontal ? columns : rows;
    int usedColumns, usedRows;
    if (horizontal) {
        // Counts only columns that hold a child, so alignment moves the real block: 2 children
        // where 5 columns fit are aligned as 2 columns wide.
        usedColumns = std::clamp(columns, 1, n);
        usedRows = std::clamp(rows, 1, CeilDiv(n, perLine));
    } else {
        usedRows = std::clamp(rows, 1, n);
        usedColumns = std::clamp(columns, 1, CeilDiv(n, perLine));
    }
    Vec2 required{static_cast<float>(usedColumns) * cellSize.x +
                      static_cast<float>(usedColumns - 1) * spacing.x,
                  static_cast<float>(usedRows) * cellSize.y + static_cast<float>(usedRows - 1) * spacing.y};
    Vec2 start{StartOffset(0, required.x), StartOffset(1, required.y)};
    // Relies on the order of GridCorner: odd values are the right corners, values of 2 and 3 the
    // lower ones. Reordering the enum would break the mirroring below.
    const int corner = static_cast<int>(startCorner);
    for (int i = 0; i < n; ++i) {
        // With 3 columns filled by rows, child 3 lands at x 0, y 1; starting from a right corner
        // mirrors it to x 2.
        int x = horizontal ? i % perLine : i / perLine;
        int y = horizontal ? i / perLine : i % perLine;
        if (corner % 2 == 1) x = usedColumns - 1 - x;
        if (corner / 2 == 1) y = usedRows - 1 - y;
        RectTransform& child = *Children()[static_cast<size_t>(i)];
        SetChildAlongAxis(child, 0, start.x + (cellSize.x + spacing.x) * static_cast<float>(x), cellSize.x);
        SetChildAlongAxis(child, 1, start.y + (cellSize.y + spacing.y) * static_cast<float>(y), cellSize.y);
    }
}

} // namespace engine
