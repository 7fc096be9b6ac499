#pragma once
// Spins its object about its own axes at a constant rate (thrown weapons).

#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace engine {
class Registry;
}

class Rotation : public engine::Component {
public:
    // Degrees per second of scaled time.
    engine::Vec3 eulers{0.0f, 0.0f, 45.0f};

    static void Register(engine::Registry& r);

protected:
    void OnFrame() override;
};
