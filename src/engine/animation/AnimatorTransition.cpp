/*
 * Lists the transition fields that can be read by name; the strings are keys in authored files, so
 * renaming one breaks existing data.
 */
#include "engine/animation/AnimatorTransition.h"

#include "engine/core/Registry.h"

namespace engine {

void AnimatorTransition::Register(Registry& r) {
    ENGINE_RECORD(r, AnimatorTransition)
        .Field("from", &AnimatorTransition::from)
        .Field("to", &AnimatorTransition::to)
        .Field("trigger", &AnimatorTransition::trigger)
        .Field("exitTime", &AnimatorTransition::exitTime)
        .Field("duration", &AnimatorTransition::duration);
}

} // namespace engine
