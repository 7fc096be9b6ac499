#include "foundation/SdkScenarios.h"

#include "engine/system/AppInfo.h"
#include "sdk/attribution/AttributionService.h"
#include "sdk/consent/ConsentService.h"
#include "sdk/mediation/MediationSdk.h"
#include "sdk/platform/PlatformBridge.h"
#include "sdk/secondnetwork/SecondNetworkSdk.h"
#include "sdk/store/StoreReviewService.h"
#include "sdk/store/StoreUpdateService.h"
#include "sdk/thirdnetwork/ThirdNetworkSdk.h"

namespace RerozevavFoundation {

void SdkScenarios::LoadFromAppDataFolder() {
    LoadFrom(engine::AppInfo::PersistentDataPath());
}

void SdkScenarios::LoadFrom(const std::filesystem::path& dataDir) {
    sdk::PlatformBridge::LoadDevice(dataDir);
    // Attribution also keeps its records beside its scenario.
    sdk::AttributionService& attribution = sdk::AttributionService::Get();
    // The service's current scenario is passed back in, so the call sets the folder without
    // choosing another scenario; LoadScenario then looks in that folder.
    attribution.Configure(dataDir, attribution.Scenario());
    attribution.LoadScenario(dataDir);
    sdk::ConsentService::Get().LoadScenario(dataDir);
    sdk::StoreUpdateService::Get().LoadScenario(dataDir);
    sdk::StoreReviewService::Get().LoadScenario(dataDir);
    sdk::MediationSdk::Get().LoadScenarioFrom(dataDir);
    sdk::SecondNetworkSdk::Get().LoadScenarioFrom(dataDir);
    sdk::ThirdNetworkSdk::Get().LoadScenarioFrom(dataDir);
}

} // namespace RerozevavFoundation
