#pragma once
// A marker that pops in, holds, pops out and hides itself, each time it is enabled: scale 0 to 1
// over 0.5 s (out-back), then after 1.5 s back to 0 over 0.5 s (in-back), then deactivation.

#include "engine/core/Component.h"

namespace engine {
class Registry;
}

class AnimationExclamation : public engine::Component {
public:
    static constexpr float PopDuration = 0.5f; // seconds of the pop-in and of the pop-out
    static constexpr float PopOutDelay = 1.5f; // seconds from the pop-in's start to the pop-out's

    static void Register(engine::Registry& r);

protected:
    void OnEnable() override;
};
