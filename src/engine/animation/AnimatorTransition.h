#pragma once
// An authored change of state: when its trigger is set (and/or the state has played up to
// `exitTime`), the animator cross-fades from `from` (any state of the layer when empty) to `to`.

#include <string>

namespace engine {

class Registry;

struct AnimatorTransition {
    std::string from; // empty: any state of the target's layer
    std::string to;
    std::string trigger;    // empty: no trigger needed
    float exitTime = -1.0f; // normalised time of `from` from which it may go; below 0: any time
    float duration = 0.0f;  // seconds of cross-fade

    static void Register(Registry& registry);
};

} // namespace engine
