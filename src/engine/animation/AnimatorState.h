#pragma once
// One state of an animator controller: a clip's name, length, looping, playback speed, its events
// and the pose it suggests.

#include "engine/animation/AnimationEvent.h"
#include "engine/animation/PoseTable.h"

#include <string>
#include <vector>

namespace engine {

class Registry;

struct AnimatorState {
    // As the model names it, e.g. "Armature_001|Ground_Idle".
    std::string name;
    int layer = 0;
    float length = 1.0f; // seconds at speed 1
    bool loop = false;
    float speed = 1.0f;
    // Kept in time order once the controller is prepared.
    std::vector<AnimationEvent> events;
    PoseTable pose;

    static void Register(Registry& registry);
};

} // namespace engine
