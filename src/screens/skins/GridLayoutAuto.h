#pragma once
// Shares the width of a reference rectangle out between the cells of a grid: as many whole cells
// per row as fit, and the rest as equal spacing with a double share on the left.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"

namespace engine {
class GridLayoutGroup;
class RectTransform;
class Registry;
} // namespace engine

class GridLayoutAuto : public engine::Component {
public:
    engine::Vec2 cellSize{100.0f, 100.0f};
    engine::Ref<engine::GridLayoutGroup> grid;
    engine::Ref<engine::RectTransform> referent;

    static void Register(engine::Registry& r);

protected:
    void OnStart() override;
};
