#pragma once
// The item world with a win-streak manager that takes the authored settings
// (assets/LiveOps/WinStreakConfig.json) through the root settings when it starts, or settings a test
// hands it first. Restart() ends the app and opens it again on the same preferences file.

#include "liveops/items/ItemTestWorld.h"

#include "engine/prefs/Prefs.h"
#include "liveops/winstreak/WinStreakData.h"
#include "liveops/winstreak/WinStreakManager.h"

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

class WinStreakTestWorld : public ItemTestWorld {
protected:
    using WinStreakManager = RerozEvavLiveOps::WinStreak::Managers::WinStreakManager;
    using WinStreakConfig = RerozEvavLiveOps::WinStreak::Configs::WinStreakConfig;
    using WinStreakMilestone = RerozEvavLiveOps::WinStreak::Models::WinStreakMilestone;
    using WinStreakData = RerozEvavLiveOps::WinStreak::Models::WinStreakData;
    using WinStreakResetCondition = RerozEvavLiveOps::WinStreak::Models::WinStreakResetCondition;

    void SetUp() override {
        ItemTestWorld::SetUp();
        if (startManager) StartManager();
    }

    // Settings with one coin reward of `levels` coins per milestone.
    static std::shared_ptr<WinStreakConfig> ConfigWith(std::initializer_list<int> milestoneLevels) {
        auto config = std::make_shared<WinStreakConfig>();
        for (int levels : milestoneLevels) {
            WinStreakMilestone m = WinStreakMilestone::CreateDefault(levels);
            m.AddReward(TRXItemConfig("coins", levels, ""));
            config->milestones.push_back(m);
        }
        return config;
    }

    // A manager started in the next frame, with `config` or the authored settings.
    void StartManager(std::shared_ptr<const WinStreakConfig> config = nullptr) {
        streak = world().CreateObject("WinStreakManager")->AddComponent<WinStreakManager>();
        if (config) streak->SetConfig(std::move(config));
        StepFrames(1);
    }

    // The app ends (its objects go, the preferences file closes) and starts again with a new manager.
    void Restart(std::shared_ptr<const WinStreakConfig> config = nullptr) {
        world().DestroyNow(&streak->Owner());
        engine::Prefs::Close();
        ASSERT_TRUE(engine::Prefs::Open(dataDir + "/prefs.sqlite"));
        StartManager(std::move(config));
    }

    // Every static event of the manager and every item claim, as lines in the order they happened.
    void RecordEvents() {
        WinStreakManager::OnNewHighestStreak.Add([this](int s) { events.push_back("highest " + Num(s)); });
        WinStreakManager::OnStreakChanged.Add([this](int s) { events.push_back("changed " + Num(s)); });
        WinStreakManager::OnMilestoneReached.Add([this](int level, const WinStreakMilestone& m) {
            events.push_back("reached " + Num(level) + " " + m.milestoneName);
        });
        WinStreakManager::OnMilestoneRewardsClaimed.Add(
            [this](const WinStreakMilestone& m, const std::vector<TRXItemConfig>& granted) {
                std::string line = "rewards " + m.milestoneName + ":";
                for (const TRXItemConfig& item : granted)
                    line += " " + item.registryItemId + " x" + Num(item.amount);
                events.push_back(line);
            });
        WinStreakManager::OnStreakLost.Add([this] { events.push_back("lost"); });
        WinStreakManager::OnLevelCompleted.Add([this](int l) { events.push_back("completed " + Num(l)); });
        WinStreakManager::OnWinStreakVisibilityChanged.Add(
            [this](bool v) { events.push_back(v ? "visible" : "hidden"); });
        ItemManager::OnItemClaimed.Add([this](const TRXItemConfig& item) {
            events.push_back("item " + item.registryItemId + " x" + Num(item.amount));
        });
    }
    void StopRecording() {
        WinStreakManager::OnNewHighestStreak.Clear();
        WinStreakManager::OnStreakChanged.Clear();
        WinStreakManager::OnMilestoneReached.Clear();
        WinStreakManager::OnMilestoneRewardsClaimed.Clear();
        WinStreakManager::OnStreakLost.Clear();
        WinStreakManager::OnLevelCompleted.Clear();
        WinStreakManager::OnWinStreakVisibilityChanged.Clear();
        ItemManager::OnItemClaimed.Clear();
        events.clear();
    }
    static std::string Num(int n) { return std::to_string(n); }

    // Set before SetUp to start without a manager.
    bool startManager = true;
    WinStreakManager* streak = nullptr;
    std::vector<std::string> events;
};
