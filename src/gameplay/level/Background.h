#pragma once
// Moves the scene's backdrop with 80 % of the camera's vertical movement, from the first play on.

#include "engine/core/Component.h"
#include "engine/math/Math.h"

#include <any>

namespace engine {
class Registry;
}

class Background : public engine::Component {
public:
    // Already following the camera.
    bool isMove = false;

    // Bus handler for PlayGame.
    void OnPlayGame(const std::any& payload);
    // The camera's OnMove callback.
    void FollowCamera(engine::Vec3 delta);

    static void Register(engine::Registry& r);

protected:
    void OnEnable() override;
    void OnDisable() override;
};
