#pragma once
// The live-ops world with a started item manager and daily-reward manager, both taking the authored
// settings (assets/LiveOps/DailyRewardConfig.json and MilestoneRewardConfig.json) through the root
// settings. The wall clock is set in local time of a chosen zone; nothing is processed until a test
// calls Initialize (or opens a new manager, as the next app start would).

#include "liveops/items/ItemTestWorld.h"

#include "engine/prefs/Prefs.h"
#include "engine/system/DateTime.h"
#include "liveops/dailyreward/DailyRewardData.h"
#include "liveops/dailyreward/managers/DailyRewardManager.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class DailyRewardWorld : public ItemTestWorld {
protected:
    using DailyRewardManager = RerozEvavLiveOps::DailyReward::Managers::DailyRewardManager;
    using DailyRewardConfig = RerozEvavLiveOps::DailyReward::Configs::DailyRewardConfig;
    using MilestoneRewardConfig = RerozEvavLiveOps::DailyReward::Configs::MilestoneRewardConfig;
    using MilestoneReward = RerozEvavLiveOps::DailyReward::Configs::MilestoneReward;
    using CountingType = RerozEvavLiveOps::DailyReward::Configs::DailyRewardCountingType;
    using DailyRewardData = RerozEvavLiveOps::Models::DailyRewardData;
    using DateTime = engine::DateTime;

    void SetUp() override {
        ItemTestWorld::SetUp();
        SetLocalTime(DateTime(2026, 3, 2, 10, 0, 0));
        daily = NewManager();
        ASSERT_NE(daily->Config(), nullptr);
        ASSERT_NE(daily->MilestoneConfig(), nullptr);
    }

    // A manager made and started as the next app start would make it.
    DailyRewardManager* NewManager() {
        if (daily) world().Destroy(&daily->Owner());
        StepFrames(1);
        daily = world().CreateObject("DailyRewardManager")->AddComponent<DailyRewardManager>();
        StepFrames(1);
        return daily;
    }

    // Changes the published manager's settings (a copy of the authored ones).
    void Configure(const std::function<void(DailyRewardConfig&)>& change) {
        auto config = std::make_shared<DailyRewardConfig>(*daily->Config());
        change(*config);
        daily->SetConfig(config);
    }

    // The wall clock at this local time in a zone `utcOffsetHours` east of UTC.
    void SetLocalTime(const DateTime& local, double utcOffsetHours = 7.0) {
        const int offset = static_cast<int>(utcOffsetHours * 3600.0);
        wallClock().SetUtcOffsetSeconds(offset);
        wallClock().SetNowUnixSeconds(local.WithKind(engine::DateTimeKind::Utc).ToUnixSeconds() - offset);
    }

    // The saved state as a player left it on an earlier day.
    static void Saved(int streak, int progress, const DateTime& last, bool claimedToday = true) {
        DailyRewardData::SetCurrentStreak(streak);
        DailyRewardData::SetMilestoneProgress(progress);
        DailyRewardData::SetLastClaimDate(last);
        DailyRewardData::SetClaimedToday(claimedToday);
    }

    // The next app start: a new manager processes the day.
    void StartApp() { NewManager()->Initialize(); }

    static int Gems() { return engine::Prefs::GetInt("Gems", 0); }

    DailyRewardManager* daily = nullptr;
};
