#pragma once
// One button of the win-streak milestone strip: the milestone's level and icon, a reward preview, and
// a pending or reached face that cross-fades (in game time) when it changes.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "liveops/winstreak/WinStreakMilestone.h"

#include <optional>

namespace engine {
class Image;
class SceneObject;
class Text;
} // namespace engine

class WinStreakMilestoneUI : public engine::Component {
public:
    using WinStreakMilestone = RerozEvavLiveOps::WinStreak::Models::WinStreakMilestone;
    using Picture = RerozEvavLiveOps::Models::Picture;

    engine::Ref<engine::Image> milestoneIcon;
    engine::Ref<engine::Text> milestoneText;
    engine::Ref<engine::SceneObject> reachedEffect;
    engine::Ref<engine::SceneObject> rewardPreviewRoot;
    engine::Ref<engine::Text> rewardText;
    engine::Ref<engine::Image> rewardPreviewImage;
    bool enableShowAmount = true;
    engine::Ref<engine::Image> buttonDisplay;
    Picture buttonReachedSprite;
    Picture buttonPendingSprite;
    float spriteFadeDuration = 0.3f;

    // The preview group when it is shown, else the button itself.
    engine::SceneObject& AnimationTarget();
    bool HasRewardPreview() const;
    // 0 without a milestone.
    int MilestoneLevel() const { return milestone ? milestone->levelsRequired : 0; }
    bool IsReached() const { return isReached; }
    const Picture& CurrentSprite() const { return currentSprite; }

    void Setup(const WinStreakMilestone& milestoneData, int index);
    void UpdateDisplay(int currentStreak, bool isSetSpriteImmediately);
    void PlayReachedAnimation();
    void ResetDisplay(bool isSetSpriteImmediately);
    void StartSpriteTransition(Picture newSprite);

    static void Register(engine::Registry& r);

private:
    engine::Sequence SmoothSpriteTransition(Picture newSprite);
    void SetFace(const Picture& sprite, bool immediately);

    std::optional<WinStreakMilestone> milestone;
    int milestoneIndex = 0;
    bool isReached = false;
    Picture currentSprite;
    engine::SequenceHandle fadeTransitionSequence;
};
