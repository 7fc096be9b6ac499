#pragma once
// Loose pieces (weapon debris, shattered boxes, broken blocks) shrink to nothing and are hidden.

#include "engine/tween/Ease.h"

namespace engine {
class SceneObject;
}

// After `delay` scaled seconds, scales `object` to zero over `seconds`, then deactivates it.
void ShrinkAndHide(engine::SceneObject& object, float delay, float seconds,
                   engine::Ease ease = engine::Ease::InBack);
