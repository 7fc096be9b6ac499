#pragma once
// The primary pointer (a finger, or the mouse's left button) as seen during one frame.

#include "engine/math/Math.h"

namespace engine {

enum class PointerPhase {
    None,       // not pressed
    Began,      // pressed this frame
    Moved,      // held and moved since the last frame
    Stationary, // held without moving
    Ended,      // released this frame
};

struct Pointer {
    PointerPhase phase = PointerPhase::None;
    Vec2 position;      // screen pixels, origin bottom-left
    Vec2 delta;         // since the last frame; zero in the Began frame
    Vec2 pressPosition; // where the current (or last) press began

    // Began, Moved or Stationary: the finger is on the screen.
    bool IsHeld() const {
        return phase == PointerPhase::Began || phase == PointerPhase::Moved ||
               phase == PointerPhase::Stationary;
    }
};

} // namespace engine
