#pragma once
// SDL's events as the engine's input: the left mouse button and the first finger on a touch screen
// are the primary pointer (press, move while held, release); Escape and the Android back key are the
// back key. Losing the window's focus or minimising it asks for the app pause, getting it back for
// the resume; a showing full-screen ad's card takes the pointer first.

#include "app/GameWindow.h"
#include "app/render/AdOverlay.h"
#include "engine/math/Math.h"

#include <SDL.h>

namespace app {

class InputMapper {
public:
    InputMapper(const GameWindow& window, AdOverlay& ads) : _window(window), _ads(ads) {}

    void Handle(const SDL_Event& event);
    // Whether the app should be paused now: out of focus or minimised.
    bool WantsPause() const { return !_focused || _minimized; }
    bool QuitRequested() const { return _quit; }
    // A window position (units, from the top-left) in screen pixels from the bottom-left.
    engine::Vec2 ToScreen(float x, float y) const;

private:
    void Press(engine::Vec2 screen);
    void Move(engine::Vec2 screen);
    void Release(engine::Vec2 screen);
    void Window(const SDL_WindowEvent& event);

    const GameWindow& _window;
    AdOverlay& _ads;
    bool _held = false;
    bool _touch = false; // the held pointer is a finger
    SDL_FingerID _finger = 0;
    bool _focused = true;
    bool _minimized = false;
    bool _quit = false;
};

} // namespace app
