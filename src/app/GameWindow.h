#pragma once
// The game's window: SDL2 with an OpenGL ES 3.0 context (functions through libepoxy), resizable and
// high-dpi aware, so the drawable may have more pixels than the window has units.

#include <SDL.h>

#include <string>

namespace app {

class GameWindow {
public:
    GameWindow() = default;
    ~GameWindow();
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    // Starts SDL's video and opens the window; false with one line in `error` that says why (no
    // display among the reasons). `offscreen` draws without any display (benchmarks).
    bool Open(const std::string& title, int width, int height, bool offscreen, std::string& error);
    SDL_Window* Handle() const { return _window; }
    Uint32 Id() const { return _window ? SDL_GetWindowID(_window) : 0; }
    // Pixels of the drawable, which are what the engine's screen reports.
    void DrawableSize(int& width, int& height) const;
    // Drawable pixels per window unit along each axis (2 on a doubled high-dpi screen).
    void PixelScale(float& x, float& y) const;
    void Swap();

private:
    SDL_Window* _window = nullptr;
    SDL_GLContext _context = nullptr;
    bool _videoStarted = false;
    bool _vsync = false;
};

} // namespace app
