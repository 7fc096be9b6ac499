#include "gameplay/level/ControllerTimeScale.h"

#include "engine/core/Registry.h"
#include "engine/core/Time.h"
#include "engine/math/Math.h"

namespace {
// Seconds of the ramp back to normal speed after a timed change.
constexpr float RampSeconds = 0.2f;
} // namespace

void ControllerTimeScale::SetTimeScale(float scale) {
    engine::Time::SetTimeScale(scale);
}

void ControllerTimeScale::SetTimeScale(float scale, float duration) {
    StopSequence(_timedChange);
    _timedChange = StartSequence(TimedChange(scale, duration));
}

void ControllerTimeScale::PauseGame() {
    // A second pause (the app's, after the game's) must not record the paused scale as the last.
    if (!isPause) lastTimeScale = engine::Time::TimeScale();
    isPause = true;
    engine::Time::SetTimeScale(0.0f);
}

void ControllerTimeScale::ResumeGame() {
    isPause = false;
    engine::Time::SetTimeScale(lastTimeScale);
}

void ControllerTimeScale::SetLastTimeScale(float timeScale) {
    lastTimeScale = timeScale;
}

void ControllerTimeScale::OnCreate() {
    Instance = this;
}

void ControllerTimeScale::OnAppPause(bool paused) {
    if (paused)
        PauseGame();
    else
        ResumeGame();
}

engine::Sequence ControllerTimeScale::TimedChange(float scale, float duration) {
    engine::Time::SetTimeScale(scale);
    // Both phases count unscaled frame time, and frames while paused do not count at all. Summed
    // in double: sixty float deltas of 1/60 s fall just short of 1 s.
    double waited = 0.0;
    while (waited < duration) {
        co_await engine::Wait::NextFrame();
        if (!isPause) waited += engine::Time::UnscaledDeltaTime();
    }
    const float start = engine::Time::TimeScale();
    double elapsed = 0.0;
    while (elapsed < RampSeconds) {
        co_await engine::Wait::NextFrame();
        if (isPause) continue;
        elapsed += engine::Time::UnscaledDeltaTime();
        engine::Time::SetTimeScale(start +
                                   (defaultTimeScale - start) *
                                       engine::Mathf::Clamp01(static_cast<float>(elapsed / RampSeconds)));
    }
    engine::Time::SetTimeScale(defaultTimeScale);
    _timedChange = {};
}

void ControllerTimeScale::Register(engine::Registry& r) {
    ENGINE_COMPONENT(r, ControllerTimeScale)
        .Field("defaultTimeScale", &ControllerTimeScale::defaultTimeScale)
        .Field("lastTimeScale", &ControllerTimeScale::lastTimeScale)
        .Method("PauseGame", &ControllerTimeScale::PauseGame)
        .Method("ResumeGame", &ControllerTimeScale::ResumeGame)
        .Method("SetLastTimeScale", &ControllerTimeScale::SetLastTimeScale);
}
