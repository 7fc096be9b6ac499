#pragma once
// The live-ops root settings asset (assets/LiveOps/RerozEvavLiveOpsConfig.json): the panel templates
// by id, then the feature settings that the feature managers take when they start.

#include "engine/core/Template.h"
#include "liveops/dailyreward/configs/DailyRewardConfig.h"
#include "liveops/items/ItemRegistry.h"
#include "liveops/panels/UiPanelType.h"

#include <map>
#include <memory>

namespace engine {
class Registry;
}

namespace RerozEvavLiveOps::WinStreak::Configs {
class WinStreakConfig;
}

namespace RerozevavFoundation::LiveOps::Config {
// Panel id -> panel template.
using UiPanelTypeDictionary =
    std::map<RerozEvavLiveOps::UI::UiPanelType, std::shared_ptr<const engine::Template>>;
} // namespace RerozevavFoundation::LiveOps::Config

namespace RerozEvavLiveOps::Config {

struct RerozEvavLiveOpsConfig {
    RerozevavFoundation::LiveOps::Config::UiPanelTypeDictionary uiPanelTypeDict;
    std::shared_ptr<const Models::ItemRegistry> itemRegistry;
    std::shared_ptr<const WinStreak::Configs::WinStreakConfig> winStreakConfig;
    std::shared_ptr<const DailyReward::Configs::DailyRewardConfig> dailyRewardConfig;

    static void Register(engine::Registry& r);
};

} // namespace RerozEvavLiveOps::Config
