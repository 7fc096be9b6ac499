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
#include "sdk/analytics/AnalyticsClient.h"

#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

using namespace std::string_literals;

class StartupFixture : public FoundationServicesFixture {
protected:
    using TRXData = RerozevavFoundation::Data::TRXData;
    using Utils = RerozevavFoundation::Config::RerozevavAppSettingUtils;

    static constexpr const char* Key = "k3y-Of-test";
    static constexpr const char* IdsText =
        R"({"admob":{"appOpen":"dyn-aoa","banner":"dyn-banner","interstitial":"dyn-inter",)"
        R"("rewarded":"dyn-rewarded","mrec":"dyn-mrec","nativeOverlay":"dyn-overlay",)"
        R"("nativeAd":{"home":"dyn-native-home"},"immersiveAd":{"pause":"dyn-imm"}},)"
        R"("yandex":{"appOpen":"dyn-yandex-aoa"}})";

    // A dynamic-id text, the body the maker's service serves for it (the text's UTF-16 units XOR those
    // of Key, as UTF-8) and the copy a download of it stores (that body in Base64). Worked out apart
    // from the code under test, so a broken scrambling or encoding fails the start-up tests.
    struct KnownIds {
        std::string text;
        std::string body;
        std::string stored;
    };
    static inline const KnownIds Ids{
        IdsText,
        "\020\021\030I\042\011OV_\010V\012C\011b\077\003CV_Q\020\022]TL \007\017XG\021\025\005]\034_m"
        "\134\017\020\034\035Y\011R\027C*\024\017XG\032\032\037V\013^;\017Y\035\004\037VQ\021\035T!KD\032"
        "\021\026\006I\037[_*\021L\006\001\026\020I\011[I6\010\000\006\000\004\025\031W\034ImJ\017\031"
        "\027\026\027I\011[I6\010\000\031\027\026\027I\037[C.\022D\002\000<\002\016A\025L6D\027V\001\012"
        "\032F\134\017H=\012L\015G_V\005R\015D9\003l\020GI\017I[\026@*D\027V\001\012\032F]\030Y&\020HY"
        "\015\034\031\016\021\004\001m\017@\031\000\001\007\002E\034l+D\027\017G\003\025\036@\034\017uDI"
        "\015\013^\035\006^[P2J\017\015\004\035\020\016K[\0274DL\004\025<\004\016][\027m\002T\032H\012\025"
        "\005W\034Ub\007B\025G\016\011"s,
        "EBEYSSIJT1ZfCFYKQwliPwNDVl9REBJdVEwgBw9YRxEVBV0cX21cDxAcHVkJUhdDKhQPWEcaGh9WC147D1kdBB9WUREdVCFL"
        "RBoRFgZJH1tfKhFMBgEWEEkJW0k2CAAGAAQVGVccSW1KDxkXFhdJCVtJNggAGRcWF0kfW0MuEkQCADwCDkEVTDZEF1YBChpG"
        "XA9IPQpMDUdfVgVSDUQ5A2wQR0kPSVsWQCpEF1YBChpGXRhZJhBIWQ0cGQ4RBAFtD0AZAAEHAkUcbCtEFw9HAxUeQBwPdURJ"
        "DQteHQZeW1AySg8NBB0QDktbFzRETAQVPAQOXVsXbQJUGkgKFQVXHFViB0IVRw4J"};
    static inline const KnownIds EarlierIds{
        R"({"admob":{"banner":"earlier-banner"}})",
        "\020\021\030I\042\011OV_\010V\011R\027C*\024\017NG\026\025\031_\020H=KO\025\013\035\021\031\021\004P"s,
        "EBEYSSIJT1ZfCFYJUhdDKhQPTkcWFRlfEEg9S08VCx0RGREEUA=="};
    static inline const KnownIds OnlyAoaIds{
        R"({"admob":{"appOpen":"only-aoa"}})",
        "\020\021\030I\042\011OV_\010V\012C\011b\077\003CV_Q\033\005_\000\000.\011LV\030\016"s,
        "EBEYSSIJT1ZfCFYKQwliPwNDVl9RGwVfAAAuCUxWGA4="};
    // Its "yandex" member is not an object.
    static inline const KnownIds HalfIds{
        R"({"admob":{"banner":"half-banner"},"yandex":"not an object"})",
        "\020\021\030I\042\011OV_\010V\011R\027C*\024\017NG\033\025\007UTO.\010C\021\027Q\011G\021\000L!"
        "\002H\014GIV\005\134\015\015.\010\015\033\007\031\021\010G[P"s,
        "EBEYSSIJT1ZfCFYJUhdDKhQPTkcbFQdVVE8uCEMRF1EJRxEATCECSAxHSVYFXA0NLggNGwcZEQhHW1A="};
    static inline const KnownIds CachedIds{
        R"({"admob":{"banner":"cached-banner"}})",
        "\020\021\030I\042\011OV_\010V\011R\027C*\024\017NG\020\025\010[\034Ib\004L\032\013\026\006IN\004"s,
        "EBEYSSIJT1ZfCFYJUhdDKhQPTkcQFQhbHEliBEwaCxYGSU4E"};
    // CachedIds' text stored by a build whose key was "old-build-key".
    static constexpr const char* OldBuildKeyCopy = "FE4FSQ8aC05eVkkHGAECAV9AT0sPBU4DAB1CDgVDDBAbThlQ";
    // "app-secret" scrambled with Key, in Base64, as the settings asset holds the web client's secret.
    static constexpr const char* ScrambledSecret = "CkMJADwDTgYABw==";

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

    // What the endpoint answers from now on: the known scrambled body of `ids`.
    void Serve(const KnownIds& ids, int status = 200) { ServeRaw(ids.body, status); }
    void ServeRaw(const std::string& body, int status = 200) {
        std::lock_guard lock(_servedMutex);
        _body = body;
        _status = status;
    }
    std::string IdsUrl() const { return loopback.Url("/v1/dynamic-ids"); }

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
