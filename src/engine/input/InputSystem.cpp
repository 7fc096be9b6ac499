/*
 * Passes the frame's input hook on to Input::BeginFrame.
 */
#include "engine/input/InputSystem.h"

#include "engine/input/Input.h"

namespace engine {

void InputSystem::OnInput() {
    Input::BeginFrame();
}

} // namespace engine
