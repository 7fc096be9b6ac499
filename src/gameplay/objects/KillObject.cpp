/*
 * Removes enemies that touch this object, after reporting their death. A contact is filtered by
 * the collider's tag, the enemy is looked up through the parents, killed if still alive, and the
 * touched object is then destroyed.
 */
#include "gameplay/objects/KillObject.h"

#include "core/common/Method.h"
#include "core/common/Tag.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "gameplay/enemies/BaseEnemy.h"

using GameResources::Scripts::Common::Method;
using GameResources::Scripts::Common::Tag;

void KillObject::OnContactEnter(const engine::Collision& collision) {
    if (!collision.collider) return;
    engine::SceneObject& other = collision.collider->Owner();
    if (other.Tag() != Tag::Enemy) return;
    engine::Log::Error("Kill player");
    // The enemy dies first, so its death is counted and the level can still be won.
    if (BaseEnemy* enemy = other.GetComponentInParent<BaseEnemy>()) {
        // An enemy that died earlier is not killed a second time, only removed.
        if (!enemy->isDied) enemy->Death(other.transform.Position(), engine::Vec3(), Method::Fall);
    } else {
        engine::Log::Warning("KillObject on '", GetTransform().Path(), "': '", other.transform.Path(),
                             "' is tagged Enemy but has no BaseEnemy; it is removed without a death");
    }
    // Comes last because both branches above still read the object's transform. It also runs when
    // no BaseEnemy was found.
    GetWorld().Destroy(&other);
}

void KillObject::Register(engine::Registry& r) {
    ENGINE_COMPONENT(r, KillObject);
}
