/*
 * Brings up SDL's video, a window and an OpenGL ES context in that order, and records each one as
 * it succeeds, so that the destructor can undo a start that stopped half way. Open returns at the
 * first failure with the reason in its error argument. The size and scale queries and Swap work on
 * the window it made, so they belong after a successful Open.
 */
#include "app/GameWindow.h"

#include "engine/core/Log.h"

#include <epoxy/gl.h>

#include <cstdlib>

namespace app {

namespace {
// A variable set to an empty string counts as not set.
bool Set(const char* name) {
    const char* value = std::getenv(name);
    return value && *value;
}
} // namespace

// Reverse order of creation: the context goes before its window, and the video subsystem goes
// last.
GameWindow::~GameWindow() {
    if (_context) SDL_GL_DeleteContext(_context);
    if (_window) SDL_DestroyWindow(_window);
    if (_videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool GameWindow::Open(const std::string& title, int width, int height, bool offscreen, std::string& error) {
    if (offscreen) {
        // The hint has to be in place before SDL's video starts, because the driver is picked
        // then.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    } else if (!Set("DISPLAY") && !Set("WAYLAND_DISPLAY") && !Set("SDL_VIDEODRIVER")) {
        error = "no display to open the window on (DISPLAY and WAYLAND_DISPLAY are not set); run it in a "
                "desktop session, or under xvfb-run";
        return false;
    }
    // Touches come as finger events only; mouse events made up from them would press twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("no display to open the window on: ") + SDL_GetError();
        return false;
    }
    _videoStarted = true;
    std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    // SDL may settle on a driver that shows nothing. That counts as a failure unless offscreen
    // drawing was asked for or SDL_VIDEODRIVER is set.
    if (!offscreen && (driver == "offscreen" || driver == "dummy") && !Set("SDL_VIDEODRIVER")) {
        error = "no display to open the window on (SDL found only its '" + driver + "' driver)";
        return false;
    }
    // SDL uses these attributes when it creates the window and the context, so they are set before
    // both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI |
                   (offscreen ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN);
    _window =
        SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (!_window) {
        error = std::string("the window does not open: ") + SDL_GetError();
        return false;
    }
    _context = SDL_GL_CreateContext(_window);
    if (!_context) {
        error = std::string("no OpenGL ES 3.0 context: ") + SDL_GetError();
        return false;
    }
    // The version is major times ten plus minor, so 3.0 reads as 30. The call needs a current
    // context, which SDL_GL_CreateContext has just provided.
    if (epoxy_gl_version() < 30) {
        error = "the GL driver offers no OpenGL ES 3.0";
        return false;
    }
    // Vsync where the driver has it; the frame loop caps the rate either way.
    _vsync = SDL_GL_SetSwapInterval(1) == 0;
    engine::Log::Info("window: ", width, "x", height, " on ", driver, ", ",
                      reinterpret_cast<const char*>(glGetString(GL_RENDERER)), ", ",
                      reinterpret_cast<const char*>(glGetString(GL_VERSION)),
                      _vsync ? ", vsync" : ", no vsync");
    return true;
}

void GameWindow::DrawableSize(int& width, int& height) const {
    SDL_GL_GetDrawableSize(_window, &width, &height);
}

// A window 800 units wide with a 1600-pixel drawable gives x = 2. A size of zero gives 1, which
// avoids a division by zero.
void GameWindow::PixelScale(float& x, float& y) const {
    int w = 0, h = 0, dw = 0, dh = 0;
    SDL_GetWindowSize(_window, &w, &h);
    SDL_GL_GetDrawableSize(_window, &dw, &dh);
    x = w > 0 ? static_cast<float>(dw) / static_cast<float>(w) : 1.0f;
    y = h > 0 ? static_cast<float>(dh) / static_cast<float>(h) : 1.0f;
}

void GameWindow::Swap() {
    SDL_GL_SwapWindow(_window);
}

} // namespace app
