#pragma once
// What enemies drop or fire into the level (a gun, a shield, a bomb, a bullet): it goes under the
// running level's root, so it is destroyed with the level and never meets the next level's character.

#include "engine/math/Math.h"

namespace engine {
class SceneObject;
class Transform;
} // namespace engine

namespace EnemyPieces {

// The running level's root; none outside a level.
engine::Transform* LevelRoot();
// Moves the piece under the level root (the top of the scene outside a level), keeping its pose.
void MoveToLevel(engine::SceneObject& piece);
// Falls off the owner: into the level, on the "Piece" layer, its collider on, its body dynamic with
// gravity, interpolation and no constraints, pushed by `impulse`; shrinks away 3 s later.
void Release(engine::SceneObject& piece, engine::Vec3 impulse);
// Scales the piece to 0 in 0.25 s after `delay` seconds (in-back), then deactivates it.
void ShrinkAway(engine::SceneObject& piece, float delay);

} // namespace EnemyPieces
