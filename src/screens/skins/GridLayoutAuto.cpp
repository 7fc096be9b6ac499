/*
 * Sets the spacing and left padding of a grid once, at start, so a later change of the reference
 * width is not followed.
 */
#include "screens/skins/GridLayoutAuto.h"

#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/RectTransform.h"

void GridLayoutAuto::OnStart() {
    engine::GridLayoutGroup* layout = grid.Get();
    engine::RectTransform* reference = referent.Get();
    // The width test also keeps the divisions below from dividing by zero.
    if (!layout || !reference || cellSize.x <= 0.0f) {
        engine::Log::Error(
            "GridLayoutAuto on '", GetTransform().Path(),
            "': grid, referent and a cell width above 0 are needed; the spacing stays as authored");
        return;
    }
    const float width = reference->Size().x;
    const int perRow = static_cast<int>(width / cellSize.x);
    // Shares are perRow - 1 gaps plus two at each side, hence perRow + 3. A width of 1000 with
    // cells of 300 fits 3 and leaves 100; 100 / 6 is cut to 16, so the left padding is 32.
    const int space =
        static_cast<int>((width - static_cast<float>(perRow) * cellSize.x) / static_cast<float>(perRow + 3));
    layout->spacing = {static_cast<float>(space), static_cast<float>(space)};
    layout->padding.left = 2 * space;
}

void GridLayoutAuto::Register(engine::Registry& r) {
    ENGINE_COMPONENT(r, GridLayoutAuto)
        .Field("cellSize", &GridLayoutAuto::cellSize)
        .Field("grid", &GridLayoutAuto::grid)
        .Field("referent", &GridLayoutAuto::referent);
}
