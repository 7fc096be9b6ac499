#include "screens/framework/CanvasController.h"

#include "core/data/GameData.h"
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

void CanvasController::ShowAppOpenAd() {
    if (ShowAoaController* placement = aoaPauseGame.Get()) {
        placement->ShowIfAvailable();
        return;
    }
    engine::Log::Warning("CanvasController on '", GetTransform().Path(),
                         "': app-open ad wanted on resume, but no placement (aoaPauseGame) is set");
}

void CanvasController::Register(engine::Registry& r) {
    r.Component<CanvasController>("CanvasController")
        .Base<BaseCanvasController>()
        .Field("aoaPauseGame", &CanvasController::aoaPauseGame);
}
