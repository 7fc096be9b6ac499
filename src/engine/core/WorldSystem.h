#pragma once
// An engine subsystem (physics, animation, tweens, UI, input) that plugs into the frame loop.
// World::Tick calls each hook at its documented place in the frame.

namespace engine {

class World;

class WorldSystem {
public:
    virtual ~WorldSystem() = default;
    // First in the frame: read input. Work it hands to the main-thread queue runs right after.
    virtual void OnInput() {}
    // In each physics step after OnPhysicsStep and the physics-step waits: simulate and report contacts.
    virtual void OnSimulate(float step) { (void)step; }
    virtual void OnAnimate(float deltaTime) { (void)deltaTime; }
    virtual void OnTween() {}
    // After OnLateFrame: layout and any other work on final positions.
    virtual void OnLayout() {}
    virtual void OnDraw() {}
    // Before the deferred destroys of the frame are carried out.
    virtual void OnEndOfFrame() {}
    // The world is being destroyed: its objects go next (their OnDisable and OnDestroy still run),
    // then the systems. What a system keeps only for later frames may go in bulk here.
    virtual void OnWorldEnd() {}
};

} // namespace engine
