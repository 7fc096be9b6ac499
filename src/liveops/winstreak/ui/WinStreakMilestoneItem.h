#pragma once
// One cell of the streak panel's milestone row: "WIN n", the first reward's amount and picture, and a
// completed, current (the very next win reaches it; it pulses in game time) or future face.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "engine/math/Math.h"
#include "liveops/winstreak/WinStreakMilestone.h"

#include <optional>
#include <string>

namespace engine {
class Registry;
class Image;
class SceneObject;
class Text;
} // namespace engine

namespace RerozEvavLiveOps::WinStreak::UI {

class WinStreakMilestoneItem : public engine::Component {
public:
    using Picture = RerozEvavLiveOps::Models::Picture;

    engine::Ref<engine::Text> winNumberText;
    engine::Ref<engine::Text> rewardText;
    engine::Ref<engine::Image> winButtonImage;
    engine::Ref<engine::Image> rewardIcon;
    engine::Ref<engine::SceneObject> completedEffect;
    engine::Ref<engine::SceneObject> glowEffect;
    Picture completedSprite;
    Picture currentSprite;
    Picture futureSprite;
    float pulseSpeed = 2.0f;
    float pulseStrength = 0.1f;

    void Setup(const Models::WinStreakMilestone& milestoneData, int winNum, int streak);
    void UpdateDisplay();
    void UpdateRewardDisplay();
    // The amount below 1000, else the whole thousands and "k".
    static std::string GetFormattedRewardAmount(int amount);
    void UpdateButtonAppearance();
    void UpdateEffects();
    // One pulse per cell: a running pulse goes on, no second one starts.
    void StartPulseAnimation();
    void PlayCompletionAnimation();
    const Models::WinStreakMilestone* GetMilestone() const { return milestone ? &*milestone : nullptr; }
    bool IsCompleted() const { return isCompleted; }
    bool IsCurrent() const { return isCurrent; }
    bool IsPulsing() const;

    static void Register(engine::Registry& r);

private:
    engine::Sequence PulseSequence();
    engine::Sequence CompletionSequence();

    std::optional<Models::WinStreakMilestone> milestone;
    int winNumber = 0;
    int currentStreak = 0;
    bool isCompleted = false;
    bool isCurrent = false;
    engine::SequenceHandle _pulseSequence;
    engine::Vec3 _pulseBaseScale = engine::Vec3::One();
};

} // namespace RerozEvavLiveOps::WinStreak::UI
