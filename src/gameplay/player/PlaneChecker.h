#pragma once
// The ground probe used while the character falls: a box overlap below it.

#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace engine {
class Registry;
class Collider;
} // namespace engine

class PlaneChecker : public engine::Component {
public:
    engine::Vec3 boxOffset;
    engine::Vec3 boxSize;
    // Layer mask the probe ignores.
    int layerNotCheck = 0;

    // The first collider overlapping the box, or null.
    engine::Collider* GetData() const;

    static void Register(engine::Registry& r);
};
