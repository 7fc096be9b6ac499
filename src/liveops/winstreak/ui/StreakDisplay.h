#pragma once
// The streak number with its "WIN STREAK" label: while the streak is above 0 its glow is faded in
// and the number pulses slowly; a change of the number bounces it (real time). A change that comes
// during a bounce is shown when the bounce ends.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "engine/math/Math.h"

#include <optional>

namespace engine {
class Registry;
class SceneObject;
class Text;
} // namespace engine

namespace RerozEvavLiveOps::WinStreak::UI {

class StreakDisplay : public engine::Component {
public:
    engine::Ref<engine::Text> streakNumberText;
    engine::Ref<engine::Text> streakLabelText;
    engine::Ref<engine::SceneObject> glowEffect;
    bool showGlowWhenActive = true;
    bool animateOnChange = true;
    float animationDuration = 0.5f;
    float pulseStrength = 0.15f;

    void RefreshDisplay();
    void OnStreakChanged(int newStreak);
    void UpdateStreakDisplay(int streak);
    void UpdateVisualState(bool isActive);
    void StartPulseAnimation();
    void StopPulseAnimation();
    void StopAllAnimations();
    void SetStreak(int streak, bool animate);
    // The colours are not used: the texts stay white.
    void ConfigureAppearance(engine::Color activeColor, engine::Color inactiveColor, bool showGlow);
    void SetAnimationEnabled(bool enabled);
    int GetDisplayedStreak() const { return currentDisplayedStreak; }
    bool IsAnimating() const { return isAnimating; }
    bool IsPulsing() const;

    static void Register(engine::Registry& r);

protected:
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void AnimateStreakChange(int newStreak);
    engine::Sequence StreakChangeSequence(int newStreak);
    engine::Sequence EnhancedPulseSequence();
    engine::Sequence GlowSequence(bool fadeIn, float duration);
    void Stop(engine::SequenceHandle& handle);

    int currentDisplayedStreak = -1;
    bool isAnimating = false;
    // The latest change that came during a bounce.
    std::optional<int> _pendingStreak;
    engine::SequenceHandle pulseSequence;
    engine::SequenceHandle _bounceSequence;
    engine::SequenceHandle _glowSequence;
};

} // namespace RerozEvavLiveOps::WinStreak::UI
