/*
 * Binds the fields of the live-ops settings record to the names under which the registry knows
 * them, so a renamed string here no longer matches data that uses the old key.
 */
#include "liveops/panels/RerozEvavLiveOpsConfig.h"

#include "engine/core/Registry.h"
#include "liveops/winstreak/WinStreakConfig.h"

namespace RerozEvavLiveOps::Config {

void RerozEvavLiveOpsConfig::Register(engine::Registry& r) {
    ENGINE_RECORD(r, RerozEvavLiveOpsConfig)
        .Field("uiPanelTypeDict", &RerozEvavLiveOpsConfig::uiPanelTypeDict)
        .Field("itemRegistry", &RerozEvavLiveOpsConfig::itemRegistry)
        .Field("winStreakConfig", &RerozEvavLiveOpsConfig::winStreakConfig)
        .Field("dailyRewardConfig", &RerozEvavLiveOpsConfig::dailyRewardConfig);
}

} // namespace RerozEvavLiveOps::Config
