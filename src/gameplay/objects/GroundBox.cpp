/*
 * Breaks a block into its pieces and passes the break on to its neighbours. Break swaps the whole
 * block's collider for those of the pieces, pushes the pieces away from the block's centre and
 * starts BreakNeighbours, which calls Break on each linked block after a delay.
 */
#include "gameplay/objects/GroundBox.h"

#include "engine/core/Registry.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "gameplay/common/LevelPieces.h"

namespace {
constexpr float ExplosionRadius = 5.0f;
constexpr float PieceLife = 3.0f;
constexpr float ShrinkSeconds = 0.2f;
constexpr float ChainDelay = 0.05f;
} // namespace

void GroundBox::Break() {
    if (isBreak) return;
    // Set before anything spreads: two blocks that list each other would otherwise keep breaking
    // one another forever.
    isBreak = true;
    // The whole block's collider goes off before the pieces' colliders come on, so the pieces do
    // not start out overlapping it.
    if (engine::Collider* c = collider.Get()) c->SetEnabled(false);
    if (engine::RigidBody* body = _rigidbody.Get()) body->SetIsKinematic(true);
    for (const engine::Ref<engine::Collider>& c : childColliders)
        if (c) c->SetEnabled(true);
    const engine::Vec3 center = GetTransform().Position();
    for (const engine::Ref<engine::RigidBody>& ref : childRigidbodies) {
        engine::RigidBody* piece = ref.Get();
        if (!piece) continue;
        piece->SetIsKinematic(false);
        piece->SetUseGravity(true);
        piece->AddExplosionForce(force, center, ExplosionRadius);
        LevelPieces::ShrinkAndHide(piece->Owner(), PieceLife, ShrinkSeconds);
    }
    StartSequence(BreakNeighbours());
}

engine::Sequence GroundBox::BreakNeighbours() {
    // In a row A, B, C, breaking A breaks B after about 0.05 s and C after about 0.10 s.
    co_await engine::Wait::Seconds(ChainDelay);
    for (const engine::Ref<GroundBox>& side : sideGroundBoxes)
        if (GroundBox* neighbour = side.Get()) neighbour->Break();
}

void GroundBox::Register(engine::Registry& r) {
    ENGINE_COMPONENT(r, GroundBox)
        .Field("sideGroundBoxes", &GroundBox::sideGroundBoxes)
        .Field("childRigidbodies", &GroundBox::childRigidbodies)
        .Field("childColliders", &GroundBox::childColliders)
        .Field("_rigidbody", &GroundBox::_rigidbody)
        .Field("collider", &GroundBox::collider)
        .Field("force", &GroundBox::force)
        .Field("isBreak", &GroundBox::isBreak)
        .Method("Break", &GroundBox::Break);
}
