/*
 * Raw pointer events and back presses wait in one shared state until BeginFrame folds them into
 * the Pointer that the getters read. It takes queued events in order and stops after a press or a
 * release, leaving the rest for later frames. The getters change nothing, so their answers hold
 * from one BeginFrame to the next unless Reset runs.
 */
#include "engine/input/Input.h"

#include <deque>

namespace engine {

namespace {

enum class RawKind { Down, Move, Up };

struct RawEvent {
    RawKind kind;
    Vec2 position;
};

struct State {
    std::deque<RawEvent> queue;
    int backQueued = 0;
    bool back = false;
    Pointer pointer;
};

// Built on first use, so a caller in another static initializer still finds it ready.
State& S() {
    static State s;
    return s;
}

} // namespace

void Input::PointerDown(Vec2 p) {
    S().queue.push_back({RawKind::Down, p});
}
void Input::PointerMove(Vec2 p) {
    S().queue.push_back({RawKind::Move, p});
}
void Input::PointerUp(Vec2 p) {
    S().queue.push_back({RawKind::Up, p});
}
void Input::PressBack() {
    ++S().backQueued;
}

const Pointer& Input::GetPointer() {
    return S().pointer;
}
Vec2 Input::PointerPosition() {
    return S().pointer.position;
}
int Input::TouchCount() {
    const Pointer& p = S().pointer;
    return p.IsHeld() || p.phase == PointerPhase::Ended ? 1 : 0;
}
bool Input::GetMouseButtonDown(int button) {
    return button == 0 && S().pointer.phase == PointerPhase::Began;
}
bool Input::GetMouseButtonUp(int button) {
    return button == 0 && S().pointer.phase == PointerPhase::Ended;
}
bool Input::GetMouseButton(int button) {
    return button == 0 && S().pointer.IsHeld();
}
bool Input::BackPressed() {
    return S().back;
}
bool Input::HasQueuedEvents() {
    return !S().queue.empty() || S().backQueued > 0;
}

void Input::BeginFrame() {
    State& s = S();
    s.back = s.backQueued > 0;
    if (s.back) --s.backQueued;

    Pointer& p = s.pointer;
    const Vec2 previous = p.position;
    // Last frame's phase decides this: Ended counts as not held, so it falls to None unless a
    // press is queued.
    const bool held = p.IsHeld();
    PointerPhase next = held ? PointerPhase::Stationary : PointerPhase::None;
    Vec2 position = previous;
    // Moves are merged; a press or a release ends the frame's share of the queue.
    while (!s.queue.empty()) {
        RawEvent e = s.queue.front();
        if (!held) {
            s.queue.pop_front();
            if (e.kind == RawKind::Up) continue; // a release without a press
            position = e.position;
            if (e.kind == RawKind::Down) {
                next = PointerPhase::Began;
                p.pressPosition = position;
                break;
            }
        } else {
            s.queue.pop_front();
            position = e.position; // a second press without a release counts as a move
            if (e.kind == RawKind::Up) {
                next = PointerPhase::Ended;
                break;
            }
        }
    }
    // Only the end points are compared: moves from (0,0) to (3,0) and back within one frame stay
    // Stationary.
    if (next == PointerPhase::Stationary && !(position == previous)) next = PointerPhase::Moved;
    p.phase = next;
    // A press may land far from the last position, so that jump is not reported as movement.
    p.delta = next == PointerPhase::Began ? Vec2{} : position - previous;
    p.position = position;
}

void Input::Reset() {
    S() = State{};
}

} // namespace engine
