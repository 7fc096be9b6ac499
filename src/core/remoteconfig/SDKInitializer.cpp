/*
 * Runs start-up in two stages from OnStart: analytics first, attribution second. Within the
 * analytics stage the service gets its data folder and scenario before the manager is initialised,
 * and the game's remote defaults follow.
 */
#include "core/remoteconfig/SDKInitializer.h"

#include "core/remoteconfig/RemoteConfigManager.h"
#include "engine/core/Registry.h"
#include "engine/system/AppInfo.h"
#include "foundation/analytics/FirebaseManager.h"
#include "foundation/attribution/MMPManager.h"
#include "sdk/analytics/AnalyticsScenario.h"
#include "sdk/analytics/AnalyticsService.h"

#include <filesystem>
#include <system_error>

using RerozevavFoundation::Firebase::FirebaseManager;
using RerozevavFoundation::MMP::MMPManager;

void SDKInitializer::OnStart() {
    InitFirebase();
    InitMMP();
}

void SDKInitializer::InitFirebase() {
    ConfigureAnalyticsService();
    FirebaseManager::Instance().Initialize(true);
    RemoteConfigManager::Init();
}

void SDKInitializer::InitMMP() {
    MMPManager::Instance().Initialize();
}

void SDKInitializer::ConfigureAnalyticsService() {
    const std::filesystem::path dataDir = engine::AppInfo::PersistentDataPath();
    const std::filesystem::path scenarioPath = dataDir / AnalyticsScenarioFileName;
    sdk::AnalyticsScenario scenario;
    // The error_code overload reports a failed check as "not there" instead of throwing, so a
    // folder that cannot be read ends like a missing file: start-up goes on with the
    // default-constructed scenario.
    std::error_code ec;
    // A file that does not read logs its own error and leaves the default scenario.
    if (std::filesystem::exists(scenarioPath, ec)) sdk::AnalyticsScenario::LoadFile(scenarioPath, scenario);
    sdk::AnalyticsService::Get().Configure(dataDir, scenario);
}

void SDKInitializer::Register(engine::Registry& r) {
    ENGINE_COMPONENT(r, SDKInitializer);
}
