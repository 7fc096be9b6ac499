#pragma once
// The timed changes the win-streak widgets share: scale, move and fade an element from where it is to
// a target along an easing, in real or game time. The first step is taken at once, and the target is
// set exactly at the end. A target that is gone ends the sequence quietly.

#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "engine/math/Math.h"
#include "engine/tween/Ease.h"

#include <functional>

namespace engine {
class CanvasGroup;
class SceneObject;
} // namespace engine

namespace RerozEvavLiveOps::WinStreak::UI {

using Easing = std::function<float(float)>;

Easing EaseOf(engine::Ease ease);
// The frame's delta in real seconds, or in game seconds.
float FrameDelta(bool realTime);

engine::Sequence ScaleTo(engine::Ref<engine::SceneObject> target, engine::Vec3 to, float duration,
                         Easing easing, bool realTime = true);
engine::Sequence MoveTo(engine::Ref<engine::SceneObject> target, engine::Vec3 to, float duration,
                        Easing easing, bool realTime = true);
engine::Sequence FadeTo(engine::Ref<engine::CanvasGroup> group, float to, float duration, Easing easing,
                        bool realTime = true);
// The object's canvas group, added when it has none.
engine::CanvasGroup* CanvasGroupOf(engine::SceneObject& object);

} // namespace RerozEvavLiveOps::WinStreak::UI
