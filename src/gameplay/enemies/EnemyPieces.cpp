/*
 * Detaches pieces from their owner, throws them with physics and lets them shrink out of sight.
 * Release runs the whole path, while MoveToLevel and ShrinkAway also work alone. The functions
 * keep no state of their own; the level root comes from the current level data.
 */
#include "gameplay/enemies/EnemyPieces.h"

#include "core/common/LayerGame.h"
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
constexpr float kShrinkDelay = 3.0f;
constexpr float kShrinkSeconds = 0.25f;
} // namespace

namespace EnemyPieces {

engine::Transform* LevelRoot() {
    LevelData* level = GamePlayData::levelData.Get();
    // Without a level the result is null, and MoveToLevel passes that on as the parent.
    return level ? &level->GetTransform() : nullptr;
}

void MoveToLevel(engine::SceneObject& piece) {
    piece.transform.SetParent(LevelRoot(), true);
}

void Release(engine::SceneObject& piece, engine::Vec3 impulse) {
    // Comes first so that the piece no longer follows its former parent's movement, scaling or
    // deactivation.
    MoveToLevel(piece);
    piece.SetLayer(engine::Layers::NameToLayer("Piece"));
    if (engine::Collider* shape = piece.GetComponent<engine::Collider>()) shape->SetEnabled(true);
    if (engine::RigidBody* body = piece.GetComponent<engine::RigidBody>()) {
        // A kinematic body ignores forces, so this and the constraints are lifted before the
        // impulse.
        body->SetIsKinematic(false);
        body->SetUseGravity(true);
        body->SetInterpolation(engine::RigidBodyInterpolation::Interpolate);
        body->SetConstraints(engine::RigidBodyConstraints::None);
        body->AddForce(impulse, engine::ForceMode::Impulse);
    }
    // Runs without a rigid body too. The piece goes inactive after 3 + 0.25 = 3.25 s.
    ShrinkAway(piece, kShrinkDelay);
}

void ShrinkAway(engine::SceneObject& piece, float delay) {
    engine::Ref<engine::SceneObject> self(&piece);
    engine::TweenSystem::Of(engine::World::Current())
        .Scale(piece.transform, engine::Vec3::Zero(), kShrinkSeconds)
        .SetDelay(delay)
        .SetEase(engine::Ease::InBack)
        .OnComplete([self] {
            if (engine::SceneObject* object = self.Get()) object->SetActive(false);
        });
}

} // namespace EnemyPieces
