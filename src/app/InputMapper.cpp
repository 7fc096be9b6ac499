/*
 * Feeds SDL events into the engine's input and keeps the quit and pause state that the app asks
 * for afterwards. Handle sorts the events and turns positions into bottom-left pixels; Press and
 * Release then offer the pointer to the ad overlay before the engine gets it. Mouse and finger
 * share one held flag, so whichever presses first owns the pointer until its release, and the
 * touch flag tells which of the two it is.
 */
#include "app/InputMapper.h"

#include "engine/input/Input.h"

namespace app {

// The flip comes after scaling: with a scale of 2 and a drawable 1200 pixels high, y = 100 units
// becomes 1200 - 200 = 1000.
engine::Vec2 InputMapper::ToScreen(float x, float y) const {
    float sx = 1.0f, sy = 1.0f;
    _window.PixelScale(sx, sy);
    int w = 0, h = 0;
    _window.DrawableSize(w, h);
    return {x * sx, static_cast<float>(h) - y * sy};
}

void InputMapper::Press(engine::Vec2 screen) {
    int w = 0, h = 0;
    _window.DrawableSize(w, h);
    // Set even when the ad takes the press, so that the matching release still gets through and
    // ends the overlay's hold.
    _held = true;
    if (_ads.HandlePointer(true, screen, w, h)) return;
    engine::Input::PointerDown(screen);
}

// Moves without a press are dropped, so the engine sees no hovering.
void InputMapper::Move(engine::Vec2 screen) {
    if (!_held || _ads.TakesPointer()) return;
    engine::Input::PointerMove(screen);
}

void InputMapper::Release(engine::Vec2 screen) {
    int w = 0, h = 0;
    _window.DrawableSize(w, h);
    // Cleared before the overlay is asked, since its early return would otherwise leave the
    // pointer held.
    _held = false;
    _touch = false;
    if (_ads.HandlePointer(false, screen, w, h)) return;
    engine::Input::PointerUp(screen);
}

void InputMapper::Window(const SDL_WindowEvent& e) {
    if (e.windowID != _window.Id()) return;
    switch (e.event) {
    case SDL_WINDOWEVENT_FOCUS_LOST:
        _focused = false;
        break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        _focused = true;
        break;
    // Kept apart from focus: a restored window still wants the pause until it has focus as well.
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_HIDDEN:
        _minimized = true;
        break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_SHOWN:
        _minimized = false;
        break;
    case SDL_WINDOWEVENT_CLOSE:
        _quit = true;
        break;
    default:
        break;
    }
}

void InputMapper::Handle(const SDL_Event& e) {
    switch (e.type) {
    case SDL_QUIT:
        _quit = true;
        break;
    case SDL_WINDOWEVENT:
        Window(e.window);
        break;
    // A phone app going to the background and coming back.
    case SDL_APP_WILLENTERBACKGROUND:
        _minimized = true;
        break;
    case SDL_APP_DIDENTERFOREGROUND:
        _minimized = false;
        break;
    case SDL_MOUSEBUTTONDOWN:
        if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID && !_held)
            Press(ToScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
        break;
    case SDL_MOUSEMOTION:
        if (e.motion.which != SDL_TOUCH_MOUSEID && !_touch)
            Move(ToScreen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
        break;
    case SDL_MOUSEBUTTONUP:
        // While a finger holds the pointer, a mouse release does not end it.
        if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID && _held && !_touch)
            Release(ToScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        int w = 0, h = 0;
        _window.DrawableSize(w, h);
        // Finger positions are fractions of the window.
        engine::Vec2 screen{e.tfinger.x * static_cast<float>(w),
                            (1.0f - e.tfinger.y) * static_cast<float>(h)};
        // Further fingers are ignored while the pointer is held; only the finger with the stored
        // id can move or release it.
        if (e.type == SDL_FINGERDOWN && !_held) {
            _finger = e.tfinger.fingerId;
            Press(screen);
            _touch = true;
        } else if (_touch && e.tfinger.fingerId == _finger) {
            if (e.type == SDL_FINGERMOTION)
                Move(screen);
            else if (e.type == SDL_FINGERUP)
                Release(screen);
        }
        break;
    }
    case SDL_KEYDOWN:
        // Repeats are skipped, so holding the key down sends back once.
        if (!e.key.repeat &&
            (e.key.keysym.scancode == SDL_SCANCODE_ESCAPE || e.key.keysym.scancode == SDL_SCANCODE_AC_BACK))
            engine::Input::PressBack();
        break;
    default:
        break;
    }
}

} // namespace app
