#pragma once
// The milestone strip of the win-streak popups: one button per milestone (at most
// maxVisibleMilestones, lowest first) and the text "streak/top". Building it fills the buttons one
// after another up to the saved streak, 0.1 s apart (real time); a fill for a lost streak fills them
// a frame apart and then empties them from the last to the first.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "engine/core/Template.h"
#include "liveops/winstreak/WinStreakMilestone.h"

#include <memory>
#include <vector>

namespace engine {
class SceneObject;
class Text;
} // namespace engine

class WinStreakMilestoneUI;

namespace RerozEvavLiveOps::WinStreak::Managers {
class WinStreakManager;
}

namespace RerozEvavLiveOps::WinStreak::UI {

class WinStreakDisplayButtons : public engine::Component {
public:
    engine::Ref<engine::Text> progressText;
    engine::Ref<engine::SceneObject> milestoneParent;
    std::shared_ptr<const engine::Template> milestoneTemplate;
    float animationDuration = 0.5f;
    bool autoAnimateChanges = true;
    bool showProgressBar = true;
    bool showGlowEffect = true;
    bool showMilestones = true;
    int maxVisibleMilestones = 5;

    // Takes the published manager, builds the buttons and fills them.
    void Initialize(bool isInitFailed);
    void SetupMilestoneUI();
    void ClearMilestoneUI();
    // Starts the fill over.
    void RefreshDisplay(bool isInitFailed);
    void UpdateStreakDisplay(int streak);
    WinStreakMilestoneUI* GetMilestoneUI(int milestoneLevel) const;
    void Show(bool animate);
    void Hide(bool animate);
    void ConfigureDisplay(bool showProgress, bool showMiles, bool showGlow);
    void ForceRefresh();

    const std::vector<engine::Ref<WinStreakMilestoneUI>>& MilestoneUIElements() const {
        return milestoneUIElements;
    }
    int LastDisplayedStreak() const { return _lastDisplayedStreak; }

    static void Register(engine::Registry& r);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnStreakChanged(int newStreak);
    void OnStreakLost();
    void OnMilestoneReached(int milestoneLevel, const Models::WinStreakMilestone& milestone);
    engine::Sequence UpdateMilestoneDisplay(bool isInitFailed);
    engine::Sequence ShowSequence();
    engine::Sequence HideSequence();
    engine::Sequence SingleMilestoneEntrance(engine::Ref<engine::SceneObject> button, float delay);
    void StopRunning(engine::SequenceHandle& handle);

    std::vector<engine::Ref<WinStreakMilestoneUI>> milestoneUIElements;
    engine::Ref<Managers::WinStreakManager> winStreakManager;
    int _lastDisplayedStreak = -1;
    engine::SequenceHandle _updateStreakSequence;
    engine::SequenceHandle _showHideSequence;
};

} // namespace RerozEvavLiveOps::WinStreak::UI
