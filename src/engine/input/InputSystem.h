#pragma once
// Turns the queued raw input into this frame's state, first thing in the frame.

#include "engine/core/WorldSystem.h"

namespace engine {

class InputSystem final : public WorldSystem {
public:
    void OnInput() override;
};

} // namespace engine
