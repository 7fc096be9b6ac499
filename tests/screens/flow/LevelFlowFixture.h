#pragma once
// The real gameplay scene with its screens, over the ad and analytics stand-ins: a test plays as a
// player does, tapping the templates' buttons and dragging the pointer through the engine's input,
// and reads the saved data and the analytics events that were sent.

#include "foundation/ads/AdsFixture.h"

#include "core/common/GameSound.h"
#include "core/data/SystemData.h"
#include "core/events/EventDispatcher.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/system/Audio.h"
#include "engine/system/AudioRecorder.h"
#include "engine/system/Haptics.h"
#include "engine/system/HapticsRecorder.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "foundation/ads/facades/TRXAppOpenAd.h"
#include "foundation/ads/facades/TRXRewardedAd.h"
#include "foundation/analytics/FirebaseManager.h"
#include "gameplay/common/HealthController.h"
#include "gameplay/enemies/BaseEnemy.h"
#include "gameplay/level/GameController.h"
#include "gameplay/level/GamePlayData.h"
#include "gameplay/player/PlayerController.h"
#include "screens/framework/BaseBox.h"
#include "screens/home/HomeCanvas.h"
#include "screens/ingame/TutorialCanvas.h"
#include "screens/result/PopupFail.h"
#include "sdk/analytics/AnalyticsClient.h"
#include "sdk/analytics/AnalyticsService.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class LevelFlowTest : public AdsFixture {
protected:
    void SetUp() override {
        AdsFixture::SetUp();
        engine::Input::Reset();
        engine::Audio::SetBackend(audio);
        engine::Haptics::SetBackend(haptics);
        world().KeepAcrossScenes(root);
    }
    void TearDown() override {
        engine::Input::Reset();
        engine::Audio::SetBackend(nullptr);
        engine::Haptics::SetBackend(nullptr);
        AdsFixture::TearDown();
    }

    // The gameplay scene as the loading scene lets it in (with the event system it keeps across);
    // its first frame routes it.
    void OpenGamePlay() {
        engine::SceneObject* events = world().CreateObject("EventSystem");
        events->AddComponent<engine::EventSystem>();
        world().KeepAcrossScenes(events);
        ASSERT_TRUE(world().LoadScene("GamePlay"));
        if (engine::Camera* camera = engine::Camera::Main()) camera->SetAspect(540.0f / 960.0f);
        Frames(1);
    }
    // The analytics service is ready, so events are sent as they are logged.
    void StartAnalytics() {
        RerozevavFoundation::Firebase::FirebaseManager::Instance().Initialize(false);
        WaitForStandIns();
        engine::MainThread::Drain();
    }
    // A rewarded video is loaded and ready to be shown.
    // With `rewardAfterSeconds` above 0, a video closed at once earns nothing.
    RerozevavFoundation::Ads::TRXRewardedAd* LoadRewarded(double rewardAfterSeconds = 0.0) {
        sdk::MediationUnitScenario unit;
        unit.rewardAfterSeconds = rewardAfterSeconds;
        MediationUnit(MaxRewarded, unit);
        SecondNetworkUnit(AdmobRewarded, NoFillSecond());
        auto* facade = root->AddComponent<RerozevavFoundation::Ads::TRXRewardedAd>();
        facade->Init();
        EXPECT_TRUE(FramesUntil([&] { return facade->IsAdLoaded(); }));
        return facade;
    }

    // A screen's object, by its path under the screen.
    static engine::SceneObject* Part(BaseBox* box, const std::string& path) {
        engine::Transform* t = box ? box->GetTransform().Find(path) : nullptr;
        EXPECT_NE(t, nullptr) << "no " << path;
        return t ? &t->Owner() : nullptr;
    }
    static engine::Vec2 CenterOf(BaseBox* box, const std::string& path) {
        engine::SceneObject* part = Part(box, path);
        auto* rect = part ? part->GetComponent<engine::RectTransform>() : nullptr;
        return rect ? rect->ScreenRect().Center() : engine::Vec2{};
    }
    // A finger's tap on a screen's button.
    void Tap(BaseBox* box, const std::string& path) {
        const engine::Vec2 at = CenterOf(box, path);
        engine::Input::PointerDown(at);
        Frames(1);
        engine::Input::PointerUp(at);
        Frames(1);
    }
    // A finger's drag from `from` by `by` (screen pixels), then its release.
    void Drag(engine::Vec2 from, engine::Vec2 by) {
        engine::Input::PointerDown(from);
        Frames(1);
        for (int i = 1; i <= 4; ++i) {
            engine::Input::PointerMove(from + by * (static_cast<float>(i) / 4.0f));
            Frames(1);
        }
        engine::Input::PointerUp(from + by);
        Frames(1);
    }
    // The saved progress of a player past the tutorials, at this level.
    static void SavedProgress(int level, int tutorialsFinished = 3) {
        SystemData::SetCountTutorialFinish(tutorialsFinished);
        SystemData::SetLevel(level);
    }
    // From the home screen, the tap that starts the level; the in-game screen is shown after it.
    void TapToPlay() {
        HomeCanvas* home = HomeCanvas::Setup();
        ASSERT_TRUE(Showing(home));
        Frames(20);
        Tap(home, "TapToStart");
        Frames(20);
        ASSERT_TRUE(GamePlayData::isPlay);
    }
    // The first level's one shot: aimed right along the floor, through the enemy.
    void WinLevel1() { Drag({270.0f, 480.0f}, {80.0f, 0.0f}); }
    // Something kills the character (an enemy's hit, a trap).
    void KillCharacter(const std::string& method = "Sword") {
        PlayerController* player = PlayerController::Instance.Get();
        ASSERT_NE(player, nullptr);
        HealthController* health = player->healthController.Get();
        ASSERT_NE(health, nullptr);
        health->SetProtected(false);
        health->TakeDamage(player->GetTransform().Position(), engine::Vec3::Zero(), health->CurrentHealth(),
                           method);
        ASSERT_TRUE(player->IsDeath());
    }
    static bool Showing(BaseBox* box) { return box && box->Owner().ActiveSelf(); }

    // Sent events of this name, in order, with their parameters written "name=value".
    std::vector<std::vector<std::string>> Sent(const std::string& event) {
        WaitForStandIns();
        engine::MainThread::Drain();
        std::vector<std::vector<std::string>> out;
        for (const auto& e : sdk::AnalyticsService::Get().Analytics().Events()) {
            if (e.name != event) continue;
            std::vector<std::string> parameters;
            for (const auto& p : e.parameters)
                parameters.push_back(p.Name() + "=" + ValueText(p));
            out.push_back(parameters);
        }
        return out;
    }
    static std::string ValueText(const sdk::AnalyticsParameter& p) {
        if (const std::string* text = p.Text()) return *text;
        if (const std::int64_t* number = p.Integer()) return std::to_string(*number);
        if (const double* number = p.Number()) return std::to_string(static_cast<long long>(*number));
        return "";
    }
    // Every record sent so far, in order: an event's name, or "property name=value".
    std::vector<std::string> Records() {
        WaitForStandIns();
        engine::MainThread::Drain();
        std::vector<std::string> out;
        for (const auto& record : sdk::AnalyticsService::Get().Analytics().Records()) {
            const std::string type = record.value("type", std::string());
            if (type == "event")
                out.push_back(record.value("name", std::string()));
            else if (type == "user_property")
                out.push_back("property " + record.value("name", std::string()) + "=" +
                              record.value("value", std::string()));
        }
        return out;
    }
    // The names of every event sent so far, in order.
    std::vector<std::string> SentNames() {
        WaitForStandIns();
        engine::MainThread::Drain();
        std::vector<std::string> out;
        for (const auto& e : sdk::AnalyticsService::Get().Analytics().Events())
            out.push_back(e.name);
        return out;
    }

    std::shared_ptr<engine::AudioRecorder> audio = std::make_shared<engine::AudioRecorder>();
    std::shared_ptr<engine::HapticsRecorder> haptics = std::make_shared<engine::HapticsRecorder>();
};
