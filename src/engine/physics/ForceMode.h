#pragma once
// How a force passed to RigidBody::AddForce and its relatives is applied.

namespace engine {

enum class ForceMode {
    Force,          // newtons, acting over the next physics step (uses the mass)
    Impulse,        // newton-seconds, changes the velocity at once (uses the mass)
    VelocityChange, // metres per second added to the velocity at once (ignores the mass)
    Acceleration,   // metres per second squared over the next physics step (ignores the mass)
};

} // namespace engine
