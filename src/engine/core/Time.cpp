/*
 * Answers time queries from the TimeState of whichever world is current at the call, with the
 * physics values in place of the frame's while a physics step runs.
 */
#include "engine/core/Time.h"

#include "engine/core/World.h"

namespace engine {

namespace {
const TimeState& T() {
    return World::Current().Times();
}
} // namespace

float Time::DeltaTime() {
    return T().inPhysicsStep ? PhysicsStep() : T().deltaTime;
}
float Time::UnscaledDeltaTime() {
    return T().unscaledDeltaTime;
}
// During catch-up physics steps this moves on by one step each, while the frame's own time stands
// still.
double Time::Now() {
    return T().inPhysicsStep ? T().physicsStepTime : T().time;
}
double Time::UnscaledNow() {
    return T().unscaledTime;
}
double Time::RealtimeSinceStartup() {
    return T().nowReal - T().startReal;
}
float Time::TimeScale() {
    return T().timeScale;
}
void Time::SetTimeScale(float scale) {
    World::Current().SetTimeScale(scale);
}
int Time::FrameCount() {
    return T().frameCount;
}
bool Time::InPhysicsStep() {
    return T().inPhysicsStep;
}

} // namespace engine
