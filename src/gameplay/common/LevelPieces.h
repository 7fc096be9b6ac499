#pragma once
// What falls off or is fired into the level (weapon debris, a dropped gun or shield, a bomb, a bullet,
// broken pieces): it goes under the running level's root, so it is destroyed with the level and never
// meets the next level's character, and loose pieces shrink away.

#include "engine/math/Math.h"
#include "engine/tween/Ease.h"

namespace engine {
class Collider;
class RigidBody;
class SceneObject;
class Transform;
} // namespace engine

namespace LevelPieces {

// The running level's root; none outside a level.
engine::Transform* LevelRoot();
// Moves the piece under the level root (the top of the scene outside a level), keeping its pose.
void MoveToLevel(engine::SceneObject& piece);
// Falls off its owner: into the level, on the "Piece" layer, `collider` on, `body` dynamic with
// gravity, interpolation and no constraints, pushed by `impulse`; shrinks away 3 s later.
void Release(engine::SceneObject& piece, engine::Vec3 impulse, engine::Collider* collider,
             engine::RigidBody* body);
// The same with the piece's own collider and body.
void Release(engine::SceneObject& piece, engine::Vec3 impulse);
// After `delay` scaled seconds, scales the piece to zero over `seconds`, then deactivates it.
void ShrinkAndHide(engine::SceneObject& piece, float delay, float seconds = 0.25f,
                   engine::Ease ease = engine::Ease::InBack);

} // namespace LevelPieces
