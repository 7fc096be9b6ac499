/*
 * Specialises the base loading sequence for the start of the app. OnStartLoad begins the scene
 * load and the ad set-up, then CheckOpen counts the open, and that count steers the rest. A first
 * open may finish early and enters the game directly; later ones wait for the app-open ad to load
 * or fail and hand over to its placement. OpenSceneGamePlay releases the activation that
 * OnStartLoad held back.
 */
#include "screens/loading/Loading.h"

#include "core/ads/ShowAoaController.h"
#include "core/common/GameScreen.h"
#include "core/data/CharacterKey.h"
#include "core/data/GameData.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/prefs/Prefs.h"
#include "engine/system/AppInfo.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "foundation/ads/facades/TRXAppOpenAd.h"
#include "foundation/ads/facades/TRXInterstitialAd.h"
#include "foundation/ads/facades/TRXRewardedAd.h"
#include "foundation/consent/TRXConsentManager.h"
#include "gameplay/skins/SkinController.h"

#include <algorithm>
#include <cmath>
#include <string>

using namespace RerozevavFoundation::Ads;

namespace {
const std::string GamePlayScene = "GamePlay";
}

void Loading::OnCreate() {
    GameScreen::Name = ScreenName::Loading;
    engine::AppInfo::SetTargetFrameRate(TargetFrameRate);
    if (engine::SceneObject* panel = debug.Get()) panel->SetActive(false);
}

void Loading::OnStart() {
    GameData::SetTimeStartGame(engine::DateTime::Now());
    StartSequence(BaseLoading::Loading());
}

engine::Sequence Loading::OnStartLoad() {
    // Started first so that it runs alongside the ad set-up and the progress. Activation is held
    // back because the new scene could otherwise take over before the bar is full.
    _sceneLoad = GetWorld().LoadSceneAsync(GamePlayScene);
    if (_sceneLoad)
        _sceneLoad->allowSceneActivation = false;
    else
        engine::Log::Error("Loading: the scene '", GamePlayScene, "' cannot be loaded");
    // The waits between the steps give each ad format's Init a frame of its own instead of one
    // long frame.
    co_await engine::Wait::NextFrame{};
    if (TRXAppOpenAd* appOpen = TRXAppOpenAd::Instance())
        appOpen->Init();
    else
        engine::Log::Error("Loading: no app-open facade (the foundation's root is missing)");
    co_await engine::Wait::NextFrame{};
    if (TRXInterstitialAd* interstitial = TRXInterstitialAd::Instance()) interstitial->Init();
    co_await engine::Wait::NextFrame{};
    if (TRXRewardedAd* rewarded = TRXRewardedAd::Instance()) rewarded->Init();
    co_await engine::Wait::NextFrame{};
    co_await engine::Wait::NextFrame{};
    // The consent flow is not awaited and may end after this screen is gone, so its callback holds
    // a Ref and checks it.
    engine::Ref<Loading> self(this);
    RerozevavFoundation::Consent::TRXConsentManager::Instance().StartConsentProgress([self] {
        if (Loading* loading = self.Get()) loading->ConsentFinished();
    });
}

void Loading::CheckOpen() {
    // The day's count, the open count and the gifts are kept together or not at all.
    engine::PrefsTransaction transaction;
    BaseLoading::CheckOpen();
    CountAppOpen();
    if (!transaction.Commit())
        engine::Log::Error("Loading: the app open could not be saved; it is counted again at the next start");
}

void Loading::CountAppOpen() {
    const int count = SystemData::CountAppOpen() + 1;
    SystemData::SetCountAppOpen(count);
    // The gifts belong to the step from 0 to 1 only; later opens just raise the counter.
    if (count != 1) return;
    if (SkinController* skins = SkinController::Instance.Get())
        skins->UnlockCharacter(CharacterKey::Basic);
    else
        engine::Log::Error("Loading: no SkinController in the scene; the basic skin is not unlocked");
    // Money is added to the balance, while the booster stock is set to 2 whatever it was. Both are
    // granted even when the skin could not be unlocked.
    SystemData::SetMoney(SystemData::Money() + FirstOpenMoney);
    GameData::SetTotalBoosterSpeed(FirstOpenBoosters);
}

bool Loading::ShouldLoadFaster() {
    // A first open shows no app-open ad, so there is nothing to wait for beyond minTimeLoad.
    if (SystemData::CountAppOpen() == 1) return true;
    TRXAppOpenAd* appOpen = TRXAppOpenAd::Instance();
    // Loaded or failed both mean that the wait is over. Without the facade the answer stays false
    // and the bar runs its full maxTimeLoad.
    return appOpen && (appOpen->LastLoadFailed() || appOpen->IsAdLoaded());
}

void Loading::OnChangePercent(float percent) {
    if (engine::Text* text = percentText.Get()) {
        // The clamp is needed because the last step of the progress can exceed 1. Rounding is to
        // the nearest whole number, so 0.426 shows as 43%.
        const float shown = std::clamp(percent * 100.0f, 0.0f, 100.0f);
        text->SetText(std::to_string(static_cast<int>(std::lround(shown))) + "%");
    }
    if (engine::Slider* slider = sliderLoad.Get()) slider->SetValue(percent);
}

void Loading::OnLoadDone() {
    if (SystemData::CountAppOpen() == 1) {
        OpenSceneGamePlay();
        return;
    }
    if (ShowAoaController* appOpen = showAppOpenController.Get()) {
        // The gameplay scene stays held after this return; it is let in when OpenSceneGamePlay is
        // called through its registered binding.
        appOpen->ShowIfAvailable();
        return;
    }
    engine::Log::Error(
        "Loading: no app-open placement (showAppOpenController); opening the game without one");
    OpenSceneGamePlay();
}

void Loading::OpenSceneGamePlay() {
    // Does nothing when the scene load could not be started.
    if (_sceneLoad) _sceneLoad->allowSceneActivation = true;
}

void Loading::ConsentFinished() {
    engine::Log::Info("Consent Finished");
}

void Loading::Register(engine::Registry& r) {
    ENGINE_COMPONENT(r, Loading)
        .Base<BaseLoading>()
        .Field("sliderLoad", &Loading::sliderLoad)
        .Field("percentText", &Loading::percentText)
        .Field("debug", &Loading::debug)
        .Field("showAppOpenController", &Loading::showAppOpenController)
        .Method("OpenSceneGamePlay", &Loading::OpenSceneGamePlay)
        .Method("ConsentFinished", &Loading::ConsentFinished);
}
