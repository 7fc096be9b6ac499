/*
 * Queues both scale tweens up front each time the marker is enabled; the second ends by
 * deactivating the object, ready for the next enabling.
 */
#include "screens/widgets/AnimationExclamation.h"

#include "engine/core/Registry.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/TweenSystem.h"

void AnimationExclamation::OnEnable() {
    engine::TweenSystem& tweens = engine::TweenSystem::Of(GetWorld());
    // A pop-out left over from an earlier showing would hide the marker part-way through this one.
    tweens.KillAll(&Owner());
    engine::Transform& transform = GetTransform();
    transform.SetLocalScale(engine::Vec3::Zero());
    tweens.Scale(transform, 1.0f, PopDuration).SetEase(engine::Ease::OutBack);
    // The callback runs 2 s later, so it tests a Ref in case the object has gone by then.
    engine::Ref<engine::SceneObject> self(&Owner());
    tweens.Scale(transform, 0.0f, PopDuration)
        .SetEase(engine::Ease::InBack)
        .SetDelay(PopOutDelay)
        .OnComplete([self] {
            if (self) self->SetActive(false);
        });
}

void AnimationExclamation::Register(engine::Registry& r) {
    ENGINE_COMPONENT(r, AnimationExclamation);
}
