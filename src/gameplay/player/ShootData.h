#pragma once
// The record of one shot; one per gun, reused by every shot.

#include "engine/core/Ref.h"
#include "engine/math/Math.h"
#include "gameplay/player/TypeObject.h"

namespace engine {
class SceneObject;
}

struct ShootData {
    // Normal of the surface the character will land on.
    engine::Vec3 normalPlane;
    // Where the shot ray hit.
    engine::Vec3 hitPosition;
    // Where the character will stop.
    engine::Vec3 stopPosition;
    // Shot direction, not normalised.
    engine::Vec3 direction;
    // Object hit by the shot ray.
    engine::Ref<engine::SceneObject> target;
    // Object the stop point belongs to.
    engine::Ref<engine::SceneObject> targetStop;
    TypeObject typeTarget = TypeObject::Default;
};
