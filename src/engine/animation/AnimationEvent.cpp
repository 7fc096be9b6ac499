/*
 * Registers the event record's fields by name, so that authored data can fill in the time, method,
 * argument and component.
 */
#include "engine/animation/AnimationEvent.h"

#include "engine/core/Registry.h"

namespace engine {

void AnimationEvent::Register(Registry& r) {
    ENGINE_RECORD(r, AnimationEvent)
        .Field("time", &AnimationEvent::time)
        .Field("method", &AnimationEvent::method)
        .Field("argument", &AnimationEvent::argument)
        .Field("component", &AnimationEvent::component);
}

} // namespace engine
