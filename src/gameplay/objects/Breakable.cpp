/*
 * Breaks an object once by handing its listed bodies over to physics. Each piece gets its
 * collider, loses its constraints and takes one impulse, then goes to LevelPieces to be shrunk and
 * hidden.
 */
#include "gameplay/objects/Breakable.h"

#include "engine/core/Registry.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "gameplay/common/LevelPieces.h"

namespace {
constexpr float PieceLife = 3.0f;
constexpr float ShrinkSeconds = 0.25f;
} // namespace

void Breakable::Break(engine::Vec3 d) {
    // The flag is also a registered field, so an object that starts with it set never breaks.
    if (broken) return;
    broken = true;
    const engine::Vec3 own = GetTransform().Position();
    for (const engine::Ref<engine::RigidBody>& ref : rigidbodies) {
        engine::RigidBody* piece = ref.Get();
        if (!piece) continue;
        if (engine::Collider* c = piece->Owner().GetComponent<engine::Collider>()) c->SetEnabled(true);
        // The piece must be dynamic before AddForce, because a kinematic body does not respond to
        // an impulse.
        piece->SetIsKinematic(false);
        piece->SetConstraints(engine::RigidBodyConstraints::None);
        piece->SetUseGravity(true);
        // Normalizing makes distance irrelevant: an offset plus d of (1, 1, 0) with force 5 gives
        // about (3.54, 3.54, 0).
        piece->AddForce((piece->GetTransform().Position() - own + d).Normalized() * force,
                        engine::ForceMode::Impulse);
        LevelPieces::ShrinkAndHide(piece->Owner(), PieceLife, ShrinkSeconds);
    }
}

void Breakable::Register(engine::Registry& r) {
    ENGINE_COMPONENT(r, Breakable)
        .Field("force", &Breakable::force)
        .Field("rigidbodies", &Breakable::rigidbodies)
        .Field("broken", &Breakable::broken)
        .Field("vector3", &Breakable::vector3)
        .Method("Vo", &Breakable::Vo);
}
