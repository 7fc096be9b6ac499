/*
 * Runs the reward calendar popup: it builds one model per day from the settings and the saved
 * streak, hands the models to the day cards and sends claims to DailyRewardManager. The models
 * live in currentRewardData and dayDataLookup points into that vector, so the lookup has to be
 * rebuilt after the models are. A granted claim raises the manager's event, which replaces the
 * models before ClaimSpecificDay goes on to save and show the result. Milestones take their own
 * path from a marker's trigger to a grant, and short delayed sequences refresh the display
 * afterwards.
 */
#include "liveops/dailyreward/PopupDailyReward.h"

#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/SceneObject.h"
#include "engine/core/StaticState.h"
#include "engine/core/Time.h"
#include "engine/system/DateTime.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "liveops/dailyreward/DailyRewardData.h"
#include "liveops/dailyreward/managers/DailyRewardManager.h"
#include "liveops/dailyreward/ui/DailyRewardItemUI.h"
#include "liveops/dailyreward/ui/MilestoneRewardUI.h"
#include "liveops/panels/PopupClaimItem.h"
#include "liveops/panels/TarvoGuiManager.h"

#include <algorithm>
#include <cstdio>

namespace RerozEvavLiveOps::UI {

using DailyReward::Configs::DailyRewardDisplayMode;
using DailyReward::Managers::DailyRewardManager;
using engine::DateTime;
using Models::DailyRewardData;

// Set by Show and emptied in OnDisappear, or by the static reset added in Register.
engine::Ref<PopupDailyReward> PopupDailyReward::s_instance;

void PreviewItem::SetupPreview(const TRXItemConfig& itemConfig) {
    if (engine::Image* image = avatar.Get()) {
        Models::Picture picture = itemConfig.Avatar();
        if (picture) image->sprite = picture;
        // Without a picture the image's whole object is hidden, so a sprite left from an earlier
        // item does not show.
        image->Owner().SetActive(static_cast<bool>(picture));
    }
    if (amountText) amountText->SetText(DailyReward::UI::RewardAmountText(itemConfig));
}

void PreviewItem::Register(engine::Registry& r) {
    ENGINE_COMPONENT(r, PreviewItem)
        .Field("avatar", &PreviewItem::avatar)
        .Field("amountText", &PreviewItem::amountText);
}

// Opens the panel through the GUI manager and records it as the current instance. When no panel
// can be opened the result is null and the recorded instance stays as it was.
PopupDailyReward* PopupDailyReward::Show() {
    auto* popup =
        TarvoGuiManager::OpenPanelOf<PopupDailyReward>(UiPanelType::PopupDailyReward, "PopupDailyReward");
    if (!popup) return nullptr;
    s_instance = popup;
    popup->OnAppear();
    return popup;
}

void PopupDailyReward::OnAppear() {
    // Show calls this explicitly after opening the panel, so the flag keeps the setup from running
    // again on a panel that is already initialised.
    if (isInited) return;
    UIPanel::OnAppear();
    Init();
}

void PopupDailyReward::RegisterEvent() {
    UIPanel::RegisterEvent();
    // The Contains test keeps a repeated registration from adding the handler twice, which would
    // rebuild the calendar twice for each claim.
    if (!DailyRewardManager::OnDailyRewardClaimed.Contains(this, &PopupDailyReward::OnDailyRewardClaimed))
        DailyRewardManager::OnDailyRewardClaimed.Add(this, &PopupDailyReward::OnDailyRewardClaimed);
}

void PopupDailyReward::UnregisterEvent() {
    UIPanel::UnregisterEvent();
    DailyRewardManager::OnDailyRewardClaimed.Remove(this, &PopupDailyReward::OnDailyRewardClaimed);
}

// The order matters: the settings feed the models, and both the models and the cards must exist
// before LoadDataToUIItems joins them. It may run again on an open popup, as CheatNextDayRuntime
// does, because the button and card steps drop their earlier listeners first.
void PopupDailyReward::Init() {
    LoadConfigurationData();
    SetupUI();
    SetupButtons();
    LoadRewardData();
    FindExistingDailyRewardUiItems();
    FindExistingMileStonedUiItems();
    LoadDataToUIItems();
    UpdateDisplay();
    LoadStreakProgress(true);
}

void PopupDailyReward::LoadConfigurationData() {
    // Without a manager the two settings keep what they held before, so LoadRewardData still has
    // to test for null.
    if (DailyRewardManager* manager = DailyRewardManager::Instance()) {
        dailyRewardConfig = manager->Config();
        milestoneRewardConfig = manager->MilestoneConfig();
    }
    engine::Log::Info("[PopupDailyReward] Configuration data loaded");
}

void PopupDailyReward::SetupUI() {
    if (titleText) titleText->SetText("REWARD CALENDAR");
}

void PopupDailyReward::SetupButtons() {
    const auto bind = [this](const engine::Ref<engine::Button>& button, void (PopupDailyReward::*method)()) {
        if (!button) return;
        // Clearing first makes a second Init harmless for the count of listeners: otherwise one
        // press would call the method twice. Listeners added elsewhere are dropped as well.
        button->onClick.RemoveAllListeners();
        button->onClick.AddListener(this, method);
    };
    bind(claimNormalBtn, &PopupDailyReward::ClaimNormal);
    bind(claimExtraBtn, &PopupDailyReward::ClaimNormal);
    bind(closeButton, &PopupDailyReward::ClosePopup);
    EnhanceButtonSizes();
}

void PopupDailyReward::EnhanceButtonSizes() {
    // Sets a fixed size and raises the label's font to at least minFont: with 18, a label of 14
    // becomes 18 and one of 24 stays. A minFont of 0 leaves the label untouched, as for the close
    // button.
    const auto enhance = [](const engine::Ref<engine::Button>& button, engine::Vec2 size, int minFont) {
        if (!button) return;
        if (auto* rect = button->GetComponent<engine::RectTransform>()) rect->SetSizeDelta(size);
        if (minFont <= 0) return;
        if (auto* label = button->Owner().GetComponentInChildren<engine::Text>(true)) {
            label->fontSize = std::max(label->fontSize, minFont);
            label->fontStyle = engine::FontStyle::Bold;
        }
    };
    enhance(claimNormalBtn, {200.0f, 60.0f}, 18);
    enhance(claimExtraBtn, {180.0f, 55.0f}, 16);
    enhance(closeButton, {50.0f, 50.0f}, 0);
    engine::Log::Info("[PopupDailyReward] Button sizes enhanced for improved user experience");
}

void PopupDailyReward::LoadRewardData() {
    // On this early return the models of an earlier load stay in place.
    if (!dailyRewardConfig) {
        engine::Log::Error("[PopupDailyReward] DailyRewardConfig is null. Cannot load reward data.");
        return;
    }
    // The assignment replaces the vector that dayDataLookup points into, so callers have to run
    // LoadDataToUIItems before the lookup is used again.
    currentRewardData = CreateRewardDataFromConfig();
}

// Needs a non-null dailyRewardConfig, which LoadRewardData checks. Positions count from 0 and days
// from 1, so position 2 is day 3.
std::vector<DailyRewardDayData> PopupDailyReward::CreateRewardDataFromConfig() const {
    const DailyRewardConfig& config = *dailyRewardConfig;
    const int count = config.enableWeeklyCycle ? config.cycleDayCount : config.GetTotalDays();
    const int current = GetCurrentDayInCycle();
    std::vector<DailyRewardDayData> models;
    for (int i = 0; i < count; ++i) {
        const int day = i + 1;
        const Models::DailyRewardDay* configured = config.GetDailyReward(day);
        // A day that is not configured or has no rewards still gets a card, with a placeholder
        // item: day 3 is built from "day_3" and 300.
        DailyRewardDayData model =
            configured && configured->HasRewards()
                ? configured->ToRuntimeData()
                : DailyRewardDayData(day, TRXItemConfig("day_" + std::to_string(day), day * 100, ""));
        // Outside ShowAllDays a day is available up to and including the current position: with
        // position 2, days 1 to 3 are.
        model.isAvailable = config.displayMode == DailyRewardDisplayMode::ShowAllDays || current >= i;
        // A current position of -1 matches no day, which leaves the calendar without a day to
        // claim.
        model.isCurrentDay = i == current;
        model.isClaimed = IsRewardClaimedForDay(day);
        models.push_back(std::move(model));
    }
    return models;
}

// Gives the zero-based position of today's card, or -1 when there is none.
int PopupDailyReward::GetCurrentDayInCycle() const {
    if (!dailyRewardConfig) return -1;
    const DailyRewardConfig& config = *dailyRewardConfig;
    const int days = config.GetTotalDays();
    if (DailyRewardManager::Instance()) {
        const int streak = DailyRewardData::CurrentStreak();
        if (config.enableWeeklyCycle) return config.GetCycleDayIndex(streak);
        // Past the last day the position stays on the last card: with 7 days, streak 3 gives 2 and
        // streak 9 gives 6. A streak of 0 gives -1.
        return std::min(streak - 1, days - 1);
    }
    // Without the rules the day of the month stands in for the streak.
    const DateTime now = DateTime::Now();
    const int sinceFirst = now.Day() - 1;
    const int length = config.enableWeeklyCycle ? config.cycleDayCount : days;
    // On the 15th with a length of 7, 14 % 7 gives position 0. The length test also avoids a
    // division by zero.
    return length > 0 ? sinceFirst % length : -1;
}

// Rules out days beyond the streak, counted within the cycle when the weekly cycle is on, and
// leaves the rest to the saved claim state.
bool PopupDailyReward::IsRewardClaimedForDay(int day) const {
    const int streak = DailyRewardData::CurrentStreak();
    if (dailyRewardConfig && dailyRewardConfig->enableWeeklyCycle) {
        if (day > dailyRewardConfig->GetDayInCycle(streak)) return false;
    } else if (day > streak) {
        return false;
    }
    return CheckDailyRewardClaimedInSaveData(day);
}

bool PopupDailyReward::CheckDailyRewardClaimedInSaveData(int day) const {
    const int streak = DailyRewardData::CurrentStreak();
    const int today = dailyRewardConfig && dailyRewardConfig->enableWeeklyCycle
                          ? dailyRewardConfig->GetDayInCycle(streak)
                          : streak;
    // Days before the current one count as claimed from the streak alone; no claim is stored per
    // day.
    if (day < today) return true;
    if (day != today) return false;
    // Both the flag and the date must agree, so a flag left set on an earlier day does not mark
    // today as claimed.
    return DailyRewardData::ClaimedToday() &&
           DailyRewardData::LastClaimDate().Date() == DateTime::Now().Date();
}

void PopupDailyReward::FindExistingDailyRewardUiItems() {
    // Unsubscribes from the cards of the previous search before they are forgotten; a card found
    // again would otherwise call the click handler twice.
    for (auto& card : dailyRewardItems)
        if (card) card->OnItemClicked.Remove(this, &PopupDailyReward::OnDailyItemClicked);
    dailyRewardItems.clear();
    if (!dailyRewardContainer) return;
    for (DailyRewardItemUI* card : dailyRewardContainer->GetComponentsInChildren<DailyRewardItemUI>(false)) {
        dailyRewardItems.emplace_back(card);
        card->OnItemClicked.Add(this, &PopupDailyReward::OnDailyItemClicked);
    }
}

void PopupDailyReward::FindExistingMileStonedUiItems() {
    // This search is also repeated each time a claim popup closes, so the old subscriptions have
    // to go first here too.
    for (auto& marker : milestoneItems)
        if (marker)
            marker->OnAutoClaimTriggered.Remove(this, &PopupDailyReward::OnMilestoneAutoClaimTriggered);
    milestoneItems.clear();
    if (!milestoneContainer) return;
    for (MilestoneRewardUI* marker : milestoneContainer->GetComponentsInChildren<MilestoneRewardUI>(false)) {
        milestoneItems.emplace_back(marker);
        marker->OnAutoClaimTriggered.Add(this, &PopupDailyReward::OnMilestoneAutoClaimTriggered);
    }
}

void PopupDailyReward::LoadDataToUIItems() {
    BuildDayDataLookup();
    LoadDataToDailyRewardItems();
    LoadDataToMilestoneItems();
}

// Maps day numbers to the models inside currentRewardData. The map stores addresses, so replacing
// or resizing that vector makes them invalid until this runs again.
void PopupDailyReward::BuildDayDataLookup() {
    dayDataLookup.clear();
    for (auto& model : currentRewardData)
        dayDataLookup[model.dayNumber] = &model;
}

void PopupDailyReward::LoadDataToDailyRewardItems() {
    if (currentRewardData.empty() || dailyRewardItems.empty()) return;
    // Cards and models are paired by position, and the shorter list sets the limit: 30 models with
    // 28 cards fill 28 cards.
    const size_t n = std::min(currentRewardData.size(), dailyRewardItems.size());
    for (size_t i = 0; i < n; ++i)
        if (dailyRewardItems[i]) dailyRewardItems[i]->SetupItem(currentRewardData[i]);
    engine::Log::Info("Loaded data to ", n, " daily reward items");
}

void PopupDailyReward::LoadDataToMilestoneItems() {
    if (!milestoneRewardConfig || milestoneItems.empty() || milestoneRewardConfig->milestoneRewards.empty())
        return;
    const auto& milestones = milestoneRewardConfig->milestoneRewards;
    const size_t n = std::min(milestones.size(), milestoneItems.size());
    for (size_t i = 0; i < n; ++i) {
        // Reached and claimed are separate states: with progress 8, a threshold of 7 is reached,
        // yet it stays unclaimed until it is in the saved list.
        const int threshold = milestones[i].dayThreshold;
        if (MilestoneRewardUI* marker = milestoneItems[i].Get())
            marker->SetupMilestone(milestones[i], DailyRewardData::MilestoneProgress() >= threshold,
                                   DailyRewardData::IsMilestoneClaimed(threshold));
    }
}

void PopupDailyReward::UpdateDisplay() {
    UpdateTimer();
    UpdateClaimButtons();
    UpdateDailyRewardItems();
    UpdateMilestoneItems();
}

void PopupDailyReward::UpdateTimer() {
    if (!nextRewardTimerText) return;
    const int64_t r = GetRemainTime();
    char text[64];
    // Splits the seconds into hours, minutes and seconds, each padded to two digits: 3725 shows as
    // 01:02:05.
    std::snprintf(text, sizeof text, "Next reward in %02lld:%02lld:%02lld", static_cast<long long>(r / 3600),
                  static_cast<long long>(r / 60 % 60), static_cast<long long>(r % 60));
    nextRewardTimerText->SetText(text);
}

int64_t PopupDailyReward::GetRemainTime() {
    const DateTime now = DateTime::Now();
    // The countdown runs to the next local midnight, and the division drops the fraction: 1.5
    // seconds left gives 1.
    const DateTime midnight = now.Date().AddDays(1);
    return (midnight - now).Ticks() / engine::TimeSpan::TicksPerSecond;
}

void PopupDailyReward::UpdateClaimButtons() {
    const DailyRewardDayData* current = nullptr;
    for (const auto& model : currentRewardData)
        if (model.isCurrentDay) {
            current = &model;
            break;
        }
    // Without a current day the state is the same as after a claim: the normal button is disabled
    // and both groups fade to half.
    const bool enabled = current && !current->isClaimed;
    if (claimNormalBtn) claimNormalBtn->SetInteractable(enabled);
    const float alpha = enabled ? 1.0f : 0.5f;
    if (claimNormalCG) claimNormalCG->alpha = alpha;
    if (claimExtraCG) claimExtraCG->alpha = alpha;
}

void PopupDailyReward::UpdateDailyRewardItems() {
    const size_t n = std::min(currentRewardData.size(), dailyRewardItems.size());
    for (size_t i = 0; i < n; ++i)
        if (DailyRewardItemUI* card = dailyRewardItems[i].Get()) {
            card->SetupItem(currentRewardData[i]);
            card->RefreshDisplay();
            card->ForceUpdateStatusIndicators();
        }
}

void PopupDailyReward::UpdateMilestoneItems() {
    for (auto& ref : milestoneItems) {
        MilestoneRewardUI* marker = ref.Get();
        // A marker that was never given a milestone has no threshold to compare and is skipped.
        if (!marker || !marker->GetMilestoneReward()) continue;
        const int threshold = marker->GetDayThreshold();
        marker->UpdateState(DailyRewardData::MilestoneProgress() >= threshold,
                            DailyRewardData::IsMilestoneClaimed(threshold));
    }
}

void PopupDailyReward::OnFrame() {
    const double now = engine::Time::Now();
    // A negative lastTimerUpdate skips the interval test, so the first frame updates the text at
    // once.
    if (lastTimerUpdate >= 0.0 && now - lastTimerUpdate < TIMER_UPDATE_INTERVAL) return;
    UpdateTimer();
    lastTimerUpdate = now;
}

// The pointer is valid only until the models are rebuilt, so look it up again after anything that
// can reload them.
DailyRewardDayData* PopupDailyReward::FindModel(int dayNumber) {
    for (auto& model : currentRewardData)
        if (model.dayNumber == dayNumber) return &model;
    return nullptr;
}

void PopupDailyReward::ClaimNormal() {
    for (const auto& model : currentRewardData)
        if (model.isCurrentDay) {
            ClaimSpecificDay(model.dayNumber);
            // The loop must end right after the claim, because the claim can replace
            // currentRewardData and leave the iteration on freed memory.
            break;
        }
    for (auto& card : dailyRewardItems)
        if (card) card->DisableVfx();
}

void PopupDailyReward::ClaimExtra(bool success) {
    if (success) ClaimNormal();
}

void PopupDailyReward::SkipDay(bool success) {
    // Reloads the calendar from the saved data and does not advance the streak itself.
    if (success) RefreshRewardData();
}

void PopupDailyReward::OnDailyItemClicked(const DailyRewardDayData& dayData) {
    // Hands on the number, not the model, as the claim may replace the models. An available day
    // that is not the current one is refused further on.
    if (!dayData.isClaimed && dayData.isAvailable) ClaimSpecificDay(dayData.dayNumber);
}

// Only the manager's current day can be claimed, and only what it actually granted counts: a claim
// that grants nothing is refused and nothing is saved or shown.
void PopupDailyReward::ClaimSpecificDay(int dayNumber) {
    // Used only before the manager is called; the claim event makes this pointer stale.
    const DailyRewardDayData* dayData = FindModel(dayNumber);
    if (!dayData || dayData->isClaimed) return;
    if (!dayData->isCurrentDay) {
        engine::Log::Warning("[PopupDailyReward] Day ", dayNumber, " is not today's reward; not claimed");
        return;
    }
    DailyRewardItemUI* card = nullptr;
    for (auto& ref : dailyRewardItems)
        if (ref && ref->GetDayNumber() == dayNumber) {
            card = ref.Get();
            break;
        }
    // The claim stops before the manager grants anything when no card shows the day.
    if (!card) return;
    DailyRewardManager* manager = DailyRewardManager::Instance();
    if (!manager) {
        engine::Log::Warning("[PopupDailyReward] No DailyRewardManager: nothing can be claimed");
        return;
    }
    std::vector<TRXItemConfig> granted;
    // The manager's claim event rebuilds the models, so they are looked up again after it.
    if (!manager->TryClaimAllDailyRewards(granted)) {
        engine::Log::Warning("[PopupDailyReward] The claim of day ", dayNumber, " granted nothing");
        return;
    }
    SaveDailyRewardClaimedStatus(dayNumber);
    DailyRewardDayData* model = FindModel(dayNumber);
    // The refreshed model is marked through the same storage that dayDataLookup points to, so the
    // delayed refresh also sees the day as claimed.
    if (model) model->isClaimed = true;
    card->PlayClaimAnimation();
    ShowClaimedRewards(granted);
    // Listed for the delayed refresh, which revisits only marked cards when the day has not moved.
    MarkDailyItemDirty(card);
    if (model) {
        card->SetupItem(*model);
        card->RefreshDisplay();
    }
    // Restarting the sequence puts the delayed refresh after the latest claim.
    StopSequence(refreshCoroutine);
    refreshCoroutine = StartSequence(RefreshPopupAfterClaim());
}

void PopupDailyReward::SaveDailyRewardClaimedStatus(int dayNumber) {
    DailyRewardData::SetCurrentStreak(dayNumber);
    // The date and the flag are written together because CheckDailyRewardClaimedInSaveData needs
    // both to see the current day as claimed.
    DailyRewardData::SetLastClaimDate(DateTime::Today());
    DailyRewardData::SetClaimedToday(true);
}

void PopupDailyReward::ShowClaimedRewards(const std::vector<TRXItemConfig>& granted) {
    if (granted.empty()) return;
    // The callback runs when the claim popup closes, by which time this popup may be gone; the
    // handle is tested before use for that reason.
    engine::Ref<PopupDailyReward> self(this);
    PopupClaimItem::Show(
        granted, "Daily Rewards Claimed!",
        [self] {
            if (self) self->OnClaimPopupClosed();
        },
        "DAILY REWARD");
}

void PopupDailyReward::OnClaimPopupClosed() {
    FindExistingMileStonedUiItems();
    // With false the bar moves to the full progress, which completes the step that
    // LoadStreakProgress(true) held back on opening.
    LoadStreakProgress(false);
}

void PopupDailyReward::MarkDailyItemDirty(DailyRewardItemUI* item) {
    engine::Ref<DailyRewardItemUI> ref(item);
    // A card marked several times before the refresh is listed and updated once.
    if (std::find(dirtyDailyItems.begin(), dirtyDailyItems.end(), ref) == dirtyDailyItems.end())
        dirtyDailyItems.push_back(ref);
}

void PopupDailyReward::MarkMilestoneItemDirty(MilestoneRewardUI* item) {
    engine::Ref<MilestoneRewardUI> ref(item);
    if (std::find(dirtyMilestoneItems.begin(), dirtyMilestoneItems.end(), ref) == dirtyMilestoneItems.end())
        dirtyMilestoneItems.push_back(ref);
}

engine::Sequence PopupDailyReward::RefreshPopupAfterClaim() {
    if (isRefreshInProgress) co_return;
    isRefreshInProgress = true;
    co_await engine::Wait::Seconds(1.0f);
    OptimizedRefreshAfterClaim();
    isRefreshInProgress = false;
}

void PopupDailyReward::OptimizedRefreshAfterClaim() {
    DailyRewardManager* manager = DailyRewardManager::Instance();
    // The position counts from 0 and the streak from 1. In the mode without a cycle, with 7 days,
    // a streak of 3 gives position 2, and 2 + 1 matches, so only the marked items are refreshed.
    const bool dayMoved = manager && manager->CurrentStreak() != GetCurrentDayInCycle() + 1;
    if (dayMoved)
        RefreshRewardDataOptimized();
    else
        RefreshDirtyItemsOnly();
    UpdateClaimButtons();
}

// Applies the existing models to every card and marker without reading the settings again. Cards
// are matched by day number here, not by position.
void PopupDailyReward::RefreshRewardDataOptimized() {
    BuildDayDataLookup();
    for (auto& ref : dailyRewardItems)
        if (DailyRewardItemUI* card = ref.Get())
            if (auto it = dayDataLookup.find(card->GetDayNumber()); it != dayDataLookup.end()) {
                card->SetupItem(*it->second);
                card->RefreshDisplay();
            }
    const int progress = DailyRewardData::MilestoneProgress();
    for (auto& ref : milestoneItems)
        if (MilestoneRewardUI* marker = ref.Get(); marker && marker->GetMilestoneReward())
            marker->UpdateState(progress >= marker->GetDayThreshold(),
                                DailyRewardData::IsMilestoneClaimed(marker->GetDayThreshold()));
    // Everything has just been updated, so the marked items need no further pass.
    dirtyDailyItems.clear();
    dirtyMilestoneItems.clear();
}

// Updates only the items marked since the last refresh. It relies on dayDataLookup still matching
// the current models, and a day missing from it is skipped.
void PopupDailyReward::RefreshDirtyItemsOnly() {
    for (auto& ref : dirtyDailyItems)
        if (DailyRewardItemUI* card = ref.Get())
            if (auto it = dayDataLookup.find(card->GetDayNumber()); it != dayDataLookup.end()) {
                card->SetupItem(*it->second);
                card->RefreshDisplay();
            }
    for (auto& ref : dirtyMilestoneItems)
        if (MilestoneRewardUI* marker = ref.Get(); marker && marker->GetMilestoneReward())
            marker->UpdateState(DailyRewardData::MilestoneProgress() >= marker->GetDayThreshold(),
                                DailyRewardData::IsMilestoneClaimed(marker->GetDayThreshold()));
    dirtyDailyItems.clear();
    dirtyMilestoneItems.clear();
}

void PopupDailyReward::CheckForDayAdvancement() {
    DailyRewardManager* manager = DailyRewardManager::Instance();
    // Nothing is reloaded while the manager's streak still agrees with the current card's position
    // plus one.
    if (!manager || manager->CurrentStreak() == GetCurrentDayInCycle() + 1) return;
    LoadRewardData();
    LoadDataToUIItems();
    UpdateDisplay();
}

// Runs inside the manager's claim call, so ClaimSpecificDay finds new models when that call
// returns. The granted items are not needed, as the saved data is read afresh.
void PopupDailyReward::OnDailyRewardClaimed(const std::vector<TRXItemConfig>&) {
    RefreshRewardData();
    UpdateDisplay();
}

// The models are loaded before the cards, since LoadDataToUIItems also renews the pointers in
// dayDataLookup.
void PopupDailyReward::RefreshRewardData() {
    LoadRewardData();
    LoadDataToUIItems();
    UpdateDisplay();
}

void PopupDailyReward::ForceRefreshAllItems() {
    UpdateDailyRewardItems();
    UpdateMilestoneItems();
    UpdateClaimButtons();
    UpdateTimer();
}

void PopupDailyReward::ForceRefreshFromEditor() {
    if (PopupDailyReward* popup = Instance()) {
        popup->LoadConfigurationData();
        popup->RefreshRewardData();
        popup->ForceRefreshAllItems();
    }
}

// Uses the models already loaded, so a change made only in the saved data does not appear until
// RefreshRewardData has run.
void PopupDailyReward::RefreshDailyRewardItem(int dayNumber) {
    auto it = dayDataLookup.find(dayNumber);
    if (it == dayDataLookup.end()) return;
    for (auto& ref : dailyRewardItems)
        if (ref && ref->GetDayNumber() == dayNumber) {
            ref->SetupItem(*it->second);
            ref->RefreshDisplay();
        }
}

void PopupDailyReward::RefreshDailyRewardItemStatus(DailyRewardItemUI* itemUI,
                                                    const DailyRewardDayData& dayData) {
    if (!itemUI) return;
    itemUI->SetupItem(dayData);
    itemUI->RefreshDisplay();
    itemUI->ForceUpdateStatusIndicators();
}

// Passing null closes the previews of all active markers, since no marker is then left out.
void PopupDailyReward::HideAllPreviewMilestoneItems(const MilestoneRewardUI* excludeItem) {
    for (auto& ref : milestoneItems)
        if (MilestoneRewardUI* marker = ref.Get();
            marker && marker != excludeItem && marker->Owner().ActiveSelf())
            marker->ClosePreview();
}

// The first model flagged as current decides; without one the answer is false.
bool PopupDailyReward::CanClaimToday() const {
    for (const auto& model : currentRewardData)
        if (model.isCurrentDay) return !model.isClaimed;
    return false;
}

bool PopupDailyReward::IsMilestoneClaimed(int dayThreshold) const {
    return DailyRewardData::IsMilestoneClaimed(dayThreshold);
}

void PopupDailyReward::ClearAllClaimedStatuses() {
    DailyRewardData::ResetAllData();
    isProcessingAutoClaim = false;
    // The session's record has to go along with the saved list, or milestones claimed before the
    // reset would still be turned away.
    autoClaimProcessedThisSession.clear();
    RefreshRewardData();
}

void PopupDailyReward::CheatNextDayRuntime() {
    if (DailyRewardManager* manager = DailyRewardManager::Instance()) manager->CheatAdvanceDay();
    RefreshRewardData();
    // Init repeats the load and also rescans the cards and restarts the progress bar from the new
    // saved values.
    Init();
}

void PopupDailyReward::OnMilestoneAutoClaimTriggered(const MilestoneReward& milestoneReward) {
    const int threshold = milestoneReward.dayThreshold;
    // Two records are checked: thresholds already tried while this popup is open, and those saved
    // as claimed in an earlier session.
    if (autoClaimProcessedThisSession.contains(threshold) || DailyRewardData::IsMilestoneClaimed(threshold))
        return;
    ProcessMilestoneAutoClaim(milestoneReward);
}

void PopupDailyReward::ProcessMilestoneAutoClaim(const MilestoneReward& milestone) {
    // One automatic claim runs at a time; a trigger that arrives during another is dropped, not
    // queued.
    if (isProcessingAutoClaim) return;
    isProcessingAutoClaim = true;
    const int threshold = milestone.dayThreshold;
    // Recorded before the grant, so a trigger for the same threshold raised during it is turned
    // away. A refusal leaves the entry in place until the popup closes or the data is reset.
    autoClaimProcessedThisSession.insert(threshold);
    DailyRewardManager* manager = DailyRewardManager::Instance();
    std::vector<TRXItemConfig> granted;
    // Without the manager nothing is granted, so nothing is recorded either.
    if (!manager || !manager->TryClaimAllMilestoneRewards(threshold, granted)) {
        isProcessingAutoClaim = false;
        return;
    }
    for (auto& ref : milestoneItems)
        if (MilestoneRewardUI* marker = ref.Get(); marker && marker->GetDayThreshold() == threshold) {
            MarkMilestoneItemDirty(marker);
            // Shows the milestone as reached and claimed at once, without waiting for the delayed
            // refresh.
            marker->UpdateState(true, true);
            marker->ForceRefresh();
            break;
        }
    if (!milestone.rewards.empty() && !granted.empty()) {
        engine::Ref<PopupDailyReward> self(this);
        PopupClaimItem::Show(
            granted, "Milestone Day " + std::to_string(threshold) + " Reward!",
            [self] {
                if (self) self->OnClaimPopupClosed();
            },
            "");
    }
    StartSequence(RefreshMilestonesAfterClaim());
    isProcessingAutoClaim = false;
}

engine::Sequence PopupDailyReward::RefreshMilestonesAfterClaim() {
    co_await engine::Wait::Seconds(0.5f);
    const bool was = isProcessingAutoClaim;
    // While the markers are updated over several frames, the flag makes ProcessMilestoneAutoClaim
    // ignore triggers. The former value is put back at the end.
    isProcessingAutoClaim = true;
    co_await UpdateMilestoneItemsSpread();
    UpdateClaimButtons();
    isProcessingAutoClaim = was;
}

engine::Sequence PopupDailyReward::UpdateMilestoneItemsSpread() {
    const int progress = DailyRewardData::MilestoneProgress();
    for (size_t i = 0; i < milestoneItems.size(); ++i) {
        if (MilestoneRewardUI* marker = milestoneItems[i].Get(); marker && marker->GetMilestoneReward())
            marker->UpdateState(progress >= marker->GetDayThreshold(),
                                DailyRewardData::IsMilestoneClaimed(marker->GetDayThreshold()));
        // Pauses for a frame after every second marker, at indexes 1, 3 and so on, so five markers
        // are spread over three frames.
        if (i % 2 == 1) co_await engine::Wait::NextFrame();
    }
}

int PopupDailyReward::LastMilestoneThreshold() const {
    // A result of 0 means there is no last milestone, and LoadStreakProgress then leaves the bar
    // empty.
    if (!dailyRewardConfig || !dailyRewardConfig->milestoneRewardConfig) return 0;
    return dailyRewardConfig->milestoneRewardConfig->LastThreshold();
}

void PopupDailyReward::LoadStreakProgress(bool isInit) {
    if (!streakProgressImage) return;
    const int last = LastMilestoneThreshold();
    // No milestone to fill towards: the bar stays empty.
    if (last <= 0) {
        StopSequence(progressCoroutine);
        streakProgressImage->SetFillAmount(0.0f);
        return;
    }
    const int progress = DailyRewardData::MilestoneProgress();
    // On opening, the bar stops one day short so that the later call can show the gain: with
    // progress 7 and a last threshold of 28 it first goes to 6/28, then to 7/28. The lower limit
    // of 0 covers a progress of 0.
    const float target =
        static_cast<float>(isInit ? std::max(progress - 1, 0) : progress) / static_cast<float>(last);
    // Two animations would write to the same bar, so the running one is stopped before the next
    // starts from the current fill.
    StopSequence(progressCoroutine);
    progressCoroutine = StartSequence(AnimateStreakProgress(target));
}

// Moves the fill in a straight line over one second, starting from whatever the bar shows now. The
// target is limited to 0 to 1, so progress beyond the last milestone shows as a full bar.
engine::Sequence PopupDailyReward::AnimateStreakProgress(float target) {
    engine::Ref<engine::Image> bar = streakProgressImage;
    const float from = bar->FillAmount();
    const float to = std::clamp(target, 0.0f, 1.0f);
    float elapsed = 0.0f;
    while (elapsed < 1.0f) {
        elapsed += engine::Time::DeltaTime();
        // The image can disappear while the sequence waits between frames, so it is tested again
        // before each write.
        if (!bar) co_return;
        bar->SetFillAmount(from + (to - from) * std::min(elapsed / 1.0f, 1.0f));
        co_await engine::Wait::NextFrame();
    }
    // Sets the exact end value, free of rounding from the steps.
    if (bar) bar->SetFillAmount(to);
}

void PopupDailyReward::OnDisappear() {
    for (auto& card : dailyRewardItems)
        if (card) card->OnItemClicked.Remove(this, &PopupDailyReward::OnDailyItemClicked);
    for (auto& marker : milestoneItems)
        if (marker)
            marker->OnAutoClaimTriggered.Remove(this, &PopupDailyReward::OnMilestoneAutoClaimTriggered);
    autoClaimProcessedThisSession.clear();
    // The flags are cleared here because a sequence stopped while waiting does not reach the lines
    // that reset them.
    isProcessingAutoClaim = false;
    isRefreshInProgress = false;
    StopSequence(refreshCoroutine);
    refreshCoroutine = {};
    // The lookup and the marked lists are emptied so that no entry from this showing is used in
    // the next one.
    dayDataLookup.clear();
    dirtyDailyItems.clear();
    dirtyMilestoneItems.clear();
    UIPanel::OnDisappear();
    // Only its own record is cleared, so a popup that has since taken over as the instance stays
    // registered.
    if (s_instance.Get() == this) s_instance = {};
}

void PopupDailyReward::Register(engine::Registry& r) {
    // Static members outlive the scene's objects, so the instance needs this separate reset to
    // start out empty.
    engine::StaticState::AddReset("PopupDailyReward", [] { s_instance = {}; });
    ENGINE_COMPONENT(r, PopupDailyReward)
        .Base<UIPanel>()
        .Field("titleText", &PopupDailyReward::titleText)
        .Field("dailyRewardContainer", &PopupDailyReward::dailyRewardContainer)
        .Field("milestoneContainer", &PopupDailyReward::milestoneContainer)
        .Field("nextRewardTimerText", &PopupDailyReward::nextRewardTimerText)
        .Field("streakProgressImage", &PopupDailyReward::streakProgressImage)
        .Field("claimNormalBtn", &PopupDailyReward::claimNormalBtn)
        .Field("claimExtraBtn", &PopupDailyReward::claimExtraBtn)
        .Field("closeButton", &PopupDailyReward::closeButton)
        .Field("claimNormalCG", &PopupDailyReward::claimNormalCG)
        .Field("claimExtraCG", &PopupDailyReward::claimExtraCG)
        .Method("ClaimNormal", &PopupDailyReward::ClaimNormal)
        .Method("ClosePopup", &PopupDailyReward::ClosePopup);
}

} // namespace RerozEvavLiveOps::UI
