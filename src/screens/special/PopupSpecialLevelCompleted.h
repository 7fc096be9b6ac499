#pragma once
// The result of a won special level: its stars, and the count-up of the star total towards the
// tier the level was played for. A tier reached by this win shows its character, which the level
// flow has already granted, for free.

#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "screens/framework/BaseBox.h"
#include "screens/framework/ScreenTemplates.h"

#include <memory>
#include <vector>

namespace engine {
class Button;
class Image;
class Text;
} // namespace engine
struct RewardLevelSpecial;

class PopupSpecialLevelCompleted : public BaseBox {
public:
    static inline engine::Ref<PopupSpecialLevelCompleted> instance;

    engine::Ref<engine::Image> progressStar;
    // The three stars won, lit from the left.
    std::vector<engine::Ref<engine::Image>> stars;
    engine::Ref<engine::Text> textProgressStar;
    engine::Ref<engine::Text> textLevel;
    engine::Ref<engine::Button> btnContinue;
    engine::Ref<engine::SceneObject> groupProgress;
    std::shared_ptr<const RewardLevelSpecial> rewardSpecial;
    int lastTotalStars = 0;
    // Stops at the tier's target.
    int newTotalStars = 0;
    int starsClaimed = 0;

    static PopupSpecialLevelCompleted* GetInstance() {
        return FindOrCreate(instance, ScreenTemplates::PopupSpecialLevelCompleted);
    }

    PopupSpecialLevelCompleted* SetData(std::shared_ptr<const RewardLevelSpecial> reward, int lastTotal,
                                        int newTotal, int claimed);
    void Show() override;
    // Back to the special list.
    void OnClickContinue();

    static void Register(engine::Registry& r);

private:
    engine::Sequence ResultSequence();
    // The bar at value / target, the text at shown / target (target above 0).
    void SetProgress(float value, int shown, int target);
    void SetContinueInteractable(bool value);
    engine::SequenceHandle _resultSequence;
};
