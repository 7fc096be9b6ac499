#pragma once
// Fades and gates a whole subtree: alpha multiplies down nested groups; a group that does not block
// raycasts lets the pointer through to what is below; a non-interactable group still blocks the
// pointer but its buttons and sliders do not respond.

#include "engine/core/Component.h"

namespace engine {

class Registry;

class CanvasGroup final : public Component {
public:
    static void Register(Registry& r);

    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    // Groups above this one are not taken into account.
    bool ignoreParentGroups = false;

    // The product of the alphas of the enabled groups on the object and above it.
    static float GroupAlpha(const SceneObject& object);
    static bool AllowsInteraction(const SceneObject& object);
    static bool BlocksRaycasts(const SceneObject& object);
};

} // namespace engine
