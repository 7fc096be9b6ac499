#pragma once
// The one place that changes the game's time scale: at once, or as a timed slow motion that
// returns to normal speed. App pause pauses the game.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"

namespace engine {
class Registry;
}

class ControllerTimeScale : public engine::Component {
public:
    float defaultTimeScale = 1.0f;
    // The scale that ResumeGame restores.
    float lastTimeScale = 1.0f;
    bool isPause = false;
    // Set when created; the last one wins.
    static inline engine::Ref<ControllerTimeScale> Instance;

    // At once; a running timed change goes on.
    void SetTimeScale(float scale);
    // Holds `scale` for `duration` unscaled seconds, then ramps back to defaultTimeScale in 0.2 s.
    // Replaces a running timed change.
    void SetTimeScale(float scale, float duration);
    void PauseGame();
    void ResumeGame();
    void SetLastTimeScale(float timeScale);

    static void Register(engine::Registry& r);

protected:
    void OnCreate() override;
    void OnAppPause(bool paused) override;

private:
    engine::Sequence TimedChange(float scale, float duration);

    engine::SequenceHandle _timedChange;
};
