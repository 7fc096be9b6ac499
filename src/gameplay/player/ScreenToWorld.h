#pragma once
// Turns the primary pointer's down, held and up phases into three callback lists carrying the
// pointer position in screen pixels (the aim works in screen space, which matches the side-on
// camera's axes).

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"

namespace engine {
class Registry;
class Camera;
} // namespace engine

class ScreenToWorld : public engine::Component {
public:
    engine::Event<engine::Vec3> OnEnter;
    engine::Event<engine::Vec3> OnStay;
    engine::Event<engine::Vec3> OnExit;
    // The scene's main camera, found at the first start.
    engine::Ref<engine::Camera> mainCamera;
    // Last pointer position in screen pixels.
    engine::Vec3 point;
    // Input is processed only while set.
    bool isActivate = false;

    static void Register(engine::Registry& r);

protected:
    void OnStart() override;
    void OnFrame() override;
};
