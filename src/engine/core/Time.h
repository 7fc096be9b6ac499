#pragma once
// Frame times of the current world. Inside a physics step DeltaTime() is the physics step.

namespace engine {

class Time {
public:
    static float DeltaTime();
    static float UnscaledDeltaTime();
    // Scaled seconds since the world started.
    static double Now();
    static double UnscaledNow();
    // Real seconds since the world started, pauses included.
    static double RealtimeSinceStartup();
    static float TimeScale();
    static void SetTimeScale(float scale);
    static int FrameCount();
    static bool InPhysicsStep();

    // Seconds of one physics step.
    static constexpr float PhysicsStep() { return 0.02f; }
    static constexpr float MaxDelta = 1.0f / 3.0f;
};

// The world's frame-time state; World writes it, Time reads it.
struct TimeState {
    float deltaTime = 0.0f;
    float unscaledDeltaTime = 0.0f;
    double time = 0.0;
    double unscaledTime = 0.0;
    double physicsStepTime = 0.0;
    double startReal = 0.0;
    double lastReal = 0.0;
    double nowReal = 0.0;
    float timeScale = 1.0f;
    int frameCount = 0;
    bool inPhysicsStep = false;
    double physicsAccumulator = 0.0;
};

} // namespace engine
