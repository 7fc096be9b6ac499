#pragma once
// A slider of the saved streak against the top milestone, a progress text, the next milestone's
// picture and description, and a celebration when a milestone is reached. Changes of the streak are
// animated in phases (a small dip, the main move, an overshoot and a settle), all in real time.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "liveops/winstreak/WinStreakMilestone.h"

#include <optional>
#include <string>

namespace engine {
class Image;
class Registry;
class SceneObject;
class Slider;
class Text;
} // namespace engine

namespace RerozEvavLiveOps::WinStreak::Managers {
class WinStreakManager;
}

namespace RerozEvavLiveOps::WinStreak::UI {

class WinStreakDisplaySlider : public engine::Component {
public:
    engine::Ref<engine::Image> rewardPreviewImage;
    engine::Ref<engine::Slider> progressSlider;
    engine::Ref<engine::Text> progressText;
    engine::Ref<engine::Text> milestoneDescriptionText;
    engine::Ref<engine::SceneObject> glowEffect;
    engine::Ref<engine::SceneObject> completedEffect;
    float animationDuration = 0.5f;
    bool autoAnimateChanges = true;
    bool showGlowWhenComplete = true;
    bool showDescriptionText = true;
    std::string noMilestoneText = "Max streak reached!";
    // "{0}" is the streak, "{1}" the top milestone's level.
    std::string progressFormat = "{0}/{1}";

    void Initialize();
    void SetupUI();
    void RefreshDisplay();
    void UpdateDisplay(int streak);
    void OnStreakChanged(int newStreak);
    void OnStreakLost();
    void OnMilestoneReached(int milestoneLevel, const Models::WinStreakMilestone& milestone);
    void Show(bool animate);
    void Hide(bool animate);
    void ForceRefresh() { RefreshDisplay(); }
    void SetProgressFormat(const std::string& format);
    void ConfigureDisplay(bool showGlow, bool showDescription, bool autoAnimate);
    bool IsAnimating() const { return isAnimating; }
    bool IsInitialized() const { return isInitialized; }
    int LastDisplayedStreak() const { return lastDisplayedStreak; }
    const Models::WinStreakMilestone* CurrentTargetMilestone() const;

    static void Register(engine::Registry& r);

protected:
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Subscribe();
    void Unsubscribe();
    std::string FormatProgress(long long streak, long long top) const;
    engine::Sequence AnimateProgressChange(int newStreak);
    engine::Sequence AnimateSliderValue(float from, float to, float duration, float (*easing)(float));
    engine::Sequence PlayCelebrationAnimation();
    engine::Sequence AnimateGlowPulse(float duration);
    engine::Sequence HideEffectAfterDelay(engine::Ref<engine::SceneObject> effect, float delay);
    engine::Sequence ShowSequence();
    engine::Sequence HideSequence();
    void StopShowHide();

    engine::Ref<Managers::WinStreakManager> winStreakManager;
    std::optional<Models::WinStreakMilestone> currentTargetMilestone;
    int lastDisplayedStreak = -1;
    bool isInitialized = false;
    bool isAnimating = false;
    engine::SequenceHandle _showHideSequence;
    engine::SequenceHandle _hideAfterSequence;
};

} // namespace RerozEvavLiveOps::WinStreak::UI
