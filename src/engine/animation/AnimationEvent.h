#pragma once
// A call placed on an animator state's clip: at `time` seconds into the clip the animator calls the
// registered method `method` on the components of its object (each that has one), with `argument`.

#include "engine/core/Json.h"

#include <string>

namespace engine {

class Registry;

struct AnimationEvent {
    float time = 0.0f; // seconds into the clip, at speed 1
    std::string method;
    Json argument; // null for methods without one
    // Only components of this registered type receive it; empty for every component that can.
    std::string component;

    static void Register(Registry& registry);
};

} // namespace engine
