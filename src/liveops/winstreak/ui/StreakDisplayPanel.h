#pragma once
// A panel of the streak number, a row of milestone cells around the current streak, a progress bar
// and two texts about the next milestone. The cells are built once when the panel first starts with
// a manager (the window of milestones is chosen then); later changes update them in place.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "engine/core/Template.h"
#include "liveops/winstreak/WinStreakMilestone.h"

#include <memory>
#include <vector>

namespace engine {
class Registry;
class SceneObject;
class Slider;
class Text;
} // namespace engine

namespace RerozEvavLiveOps::WinStreak::Managers {
class WinStreakManager;
}

namespace RerozEvavLiveOps::WinStreak::UI {

class StreakDisplay;
class WinStreakMilestoneItem;

class StreakDisplayPanel : public engine::Component {
public:
    engine::Ref<StreakDisplay> streakDisplay;
    engine::Ref<engine::SceneObject> milestoneContainer;
    std::shared_ptr<const engine::Template> milestoneItemTemplate;
    engine::Ref<engine::Slider> progressBar;
    engine::Ref<engine::Text> progressText;
    engine::Ref<engine::Text> nextMilestoneText;
    int maxVisibleMilestones = 5;
    bool showProgressBar = true;
    bool showNextMilestoneInfo = true;
    bool autoRefresh = true;
    bool useHorizontalLayout = true;
    float itemSpacing = 10.0f;
    bool centerItems = true;
    bool animateMilestoneChanges = true;
    float milestoneAnimationDelay = 0.1f;

    void Initialize();
    void SetupLayoutComponents();
    void SetupStreakDisplay();
    void SetupLayout();
    void CreateMilestoneItems();
    void RecreateItems() { CreateMilestoneItems(); }
    // From the last reached milestone (list order), at most maxVisibleMilestones.
    std::vector<const Models::WinStreakMilestone*>
    GetMilestonesToShow(const std::vector<Models::WinStreakMilestone>& allMilestones,
                        int currentStreak) const;
    void ClearMilestoneItems();
    void RefreshDisplay();
    void RefreshMilestoneDisplay();
    void RefreshProgressDisplay();
    void ConfigureDisplay(bool showProgress, bool showMilestoneInfo, int maxMilestones);
    void SetLayoutHorizontal(bool horizontal);
    void SetAnimationEnabled(bool enabled);
    StreakDisplay* GetStreakDisplay() const { return streakDisplay.Get(); }
    std::vector<WinStreakMilestoneItem*> GetMilestoneItems() const;
    WinStreakMilestoneItem* GetMilestoneItemForLevel(int level) const;
    bool IsInitialized() const { return isInitialized; }

    static void Register(engine::Registry& r);

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Subscribe();
    void Unsubscribe();
    void OnStreakChanged(int newStreak);
    void OnMilestoneReached(int milestoneLevel, const Models::WinStreakMilestone& milestone);
    void CreateMilestoneItem(const Models::WinStreakMilestone& milestone, int currentStreak, int index);
    engine::Sequence AnimateMilestoneAppearance(engine::Ref<engine::SceneObject> cell, int index);
    engine::Sequence CelebrateMilestoneReached(engine::Ref<engine::SceneObject> cell);
    engine::Sequence SubtlePulse(engine::Ref<engine::SceneObject> cell, engine::Vec3 scale);

    std::vector<engine::Ref<WinStreakMilestoneItem>> milestoneItems;
    engine::Ref<Managers::WinStreakManager> winStreakManager;
    int lastDisplayedStreak = -1;
    bool isInitialized = false;
};

} // namespace RerozEvavLiveOps::WinStreak::UI
