#pragma once
// The game's canvas controller: the popup queue, and an app-open advertisement when the app
// returns after a pause longer than the remote "seconds_sleep_show_ads" (unless ads were removed).

#include "core/ads/ShowAoaController.h"
#include "engine/core/Ref.h"
#include "engine/system/DateTime.h"
#include "screens/framework/BaseCanvasController.h"

#include <cstdint>

class CanvasController : public BaseCanvasController {
public:
    // The app-open placement asked on resume; authored.
    engine::Ref<ShowAoaController> aoaPauseGame;
    // Local time of the last pause; the minimum value until the first one.
    engine::DateTime startPauseGame = engine::DateTime::MinValue();

    static void Register(engine::Registry& r);

protected:
    void OnAppPause(bool paused) override;

    // The pause, in seconds, that must be exceeded: the remote value, or its default.
    virtual std::int64_t SecondsSleepShowAds() const;
    // Asks the app-open placement (`aoaPauseGame`) to show an ad if one is available.
    virtual void ShowAppOpenAd();
};
