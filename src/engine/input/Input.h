#pragma once
// The pointer and the back key. The app (from SDL events) and tests queue raw events at any time;
// the input system turns the queue into this frame's state at the start of every frame, so every
// reader in a frame sees the same values.
//
//   Input::PointerDown({540, 960});   // queued
//   world.Tick();                     // GetPointer().phase == PointerPhase::Began
//
// A press gets a frame of its own and so does a release, so a tap that is pressed and released
// between two frames still shows a Began frame and then an Ended frame. Main thread only.

#include "engine/input/Pointer.h"

namespace engine {

class Input {
public:
    // ---- raw events, queued until the next frame
    static void PointerDown(Vec2 screenPosition);
    static void PointerMove(Vec2 screenPosition);
    static void PointerUp(Vec2 screenPosition);
    static void PressBack();

    // ---- this frame's state
    static const Pointer& GetPointer();
    // Where the pointer is or was last seen, in screen pixels.
    static Vec2 PointerPosition();
    // 1 while the pointer is held and in its release frame, else 0.
    static int TouchCount();
    // Mouse-style helpers; button 0 is the primary pointer and other buttons never read as pressed.
    static bool GetMouseButtonDown(int button = 0);
    static bool GetMouseButtonUp(int button = 0);
    static bool GetMouseButton(int button = 0);
    // True in the frame that handles a queued back press (one press per frame).
    static bool BackPressed();

    // Whether raw events are waiting for a later frame.
    static bool HasQueuedEvents();
    // Called by the input system once at the start of every frame.
    static void BeginFrame();
    // Drops the queue and the state (tests, and a new world).
    static void Reset();
};

} // namespace engine
