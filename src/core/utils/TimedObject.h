#pragma once
// Deactivates its object `lifetime` scaled seconds after each enable; effect templates carry it
// so a pooled effect returns to its pool by itself.

#include "engine/core/Component.h"

namespace engine {
class Registry;
}

class TimedObject : public engine::Component {
public:
    float lifetime = 5.0f; // seconds

    static void Register(engine::Registry& r);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Sequence DeactivateLater();
    engine::SequenceHandle _wait;
};
