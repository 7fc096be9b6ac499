/*
 * Keeps one shared record of screen size and density behind a mutex. It starts with usable
 * defaults, and the setters check their input before they take the lock, so readers get positive
 * values even before the first SetSize or SetDpi.
 */
#include "engine/system/Screen.h"

#include "engine/core/Log.h"

#include <cmath>
#include <mutex>

namespace engine {

namespace {
constexpr int DefaultWidth = 1080;
constexpr int DefaultHeight = 1920;
constexpr float DefaultDpi = 160.0f;

struct ScreenState {
    std::mutex mutex;
    int width = DefaultWidth;
    int height = DefaultHeight;
    float dpi = DefaultDpi;
};
ScreenState& State() {
    static ScreenState s;
    return s;
}
} // namespace

int Screen::Width() {
    std::lock_guard lock(State().mutex);
    return State().width;
}

int Screen::Height() {
    std::lock_guard lock(State().mutex);
    return State().height;
}

float Screen::Dpi() {
    std::lock_guard lock(State().mutex);
    return State().dpi;
}

void Screen::SetSize(int width, int height) {
    // One bad side rejects both, so a stored width stays paired with the height it came with.
    if (width <= 0 || height <= 0) {
        Log::Warning("Screen: size ", width, "x", height, " refused; both sides must be above 0");
        return;
    }
    std::lock_guard lock(State().mutex);
    State().width = width;
    State().height = height;
}

void Screen::SetDpi(float dpi) {
    // NaN fails every comparison, so the negated test catches it where dpi <= 0 would not;
    // isfinite then stops infinity.
    if (!(dpi > 0.0f) || !std::isfinite(dpi)) {
        Log::Warning("Screen: dpi ", dpi, " refused; it must be a number above 0");
        return;
    }
    std::lock_guard lock(State().mutex);
    State().dpi = dpi;
}

void Screen::Reset() {
    std::lock_guard lock(State().mutex);
    State().width = DefaultWidth;
    State().height = DefaultHeight;
    State().dpi = DefaultDpi;
}

} // namespace engine
