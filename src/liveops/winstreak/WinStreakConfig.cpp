/*
 * Answers questions about the milestone list and keeps it in order when it is edited through these
 * methods. Look-ups by streak scan the whole list and work on an unsorted one, while an index
 * depends on the order. The pointers handed out lead into the milestones vector, so adding,
 * removing, sorting or recreating milestones can leave them at another milestone or dangling.
 * OnValidate repairs values and ValidateConfig just reports; after OnValidate, duplicate levels
 * are the one problem left for it to find.
 */
#include "liveops/winstreak/WinStreakConfig.h"

#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/render/Sprite.h"

#include <algorithm>
#include <set>

namespace RerozEvavLiveOps::WinStreak::Configs {

const WinStreakMilestone* WinStreakConfig::GetMilestone(int index) const {
    if (index < 0 || index >= GetMilestoneCount()) return nullptr;
    return &milestones[static_cast<size_t>(index)];
}

// Replaces the best candidate only for a strictly greater level. With levels 3, 5, 7 and 10, a
// streak of 6 picks 5, a streak of 12 picks 10 and a streak of 2 gives null.
const WinStreakMilestone* WinStreakConfig::GetMilestoneForStreak(int streakLevel) const {
    const WinStreakMilestone* best = nullptr;
    for (const WinStreakMilestone& m : milestones)
        if (m.levelsRequired <= streakLevel && (!best || m.levelsRequired > best->levelsRequired)) best = &m;
    return best;
}

// A level equal to the streak counts as reached: with levels 3, 5, 7 and 10, a streak of 5 gives
// 7, and from 10 on the result is null.
const WinStreakMilestone* WinStreakConfig::GetNextMilestone(int currentStreak) const {
    const WinStreakMilestone* best = nullptr;
    for (const WinStreakMilestone& m : milestones)
        if (m.levelsRequired > currentStreak && (!best || m.levelsRequired < best->levelsRequired)) best = &m;
    return best;
}

// Includes a milestone whose level equals the streak. The result follows list order, and whether a
// reward was claimed plays no part.
std::vector<const WinStreakMilestone*> WinStreakConfig::GetUnlockedMilestones(int currentStreak) const {
    std::vector<const WinStreakMilestone*> unlocked;
    for (const WinStreakMilestone& m : milestones)
        if (m.levelsRequired <= currentStreak) unlocked.push_back(&m);
    return unlocked;
}

std::vector<int> WinStreakConfig::GetMilestoneLevels() const {
    std::vector<int> levels;
    for (const WinStreakMilestone& m : milestones)
        levels.push_back(m.levelsRequired);
    // The list is a public member and may have been changed without a sort, so the order is made
    // here.
    std::stable_sort(levels.begin(), levels.end());
    return levels;
}

int WinStreakConfig::GetHighestMilestoneLevel() const {
    // Starting from 0 keeps the result from going below 0.
    int highest = 0;
    for (const WinStreakMilestone& m : milestones)
        highest = std::max(highest, m.levelsRequired);
    return milestones.empty() ? 0 : highest;
}

// Lands after milestones of the same level, because it is appended last and the sort is stable.
// Those with higher levels move up one index.
void WinStreakConfig::AddMilestone(const WinStreakMilestone& milestone) {
    milestones.push_back(milestone);
    SortMilestones();
}

// Compares addresses, not contents, so pass a pointer obtained from this list; a copy with equal
// values isn't found.
bool WinStreakConfig::RemoveMilestone(const WinStreakMilestone* milestone) {
    for (auto it = milestones.begin(); it != milestones.end(); ++it)
        if (&*it == milestone) {
            // Erasing invalidates the iterator, so the loop must end here. The caller's pointer no
            // longer refers to the removed milestone.
            milestones.erase(it);
            return true;
        }
    return false;
}

// Later milestones move down one index; to remove several, go from the highest index to the
// lowest.
bool WinStreakConfig::RemoveMilestone(int index) {
    if (index < 0 || index >= GetMilestoneCount()) return false;
    milestones.erase(milestones.begin() + index);
    return true;
}

void WinStreakConfig::SortMilestones() {
    std::stable_sort(milestones.begin(), milestones.end(),
                     [](const WinStreakMilestone& a, const WinStreakMilestone& b) {
                         return a.levelsRequired < b.levelsRequired;
                     });
}

void WinStreakConfig::CreateDefaultMilestones() {
    // Replaces the whole list, dropping what was there. The levels are written in ascending order,
    // so no sort follows.
    milestones = {WinStreakMilestone::CreateDefault(3, "First Streak"),
                  WinStreakMilestone::CreateDefault(5, "Getting Better"),
                  WinStreakMilestone::CreateDefault(7, "On Fire"),
                  WinStreakMilestone::CreateDefault(10, "Unstoppable")};
}

// Stops at the first problem, so a config with several gets one warning per call.
bool WinStreakConfig::ValidateConfig() const {
    if (!enabled) return true;
    if (firstAppearanceLevel <= 0) {
        engine::Log::Warning("WinStreakConfig: FirstAppearanceLevel should be greater than 0");
        return false;
    }
    if (milestones.empty()) {
        engine::Log::Warning("WinStreakConfig: No milestones configured");
        return false;
    }
    // Insertion fails for a level already in the set, so duplicates are found even when they
    // aren't neighbours: for 5, 3, 5 the third one fails.
    std::set<int> levels;
    for (const WinStreakMilestone& m : milestones)
        if (!levels.insert(m.levelsRequired).second) {
            engine::Log::Warning("WinStreakConfig: Duplicate milestone levels found");
            return false;
        }
    return true;
}

void WinStreakConfig::OnValidate() {
    firstAppearanceLevel = std::max(1, firstAppearanceLevel);
    maxMilestoneLevel = std::max(1, maxMilestoneLevel);
    // A list of one or none needs no sort, and the defaults made next come already sorted.
    if (milestones.size() >= 2) SortMilestones();
    if (milestones.empty()) CreateDefaultMilestones();
}

void WinStreakConfig::Register(engine::Registry& r) {
    // Each data member of the class has an entry, so a new setting needs one too.
    ENGINE_RECORD(r, WinStreakConfig)
        .Field("enabled", &WinStreakConfig::enabled)
        .Field("firstAppearanceLevel", &WinStreakConfig::firstAppearanceLevel)
        .Field("displayMode", &WinStreakConfig::displayMode)
        .Field("resetCondition", &WinStreakConfig::resetCondition)
        .Field("allowReplayingOldLevels", &WinStreakConfig::allowReplayingOldLevels)
        .Field("countSkipLevelWithAd", &WinStreakConfig::countSkipLevelWithAd)
        .Field("maxMilestoneLevel", &WinStreakConfig::maxMilestoneLevel)
        .Field("milestones", &WinStreakConfig::milestones)
        .Field("showInPausePopup", &WinStreakConfig::showInPausePopup)
        .Field("showInWinPopup", &WinStreakConfig::showInWinPopup)
        .Field("showInExitPopup", &WinStreakConfig::showInExitPopup)
        .Field("showInFailPopup", &WinStreakConfig::showInFailPopup)
        .Field("showOnLevelButton", &WinStreakConfig::showOnLevelButton)
        .Field("enableAnalytics", &WinStreakConfig::enableAnalytics)
        .Field("analyticsCategory", &WinStreakConfig::analyticsCategory);
}

} // namespace RerozEvavLiveOps::WinStreak::Configs
