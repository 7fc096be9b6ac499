/*
 * Hands loose objects over to the running level and lets them disappear. Release moves the piece
 * under the level root, turns on its physics, pushes it and then calls ShrinkAndHide, which leaves
 * the rest to a delayed tween. The piece is deactivated at the end, not destroyed; that comes with
 * the level.
 */
#include "gameplay/common/LevelPieces.h"

#include "engine/core/Layers.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ForceMode.h"
#include "engine/physics/RigidBody.h"
#include "engine/tween/TweenSystem.h"
#include "gameplay/level/GamePlayData.h"
#include "gameplay/level/LevelData.h"

namespace {
constexpr float ShrinkDelay = 3.0f;
} // namespace

namespace LevelPieces {

engine::Transform* LevelRoot() {
    LevelData* level = GamePlayData::levelData.Get();
    return level ? &level->GetTransform() : nullptr;
}

void MoveToLevel(engine::SceneObject& piece) {
    piece.transform.SetParent(LevelRoot(), true);
}

void Release(engine::SceneObject& piece, engine::Vec3 impulse, engine::Collider* collider,
             engine::RigidBody* body) {
    MoveToLevel(piece);
    piece.SetLayer(engine::Layers::NameToLayer("Piece"));
    if (collider) collider->SetEnabled(true);
    if (body) {
        body->SetIsKinematic(false);
        body->SetUseGravity(true);
        body->SetInterpolation(engine::RigidBodyInterpolation::Interpolate);
        body->SetConstraints(engine::RigidBodyConstraints::None);
        // Comes after the switch to dynamic, since a kinematic body does not respond to forces.
        body->AddForce(impulse, engine::ForceMode::Impulse);
    }
    ShrinkAndHide(piece, ShrinkDelay);
}

void Release(engine::SceneObject& piece, engine::Vec3 impulse) {
    // Either pointer may be null: the other overload tests both and still moves and shrinks the
    // piece.
    Release(piece, impulse, piece.GetComponent<engine::Collider>(), piece.GetComponent<engine::RigidBody>());
}

void ShrinkAndHide(engine::SceneObject& piece, float delay, float seconds, engine::Ease ease) {
    // The tween outlasts this call, and the level may be destroyed meanwhile. The callback
    // therefore holds a reference it can test, not a plain pointer.
    engine::Ref<engine::SceneObject> self(&piece);
    engine::TweenSystem::Of(engine::World::Current())
        .Scale(piece.transform, engine::Vec3::Zero(), seconds)
        .SetDelay(delay)
        .SetEase(ease)
        .OnComplete([self] {
            if (engine::SceneObject* object = self.Get()) object->SetActive(false);
        });
}

} // namespace LevelPieces
