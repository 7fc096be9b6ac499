#pragma once
// The gray death look of enemies: puts the gray material on the body and fades its gray amount in.

#include "engine/core/Component.h"
#include "engine/core/Sequence.h"

#include <memory>

namespace engine {
class Registry;
class Material;
} // namespace engine

class GraySkin : public engine::Component {
public:
    // Shared material asset with the float "_GrayScaleAmount"; every body wearing it shows one value.
    std::shared_ptr<engine::Material> grayMaterial;
    // Seconds of the fade, counted in physics steps.
    float duration = 1.0f;

    void SetGrayMaterial();

    static void Register(engine::Registry& r);

private:
    engine::Sequence FadeGray();
};
