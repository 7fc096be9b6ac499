/*
 * Ties the authored field names of a state to its members, so a new field must be listed here
 * before it can be read.
 */
#include "engine/animation/AnimatorState.h"

#include "engine/core/Registry.h"

namespace engine {

void AnimatorState::Register(Registry& r) {
    ENGINE_RECORD(r, AnimatorState)
        .Field("name", &AnimatorState::name)
        .Field("layer", &AnimatorState::layer)
        .Field("length", &AnimatorState::length)
        .Field("loop", &AnimatorState::loop)
        .Field("speed", &AnimatorState::speed)
        .Field("events", &AnimatorState::events)
        .Field("pose", &AnimatorState::pose);
}

} // namespace engine
