#pragma once
// A test world whose foundation services run over fresh stand-ins writing into the test's data
// folder, with the foundation's main-thread dispatcher on a root object and helpers that let the
// stand-ins' threads finish before each frame.

#include "engine/core/FieldCodec.h"
#include "engine/core/MainThread.h"
#include "engine/system/AppInfo.h"
#include "engine/system/Screen.h"
#include "foundation/analytics/FirebaseManager.h"
#include "foundation/common/TRXMainThreadDispatcher.h"
#include "foundation/config/DoduzuvarEruRiveruraDivevu.h"
#include "sdk/analytics/AnalyticsService.h"
#include "sdk/attribution/AttributionService.h"
#include "sdk/consent/ConsentService.h"
#include "sdk/platform/PlatformBridge.h"
#include "sdk/store/StoreReviewService.h"
#include "sdk/store/StoreUpdateService.h"
#include "support/TestWorld.h"

#include <functional>
#include <memory>
#include <string>

class FoundationServicesFixture : public TestWorld {
protected:
    using FirebaseManager = RerozevavFoundation::Firebase::FirebaseManager;
    using AppSettings = RerozevavFoundation::Config::RerozevavAppSettings;

    void SetUp() override {
        TestWorld::SetUp();
        FirebaseManager::ResetForTests();
        ResetStandIns();
        sdk::AnalyticsService::Get().Configure(dataDir, {});
        sdk::AttributionService::Get().Configure(dataDir, {});
    }
    void TearDown() override {
        // The stand-ins first, so nothing still running on their threads reaches the world.
        ResetStandIns();
        FirebaseManager::ResetForTests();
        TestWorld::TearDown();
        engine::AppInfo::Reset();
        engine::Screen::Reset();
    }
    static void ResetStandIns() {
        sdk::ConsentService::Get().Reset();
        sdk::StoreUpdateService::Get().Reset();
        sdk::StoreReviewService::Get().Reset();
        sdk::AttributionService::Get().Reset();
        sdk::PlatformBridge::Reset();
    }

    // The foundation's root object with its dispatcher, as start-up adds it.
    RerozevavFoundation::Common::TRXMainThreadDispatcher* AddDispatcher() {
        root = world().CreateObject("RerozevavSDK");
        return root->AddComponent<RerozevavFoundation::Common::TRXMainThreadDispatcher>();
    }

    // Waits until every stand-in has done what it was asked (delayed answers included).
    static void WaitForStandIns() {
        for (int round = 0; round < 3; ++round) {
            ASSERT_TRUE(sdk::AnalyticsService::Get().WaitIdle());
            ASSERT_TRUE(sdk::AttributionService::Get().WaitIdle());
            ASSERT_TRUE(sdk::ConsentService::Get().WaitIdle());
            ASSERT_TRUE(sdk::StoreUpdateService::Get().WaitIdle());
            ASSERT_TRUE(sdk::StoreReviewService::Get().WaitIdle());
        }
    }
    // Frames, each after the stand-ins finished their work.
    void SettledFrames(int frames) {
        for (int i = 0; i < frames; ++i) {
            WaitForStandIns();
            StepFrames(1);
        }
    }
    // Settled frames until the predicate holds; false when it still fails after `maxFrames`.
    bool SettleUntil(const std::function<bool()>& predicate, int maxFrames = 120) {
        for (int i = 0; i < maxFrames; ++i) {
            if (predicate()) return true;
            SettledFrames(1);
        }
        return predicate();
    }

    // Holds settings read from `json` (the asset's shape) in place of the authored asset.
    static void UseSettings(const std::string& json) {
        auto settings = std::make_shared<AppSettings>();
        engine::ReadContext context;
        context.source = "test settings";
        ASSERT_TRUE(engine::FieldCodec<AppSettings>::Read(engine::Json::parse(json), *settings, context));
        RerozevavFoundation::Config::DoduzuvarEruRiveruraDivevu::SetAppSettings(settings);
    }

    engine::SceneObject* root = nullptr;
};
