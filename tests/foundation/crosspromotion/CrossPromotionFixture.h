/*
 * A test scripts the list answer with AnswerAds, steps frames while the client talks to the
 * server, then reads back what was recorded. Server handlers run on the server's own threads while
 * the test body runs on the main one, so the scripted answer sits behind a mutex. Reports are not
 * pushed to the test: the helpers filter the server's request record anew on each call. Counts are
 * therefore totals since set-up, not since the last look.
 */
#pragma once
// The cross-promotion service on a loopback server (its list answer set by the test, optionally held
// back until released; every report recorded), the web client on the foundation's root pointed at
// it, the attribution stand-in for the advertising id, and a recording address opener in place of
// the system browser.

#include "engine/web/WebFixture.h"
#include "foundation/web/FixedRestSettings.h"

#include "engine/system/AppInfo.h"
#include "engine/web/Web.h"
#include "foundation/crosspromotion/CrossPromotionAdManager.h"
#include "foundation/web/RestClient.h"
#include "sdk/attribution/AttributionService.h"
#include "sdk/platform/PlatformBridge.h"

#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <string>
#include <vector>

class CrossPromotionFixture : public WebFixture {
protected:
    using Manager = RerozevavFoundation::CrossPromotion::CrossPromotionAdManager;
    using TRXAd = RerozevavFoundation::CrossPromotion::TRXAd;

    // The adjacent raw strings join into one JSON array with a single ad, id 7. Tests compare
    // against these exact values, so changing one here changes what they must expect.
    static constexpr const char* OneAd =
        R"([{"id":7,"title":"Rope Hero","videoUrl":"https://cdn.example.com/v/7.mp4",)"
        R"("trackingUrl":"https://track.example.com/c?id=7","packageBundle":"com.example.ropehero",)"
        R"("ctaTexts":["Play now"]}])";
    static constexpr const char* AdvertisingId = "38400000-8cf0-11bd-b23e-10b96e40000d";

    void SetUp() override {
        WebFixture::SetUp();
        // This package id becomes the middle part of the ad group that a tap appends to the
        // tracking address.
        engine::AppInfo::SetPackageId("com.example.webrope");
        engine::AppInfo::SetVersion("2.4.1");
        sdk::PlatformBridge::Reset();
        sdk::AttributionService::Get().Reset();
        sdk::AttributionService::Get().Configure(dataDir, {});
        // Records the address and returns true, so the caller sees a successful open. The lambda
        // captures this fixture, which is why TearDown has to take it out again.
        engine::Web::SetUrlOpener([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });

        auto& s = loopback.server();
        s.Get(Manager::ADS_PATH, [this](const httplib::Request& req, httplib::Response& res) {
            loopback.Record(req);
            bool hold = false;
            {
                // Status, body and hold flag are read under one lock, so an answer never mixes two
                // AnswerAds calls.
                std::lock_guard lock(_answerMutex);
                hold = _holdAds;
                res.status = _adsStatus;
                res.set_content(_adsBody, "application/json");
            }
            // The wait happens outside the lock: holding the mutex here would block AnswerAds on
            // the test thread until the release.
            if (hold) loopback.HoldUntilReleased();
        });
        s.Post(Manager::AD_ACTION_PATH, [this](const httplib::Request& req, httplib::Response& res) {
            loopback.Record(req);
            res.set_content("{}", "application/json");
        });
        loopback.Start();
        // The settings contain the server's port, so they are built after Start.
        RerozevavFoundation::Network::RestClient::SetSettings(
            FixedRestSettings::Make(std::nullopt, "http://127.0.0.1:" + std::to_string(loopback.Port())));
        root = world().CreateObject("RerozevavSDK");
        root->AddComponent<RerozevavFoundation::Network::RestClient>();
    }
    void TearDown() override {
        sdk::AttributionService::Get().Reset();
        WebFixture::TearDown();
        // Clears the opener that captured this fixture; left in place, it would write to a
        // destroyed object in a later test.
        engine::Web::SetUrlOpener(nullptr);
        sdk::PlatformBridge::Reset();
        engine::AppInfo::Reset();
    }

    // What the list download answers from now on.
    void AnswerAds(int status, std::string body, bool hold = false) {
        // Changes all three values together for requests handled from here on; an answer already
        // copied out by the handler keeps its old values.
        std::lock_guard lock(_answerMutex);
        _adsStatus = status;
        _adsBody = std::move(body);
        _holdAds = hold;
    }

    // Matches the path exactly and keeps the order of arrival. The result is a copy, so it does
    // not grow as further requests come in.
    std::vector<LoopbackServer::Seen> RequestsTo(const std::string& path) const {
        std::vector<LoopbackServer::Seen> found;
        for (auto& seen : loopback.Requests())
            if (seen.path == path) found.push_back(seen);
        return found;
    }
    std::vector<std::string> ReportBodies() const {
        std::vector<std::string> bodies;
        for (auto& seen : RequestsTo(Manager::AD_ACTION_PATH))
            bodies.push_back(seen.body);
        return bodies;
    }
    // Frames until `count` reports arrived, then a little longer so a report too many would show.
    bool SettleReports(size_t count) {
        const bool arrived = StepUntilReal([&] { return ReportBodies().size() >= count; });
        // The condition is never true, so this steps for the whole 0.3 seconds. With a count of 0
        // it is the only real wait.
        StepUntilReal([] { return false; }, 0.3);
        // The count is taken again and must match exactly: waiting for 1 and finding 2 gives
        // false, although the first wait succeeded.
        return arrived && ReportBodies().size() == count;
    }
    // The condition also holds before a request has begun, so step far enough for the request to
    // start before relying on this.
    bool StepUntilNotLoading() {
        return StepUntilReal([] { return !Manager::Instance().IsAdLoading(); });
    }

    // A file that cannot be opened gives an empty string, the same as an empty file; use
    // CacheExists to tell them apart.
    static std::string ReadFile(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // Replaces the whole file. The temporary stream closes at the end of the statement, so the
    // text is on disk when the call returns.
    static void WriteCache(const std::string& text) {
        std::ofstream(Manager::CacheFilePath(), std::ios::binary) << text;
    }
    static bool CacheExists() { return std::filesystem::exists(Manager::CacheFilePath()); }

    engine::SceneObject* root = nullptr;
    std::vector<std::string> opened;

private:
    // Guards the three fields below, which the test thread writes and the server's threads read.
    std::mutex _answerMutex;
    int _adsStatus = 200;
    std::string _adsBody = OneAd;
    bool _holdAds = false;
};
