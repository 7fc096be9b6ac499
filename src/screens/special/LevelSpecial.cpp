/*
 * Registers the four fields by name; unlocked and countStar are recomputed by
 * ElementLevelSpecial::SetData on its own copy.
 */
#include "screens/special/LevelSpecial.h"

#include "engine/core/Registry.h"

void LevelSpecial::Register(engine::Registry& r) {
    ENGINE_RECORD(r, LevelSpecial)
        .Field("level", &LevelSpecial::level)
        .Field("reachLevel", &LevelSpecial::reachLevel)
        .Field("unlocked", &LevelSpecial::unlocked)
        .Field("countStar", &LevelSpecial::countStar);
}
