/*
 * Builds the panel's parts and keeps them in step with the win streak held by the
 * WinStreakManager. Initialize fetches the manager, makes sure a streak display and a size fitter
 * exist, builds the milestone cells, then subscribes and refreshes; without a manager it stops
 * early and the panel stays uninitialized. Streak and milestone events lead back to the refresh
 * methods, which read the current streak from the manager. The cell animations are sequences
 * hosted by the cells themselves. A rebuild destroys cells at once, so those sequences hold Refs
 * and test them.
 */
#include "liveops/winstreak/ui/StreakDisplayPanel.h"

#include "engine/core/Registry.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "liveops/winstreak/WinStreakManager.h"
#include "liveops/winstreak/ui/StreakDisplay.h"
#include "liveops/winstreak/ui/WinStreakMilestoneItem.h"
#include "liveops/winstreak/ui/WinStreakTweens.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace RerozEvavLiveOps::WinStreak::UI {

using Managers::WinStreakManager;
using Models::WinStreakMilestone;

void StreakDisplayPanel::OnCreate() {
    SetupLayoutComponents();
}

void StreakDisplayPanel::OnStart() {
    Initialize();
}

// An enable before Initialize has succeeded does nothing, since Initialize subscribes and
// refreshes by itself. Later enables subscribe again and refresh, which catches up on changes
// missed while the panel was off.
void StreakDisplayPanel::OnEnable() {
    if (!isInitialized) return;
    Subscribe();
    RefreshDisplay();
}

void StreakDisplayPanel::OnDisable() {
    if (isInitialized) Unsubscribe();
}

void StreakDisplayPanel::Subscribe() {
    if (!winStreakManager) return;
    WinStreakManager::OnStreakChanged.Add(this, &StreakDisplayPanel::OnStreakChanged);
    WinStreakManager::OnMilestoneReached.Add(this, &StreakDisplayPanel::OnMilestoneReached);
}

void StreakDisplayPanel::Unsubscribe() {
    WinStreakManager::OnStreakChanged.Remove(this, &StreakDisplayPanel::OnStreakChanged);
    WinStreakManager::OnMilestoneReached.Remove(this, &StreakDisplayPanel::OnMilestoneReached);
}

void StreakDisplayPanel::Initialize() {
    winStreakManager = WinStreakManager::Instance();
    if (!winStreakManager) return;
    SetupStreakDisplay();
    SetupLayout();
    CreateMilestoneItems();
    // Set before RefreshDisplay, which returns at once while the flag is false.
    isInitialized = true;
    Subscribe();
    RefreshDisplay();
}

// A layout group already on the container, of whatever kind, is kept with its own spacing and
// alignment; the settings here go only to a group that this method adds.
void StreakDisplayPanel::SetupLayoutComponents() {
    if (!milestoneContainer || milestoneContainer->GetComponent<engine::LayoutGroup>()) return;
    // The two branches give different pointer types, so one is cast to the shared base and the
    // other converts to it implicitly.
    engine::LinearLayoutGroup* group =
        useHorizontalLayout ? static_cast<engine::LinearLayoutGroup*>(
                                  milestoneContainer->AddComponent<engine::HorizontalLayoutGroup>())
                            : milestoneContainer->AddComponent<engine::VerticalLayoutGroup>();
    group->spacing = itemSpacing;
    group->childControlWidth = group->childControlHeight = false;
    group->childForceExpandWidth = group->childForceExpandHeight = false;
    if (centerItems) group->childAlignment = engine::TextAnchor::MiddleCenter;
}

// An assigned display is used first, then one found among the children; a new child object is made
// only when both are absent.
void StreakDisplayPanel::SetupStreakDisplay() {
    if (!streakDisplay) streakDisplay = GetComponentInChildren<StreakDisplay>(true);
    if (streakDisplay) return;
    engine::SceneObject* child = GetWorld().CreateObject("StreakDisplay", &Owner().transform);
    streakDisplay = child->AddComponent<StreakDisplay>();
}

void StreakDisplayPanel::SetupLayout() {
    if (GetComponent<engine::ContentSizeFitter>()) return;
    Owner().AddComponent<engine::ContentSizeFitter>()->verticalFit = engine::FitMode::PreferredSize;
}

// The old cells go before the checks, so a missing container, template or config leaves the panel
// with no cells rather than stale ones. The index counts the shown cells, not their place in the
// config, and sets how late each one appears.
void StreakDisplayPanel::CreateMilestoneItems() {
    ClearMilestoneItems();
    const Configs::WinStreakConfig* config = winStreakManager ? winStreakManager->Config() : nullptr;
    if (!milestoneContainer || !milestoneItemTemplate || !config || config->milestones.empty()) return;
    const int streak = winStreakManager->CurrentStreak();
    int index = 0;
    for (const WinStreakMilestone* milestone : GetMilestonesToShow(config->milestones, streak))
        CreateMilestoneItem(*milestone, streak, index++);
}

// Counts milestones from the front until the first one not reached, so the list must be in
// ascending order of levelsRequired. With levels 3, 5, 10, 15, 20, a streak of 6 and a maximum of
// 3, reached is 2, the window starts at index 1 and holds 5, 10, 15. With nothing reached it
// starts at index 0. The returned pointers point into allMilestones and are valid only while that
// list is unchanged.
std::vector<const WinStreakMilestone*>
StreakDisplayPanel::GetMilestonesToShow(const std::vector<WinStreakMilestone>& allMilestones,
                                        int currentStreak) const {
    size_t reached = 0;
    while (reached < allMilestones.size() && currentStreak >= allMilestones[reached].levelsRequired)
        ++reached;
    std::vector<const WinStreakMilestone*> shown;
    // The size is cast to int so that a zero or negative maximum gives an empty window; an
    // unsigned comparison would turn a negative one into a huge limit.
    for (size_t i = reached > 0 ? reached - 1 : 0;
         i < allMilestones.size() && static_cast<int>(shown.size()) < maxVisibleMilestones; ++i)
        shown.push_back(&allMilestones[i]);
    return shown;
}

// A template without a WinStreakMilestoneItem gets one added, so each cell in the list can be set
// up and can host sequences. A cell that is not active in the hierarchy is set up and listed but
// gets no entrance.
void StreakDisplayPanel::CreateMilestoneItem(const WinStreakMilestone& milestone, int currentStreak,
                                             int index) {
    engine::SceneObject* object =
        GetWorld().Instantiate(*milestoneItemTemplate, &milestoneContainer->transform);
    if (!object) return;
    auto* cell = object->GetComponent<WinStreakMilestoneItem>();
    if (!cell) cell = object->AddComponent<WinStreakMilestoneItem>();
    cell->Setup(milestone, milestone.levelsRequired, currentStreak);
    milestoneItems.emplace_back(cell);
    if (animateMilestoneChanges && object->ActiveInHierarchy())
        cell->StartSequence(AnimateMilestoneAppearance(engine::Ref<engine::SceneObject>(object), index));
}

// Drops the cell in from 30 units above while it grows and fades in. The index staggers the start:
// with a delay of 0.1 s, index 3 waits 0.3 s.
engine::Sequence StreakDisplayPanel::AnimateMilestoneAppearance(engine::Ref<engine::SceneObject> cell,
                                                                int index) {
    if (index > 0) co_await engine::Wait::RealSeconds(milestoneAnimationDelay * static_cast<float>(index));
    if (!cell) co_return;
    // The pose is read after the wait and before the cell is shrunk and moved, because it is the
    // pose the animation has to end on.
    const engine::Vec3 s = cell->transform.LocalScale();
    const engine::Vec3 p = cell->transform.LocalPosition();
    engine::Ref<engine::CanvasGroup> group(CanvasGroupOf(*cell));
    cell->transform.SetLocalScale(engine::Vec3::Zero());
    cell->transform.SetLocalPosition(p + engine::Vec3(0.0f, 30.0f, 0.0f));
    group->alpha = 0.0f;
    const engine::Vec3 startScale = engine::Vec3::Zero();
    const engine::Vec3 startPosition = p + engine::Vec3(0.0f, 30.0f, 0.0f);
    // Halfway, at 0.2 s, t is 0.5: OutCubic gives 0.875, so the cell is still 3.75 units too high,
    // and OutQuad gives an alpha of 0.75. The cell is tested again after each frame because it can
    // be destroyed in between.
    for (float elapsed = 0.0f; elapsed < 0.4f; elapsed += FrameDelta(true)) {
        const float t = std::clamp(elapsed / 0.4f, 0.0f, 1.0f);
        cell->transform.SetLocalScale(startScale +
                                      (s - startScale) * engine::Evaluate(engine::Ease::OutElastic, t));
        cell->transform.SetLocalPosition(startPosition +
                                         (p - startPosition) * engine::Evaluate(engine::Ease::OutCubic, t));
        if (group) group->alpha = engine::Evaluate(engine::Ease::OutQuad, t);
        co_await engine::Wait::NextFrame();
        if (!cell) co_return;
    }
    // The loop ends without a step at t = 1, so the exact end values are set here before the small
    // bump to 105% and back.
    cell->transform.SetLocalScale(s);
    cell->transform.SetLocalPosition(p);
    if (group) group->alpha = 1.0f;
    co_await ScaleTo(cell, s * 1.05f, 0.12f, EaseOf(engine::Ease::OutQuad));
    co_await ScaleTo(cell, s, 0.18f, EaseOf(engine::Ease::InOutQuad));
}

// Squeezes to 90%, springs to 130%, dips to 95% and settles, 0.7 s in all. Each step is a multiple
// of the scale read at the start, so the factors do not build on one another.
engine::Sequence StreakDisplayPanel::CelebrateMilestoneReached(engine::Ref<engine::SceneObject> cell) {
    if (!cell) co_return;
    const engine::Vec3 s = cell->transform.LocalScale();
    co_await ScaleTo(cell, s * 0.9f, 0.1f, EaseOf(engine::Ease::InQuad));
    co_await ScaleTo(cell, s * 1.3f, 0.25f, EaseOf(engine::Ease::OutElastic));
    co_await ScaleTo(cell, s * 0.95f, 0.15f, EaseOf(engine::Ease::OutQuad));
    co_await ScaleTo(cell, s, 0.2f, EaseOf(engine::Ease::OutQuad));
    if (cell && cell->ActiveInHierarchy())
        if (auto* host = cell->GetComponent<WinStreakMilestoneItem>())
            host->StartSequence(SubtlePulse(cell, s));
}

// Two sine waves within one second, with a 2% swing that fades to nothing. At p = 0.125 the sine
// is 1 and f is 1 + 0.02 * 0.875 = 1.0175. The duration is 1 s, so elapsed serves directly as
// progress.
engine::Sequence StreakDisplayPanel::SubtlePulse(engine::Ref<engine::SceneObject> cell, engine::Vec3 scale) {
    for (float elapsed = 0.0f; elapsed < 1.0f; elapsed += FrameDelta(true)) {
        if (!cell) co_return;
        const float p = elapsed;
        const float f = 1.0f + 0.02f * std::sin(4.0f * std::numbers::pi_v<float> * p) * (1.0f - p);
        const engine::Vec3 current = cell->transform.LocalScale();
        // Moves only half of the remaining gap each frame, which smooths the motion but lags
        // behind the target; the exact scale is therefore set after the loop.
        cell->transform.SetLocalScale(current + (scale * f - current) * 0.5f);
        co_await engine::Wait::NextFrame();
    }
    if (cell) cell->transform.SetLocalScale(scale);
}

void StreakDisplayPanel::ClearMilestoneItems() {
    for (auto& cell : milestoneItems)
        if (cell) GetWorld().DestroyNow(&cell->Owner());
    milestoneItems.clear();
}

void StreakDisplayPanel::RefreshDisplay() {
    if (!isInitialized || !winStreakManager) return;
    if (streakDisplay) streakDisplay->RefreshDisplay();
    RefreshMilestoneDisplay();
    RefreshProgressDisplay();
}

// Sets each cell up again with the milestone it already has, so only the streak differs and the
// window does not move.
void StreakDisplayPanel::RefreshMilestoneDisplay() {
    if (!winStreakManager) return;
    const int streak = winStreakManager->CurrentStreak();
    for (auto& cell : milestoneItems)
        if (cell && cell->GetMilestone())
            cell->Setup(*cell->GetMilestone(), cell->GetMilestone()->levelsRequired, streak);
    lastDisplayedStreak = streak;
}

// With a streak of 3 and the next milestone at 5, the texts read "3/5" and "2 more wins to unlock"
// with the milestone's name. A null next milestone means that none is left.
void StreakDisplayPanel::RefreshProgressDisplay() {
    if (!showProgressBar || !winStreakManager) return;
    const int streak = winStreakManager->CurrentStreak();
    if (progressBar) progressBar->SetValue(winStreakManager->GetCurrentProgress());
    const WinStreakMilestone* next = winStreakManager->GetNextMilestone();
    if (progressText)
        progressText->SetText(next ? std::to_string(streak) + "/" + std::to_string(next->levelsRequired)
                                   : "MAX");
    if (nextMilestoneText && showNextMilestoneInfo)
        nextMilestoneText->SetText(next ? std::to_string(next->levelsRequired - streak) +
                                              " more wins to unlock " + next->milestoneName
                                        : "All milestones unlocked!");
}

// The new value is ignored because the refresh reads the streak from the manager.
void StreakDisplayPanel::OnStreakChanged(int) {
    if (autoRefresh) RefreshDisplay();
}

// Returns null for a level outside the window of built cells; with duplicate levels the first cell
// wins.
WinStreakMilestoneItem* StreakDisplayPanel::GetMilestoneItemForLevel(int level) const {
    for (const auto& cell : milestoneItems)
        if (cell && cell->GetMilestone() && cell->GetMilestone()->levelsRequired == level) return cell.Get();
    return nullptr;
}

// The cells are refreshed first, so the celebration plays on a cell that already has the current
// streak. With autoRefresh off the celebration still plays.
void StreakDisplayPanel::OnMilestoneReached(int milestoneLevel, const WinStreakMilestone&) {
    if (autoRefresh) RefreshMilestoneDisplay();
    WinStreakMilestoneItem* cell = GetMilestoneItemForLevel(milestoneLevel);
    if (!cell || !cell->Owner().ActiveInHierarchy()) return;
    cell->PlayCompletionAnimation();
    cell->StartSequence(CelebrateMilestoneReached(engine::Ref<engine::SceneObject>(&cell->Owner())));
}

// The new maximum is used the next time CreateMilestoneItems runs; the refresh here keeps the
// present cells.
void StreakDisplayPanel::ConfigureDisplay(bool showProgress, bool showMilestoneInfo, int maxMilestones) {
    showProgressBar = showProgress;
    showNextMilestoneInfo = showMilestoneInfo;
    maxVisibleMilestones = maxMilestones;
    if (progressBar) progressBar->Owner().SetActive(showProgress);
    if (progressText) progressText->Owner().SetActive(showProgress);
    if (nextMilestoneText) nextMilestoneText->Owner().SetActive(showMilestoneInfo);
    RefreshDisplay();
}

void StreakDisplayPanel::SetLayoutHorizontal(bool horizontal) {
    useHorizontalLayout = horizontal;
    SetupLayoutComponents();
    RefreshDisplay();
}

// For the cells this governs only the entrance of those created later; the celebration of a
// reached milestone does not depend on it.
void StreakDisplayPanel::SetAnimationEnabled(bool enabled) {
    animateMilestoneChanges = enabled;
    if (streakDisplay) streakDisplay->SetAnimationEnabled(enabled);
}

// The pointers are valid only until the cells are next cleared or rebuilt.
std::vector<WinStreakMilestoneItem*> StreakDisplayPanel::GetMilestoneItems() const {
    std::vector<WinStreakMilestoneItem*> cells;
    for (const auto& cell : milestoneItems)
        if (cell) cells.push_back(cell.Get());
    return cells;
}

void StreakDisplayPanel::Register(engine::Registry& r) {
    ENGINE_COMPONENT(r, StreakDisplayPanel)
        .Field("streakDisplay", &StreakDisplayPanel::streakDisplay)
        .Field("milestoneContainer", &StreakDisplayPanel::milestoneContainer)
        .Field("milestoneItemTemplate", &StreakDisplayPanel::milestoneItemTemplate)
        .Field("progressBar", &StreakDisplayPanel::progressBar)
        .Field("progressText", &StreakDisplayPanel::progressText)
        .Field("nextMilestoneText", &StreakDisplayPanel::nextMilestoneText)
        .Field("maxVisibleMilestones", &StreakDisplayPanel::maxVisibleMilestones)
        .Field("showProgressBar", &StreakDisplayPanel::showProgressBar)
        .Field("showNextMilestoneInfo", &StreakDisplayPanel::showNextMilestoneInfo)
        .Field("autoRefresh", &StreakDisplayPanel::autoRefresh)
        .Field("useHorizontalLayout", &StreakDisplayPanel::useHorizontalLayout)
        .Field("itemSpacing", &StreakDisplayPanel::itemSpacing)
        .Field("centerItems", &StreakDisplayPanel::centerItems)
        .Field("animateMilestoneChanges", &StreakDisplayPanel::animateMilestoneChanges)
        .Field("milestoneAnimationDelay", &StreakDisplayPanel::milestoneAnimationDelay);
}

} // namespace RerozEvavLiveOps::WinStreak::UI
