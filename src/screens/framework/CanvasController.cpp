#include "screens/framework/CanvasController.h"

#include "core/data/GameData.h"
#include "core/remoteconfig/RemoteConfigManager.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"

void CanvasController::OnAppPause(bool paused) {
    if (paused) {
        startPauseGame = engine::DateTime::Now();
        return;
    }
    double slept = (engine::DateTime::Now() - startPauseGame).TotalSeconds();
    if (slept > static_cast<double>(SecondsSleepShowAds()) && !GameData::ShowAd()) ShowAppOpenAd();
}

std::int64_t CanvasController::SecondsSleepShowAds() const {
    const char* key = RemoteConfigManager::SECONDS_SLEEP_SHOW_ADS;
    // Until the start-up hands the game's defaults to the analytics manager it knows nothing of the
    // key and would answer 0, which would show an ad after every pause.
    if (RerozevavFoundation::Firebase::FirebaseManager::Instance().GetRCStringValue(key))
        return RemoteConfigManager::GetSecondsSleepShowAds();
    return RemoteConfigManager::Defaults().at(key).AsInt64();
}

void CanvasController::ShowAppOpenAd() {
    if (ShowAoaController* placement = aoaPauseGame.Get()) {
        placement->ShowIfAvailable();
        return;
    }
    engine::Log::Warning("CanvasController on '", GetTransform().Path(),
                         "': app-open ad wanted on resume, but no placement (aoaPauseGame) is set");
}

void CanvasController::Register(engine::Registry& r) {
    ENGINE_COMPONENT(r, CanvasController)
        .Base<BaseCanvasController>()
        .Field("aoaPauseGame", &CanvasController::aoaPauseGame);
}
