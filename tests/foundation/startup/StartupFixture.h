#pragma once
// The foundation's services over fresh stand-ins, the analytics manager started (so the download's
// event reaches the analytics records), and a loopback server that plays the dynamic-id endpoint.
// Transfers take real time while the test clock does not move by itself, so the helpers pause for
// real between frames.

#include "engine/web/LoopbackServer.h"
#include "foundation/FoundationServicesFixture.h"

#include "engine/web/Web.h"
#include "foundation/config/RerozevavAppSettingUtils.h"
#include "foundation/data/TRXData.h"
#include "foundation/util/Base64.h"
#include "sdk/analytics/AnalyticsClient.h"

#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class StartupFixture : public FoundationServicesFixture {
protected:
    using TRXData = RerozevavFoundation::Data::TRXData;
    using Utils = RerozevavFoundation::Config::RerozevavAppSettingUtils;

    static constexpr const char* Key = "k3y-Of-test";
    static constexpr const char* IdsText =
        R"({"admob": {"appOpen": "dyn-aoa", "banner": "dyn-banner", "interstitial": "dyn-inter",
                      "rewarded": "dyn-rewarded", "mrec": "dyn-mrec", "nativeOverlay": "dyn-overlay",
                      "nativeAd": {"home": "dyn-native-home"}, "immersiveAd": {"pause": "dyn-imm"}},
            "yandex": {"appOpen": "dyn-yandex-aoa"}})";

    void SetUp() override {
        FoundationServicesFixture::SetUp();
        // The endpoint serves whatever the test put in `served`, scrambled as the maker's service does.
        loopback.server().Get("/v1/dynamic-ids", [this](const httplib::Request& req, httplib::Response& res) {
            loopback.Record(req);
            std::lock_guard lock(_servedMutex);
            res.status = _status;
            res.set_content(_body, "text/plain; charset=utf-8");
        });
        loopback.server().Get("/slow", [this](const httplib::Request& req, httplib::Response& res) {
            loopback.Record(req);
            loopback.HoldUntilReleased();
            res.set_content("late", "text/plain");
        });
        loopback.Start();
        FirebaseManager::Instance().Initialize(false);
        SettledFrames(3);
        ASSERT_TRUE(FirebaseManager::Instance().IsInitialized());
    }
    void TearDown() override {
        loopback.Release();
        engine::Web::SetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
        FoundationServicesFixture::TearDown();
    }

    // What the endpoint answers from now on: `text` scrambled with `key`.
    void Serve(const std::string& text, const std::string& key = Key, int status = 200) {
        ServeRaw(Utils::XorEncodeString(text, key), status);
    }
    void ServeRaw(const std::string& body, int status = 200) {
        std::lock_guard lock(_servedMutex);
        _body = body;
        _status = status;
    }
    std::string IdsUrl() const { return loopback.Url("/v1/dynamic-ids"); }

    // The stored copy as a download of `text` scrambled with `key` leaves it.
    static std::string StoredCopyOf(const std::string& text, const std::string& key = Key) {
        return RerozevavFoundation::Util::Base64::Encode(Utils::XorEncodeString(text, key));
    }

    // Settled frames with a short real pause between them, until the predicate holds or `realSeconds`
    // of real time pass.
    bool RunUntil(const std::function<bool()>& predicate, double realSeconds = 5.0) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(realSeconds);
        while (!predicate()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            SettledFrames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

    // The "load_dynamic_id_finished" events recorded so far, as their "success" values.
    std::vector<std::string> DownloadEvents() {
        SettledFrames(2);
        std::vector<std::string> out;
        for (const auto& event : sdk::AnalyticsService::Get().Analytics().Events()) {
            if (event.name != "load_dynamic_id_finished") continue;
            // One parameter, "success", as "True" or "False".
            EXPECT_EQ(event.parameters.size(), 1u);
            const sdk::AnalyticsParameter* success =
                event.parameters.empty() ? nullptr : &event.parameters[0];
            out.push_back(success && success->Name() == "success" && success->Text() ? *success->Text()
                                                                                     : "?");
        }
        return out;
    }

    // A copy: a download replaces the held settings.
    static RerozevavFoundation::Ads::Base::DynamicIdsConfig HeldIds() {
        return RerozevavFoundation::Config::DoduzuvarEruRiveruraDivevu::AppSettings()->DynamicIds();
    }

    LoopbackServer loopback;

private:
    std::mutex _servedMutex;
    std::string _body;
    int _status = 200;
};
