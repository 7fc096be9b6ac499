#pragma once
// What a pointer handler is told about the press it takes part in.

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Math.h"

namespace engine {

struct PointerEventData {
    Vec2 position;      // screen pixels, origin bottom-left
    Vec2 delta;         // since the last frame
    Vec2 pressPosition; // where the press began
    // The topmost element under the pointer when the event was sent.
    Ref<SceneObject> raycastTarget;
    // The object that took the press (down handler, else click handler), until release.
    Ref<SceneObject> pointerPress;
    // The object that takes the drag, if any.
    Ref<SceneObject> pointerDrag;
    bool dragging = false;
    // Still a click if released over the object that took the press.
    bool eligibleForClick = false;
};

} // namespace engine
