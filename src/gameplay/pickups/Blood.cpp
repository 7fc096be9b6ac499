/*
 * A trigger contact with an object tagged Player heals the HealthController found from it by
 * healAmount and destroys the drop; if there is no such component, a warning is logged and the
 * drop stays.
 */
#include "gameplay/pickups/Blood.h"

#include "core/common/Tag.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "gameplay/common/HealthController.h"

using GameResources::Scripts::Common::Tag;

void Blood::OnTriggerEnter(engine::Collider& other) {
    // Without the IsDestroying test, a second contact before the destroyed object is gone would
    // heal again.
    if (other.Owner().Tag() != Tag::Player || Owner().IsDestroying()) return;
    HealthController* health = other.Owner().GetComponentInParent<HealthController>();
    if (!health) {
        engine::Log::Warning("Blood on '", GetTransform().Path(), "': '", other.GetTransform().Path(),
                             "' is tagged Player but has no HealthController");
        return;
    }
    health->Heal(healAmount);
    GetWorld().Destroy(&Owner());
}

void Blood::Register(engine::Registry& r) {
    ENGINE_COMPONENT(r, Blood).Field("healAmount", &Blood::healAmount);
}
