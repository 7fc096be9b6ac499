#include "foundation/attribution/MMPManager.h"

#include "engine/prefs/Prefs.h"
#include "foundation/FoundationServicesFixture.h"
#include "foundation/data/TRXData.h"
#include "sdk/analytics/AnalyticsClient.h"
#include "sdk/platform/DeviceUtility.h"

#include <optional>
#include <string>
#include <vector>

using RerozevavFoundation::Ads::AdPlatform;
using RerozevavFoundation::Data::TRXData;
using RerozevavFoundation::MMP::MMPManager;

namespace {

class MMPManagerTest : public FoundationServicesFixture {
protected:
    // The base fixture prepares the services first. The manager is then reset so that no instance
    // from an earlier test carries its state or callback into this one; TearDown undoes this in
    // reverse.
    void SetUp() override {
        FoundationServicesFixture::SetUp();
        MMPManager::ResetForTests();
    }
    void TearDown() override {
        MMPManager::ResetForTests();
        FoundationServicesFixture::TearDown();
    }
    // The game's start-up: the analytics manager first, then attribution.
    void StartUp() {
        FirebaseManager::Instance().Initialize(false);
        MMPManager::Instance().Initialize();
        SettledFrames(3);
    }
    // The next app run on the same device: saved data stays, the run's state and the services do not.
    void NextRun() {
        ResetStandIns();
        FirebaseManager::ResetForTests();
        MMPManager::ResetForTests();
        sdk::AnalyticsService::Get().Configure(dataDir, {});
        sdk::AttributionService::Get().Configure(dataDir, {});
        TRXData::SetIsFirstOpen(false);
    }
    static sdk::AttributionService& Attribution() { return sdk::AttributionService::Get(); }
    static sdk::AnalyticsClient& Analytics() { return sdk::AnalyticsService::Get().Analytics(); }
    // An absent property gives nullopt, which keeps "never reported" apart from a reported empty
    // or false value.
    static std::optional<std::string> VpnProperty() {
        const auto properties = Analytics().UserProperties();
        const auto it = properties.find("is_vpn_user");
        return it == properties.end() ? std::nullopt : std::optional(it->second);
    }
    // Returns copies of the records of one type in the order they were recorded, so callers can
    // index them by call order.
    static std::vector<nlohmann::json> Records(const char* type) {
        std::vector<nlohmann::json> out;
        for (const auto& record : Attribution().Records())
            if (record["type"] == type) out.push_back(record);
        return out;
    }
};

TEST_F(MMPManagerTest, VpnDecidesWhetherAttributionStarts) {
    // The expected columns follow two rules. A user is flagged if already flagged, or if the guard
    // is on, this is the first open and a VPN is active. Attribution starts when the user is not
    // flagged and no VPN is active, so a VPN with the guard off blocks the start but leaves no
    // flag.
    struct Case {
        const char* name;
        bool guard;
        bool firstOpen;
        bool flaggedBefore;
        bool vpn;
        bool flaggedAfter;
        bool started;
    };
    const Case cases[] = {
        {"first open on a VPN with the guard on", true, true, false, true, true, false},
        {"guard off on a VPN", false, true, false, true, false, false},
        {"later run on a VPN", true, false, false, true, false, false},
        {"first open without a VPN", true, true, false, false, false, true},
        {"flagged user without a VPN", true, false, true, false, true, false},
        {"flagged user with the guard off", false, false, true, false, true, false},
        {"later run without a VPN", true, false, false, false, false, true},
    };
    for (const Case& c : cases) {
        NextRun();
        // Wipes the flags the previous case saved. It has to come after NextRun, which writes the
        // first-open flag, and before the case's own values are stored.
        engine::Prefs::DeleteAll();
        UseSettings(
            std::string(R"({"_adjust": {"android": {"appToken": "testapptoken"}}, "_isGuardianEnabled": )") +
            (c.guard ? "true" : "false") + "}");
        TRXData::SetIsFirstOpen(c.firstOpen);
        TRXData::SetIsVPNFlagged(c.flaggedBefore);
        sdk::DeviceUtility::SetVpnActive(c.vpn);
        StartUp();
        EXPECT_EQ(TRXData::IsVPNFlagged(), c.flaggedAfter) << c.name;
        // The property goes out when the flag is newly set, not when it was already there: the
        // first row reports it, while the two rows flagged beforehand do not.
        EXPECT_EQ(VpnProperty().has_value(), c.flaggedAfter && !c.flaggedBefore) << c.name;
        EXPECT_EQ(Attribution().IsStarted(), c.started) << c.name;
    }
}

TEST_F(MMPManagerTest, AUserFirstSeenOnAVpnNeverSendsAttributionData) {
    TRXData::SetIsFirstOpen(true);
    sdk::DeviceUtility::SetVpnActive(true);
    StartUp();
    EXPECT_EQ(VpnProperty(), std::optional<std::string>("True"));
    MMPManager::Instance().LogEventByKey("inter_show_success");
    MMPManager::Instance().LogAdRevenue(AdPlatform::Max, "AppLovin", "inter", "interstitial", 0.01, "USD",
                                        "p");
    // One event and one ad revenue make two. The manager passes both calls on, and the service
    // refuses them because it was not started.
    EXPECT_EQ(Attribution().RefusedCount(), 2) << "the service was never started";

    NextRun();
    StartUp();
    EXPECT_FALSE(Attribution().IsStarted()) << "no VPN now, but the flag stays";
    EXPECT_TRUE(Attribution().Records().empty());
    EXPECT_TRUE(Analytics().UserId().empty()) << "no device id without attribution";
}

TEST_F(MMPManagerTest, StartUsesTheFixedConfigurationAndHandsTheDeviceIdToAnalytics) {
    StartUp();
    const auto starts = Records("start");
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts[0]["appTokenFingerprint"], "acbf4189") << "the authored settings' token, testapptoken";
    EXPECT_EQ(starts[0]["environment"], "production");
    EXPECT_EQ(starts[0]["logLevel"], "error");
    EXPECT_EQ(starts[0]["sendInBackground"], true);
    EXPECT_EQ(starts[0]["deferredDeepLinkOpening"], true);
    // No callback was set before the start, so the configuration reports none; the deep link test
    // covers the opposite case.
    EXPECT_EQ(starts[0]["deferredDeepLinkCallback"], false);
    EXPECT_EQ(starts[0]["consentWaitSeconds"], 90);
    // The attribution service delivers the device id after its start, and the manager passes it on
    // as the analytics user id.
    EXPECT_EQ(Analytics().UserId(), sdk::AttributionScenario().deviceId);
}

TEST_F(MMPManagerTest, DeferredDeepLinkReachesTheCallbackWhenOneIsSet) {
    sdk::AttributionScenario scenario;
    scenario.deferredDeepLink = "webrope://skin/3";
    Attribution().SetScenario(scenario);
    std::string link;
    // Set before StartUp, because the start configuration records whether a callback exists. The
    // callback writes to a local, which must stay alive until the link has been delivered.
    MMPManager::Instance().SetDeferredDeepLinkCallback([&](const std::string& l) { link = l; });
    StartUp();
    EXPECT_EQ(Records("start").at(0)["deferredDeepLinkCallback"], true);
    EXPECT_EQ(link, "webrope://skin/3");
}

TEST_F(MMPManagerTest, EmptyDeviceIdIsIgnored) {
    sdk::AttributionScenario scenario;
    scenario.deviceId = "";
    Attribution().SetScenario(scenario);
    // Queued before initialisation, where the last id given wins. Had the empty device id been
    // passed on, it would have replaced this one.
    FirebaseManager::Instance().SetFirebaseUserId("kept-id");
    StartUp();
    EXPECT_TRUE(Attribution().IsStarted());
    EXPECT_EQ(Analytics().UserId(), "kept-id");
}

TEST_F(MMPManagerTest, EventsByKeyGoOutOnlyWithAToken) {
    StartUp();
    MMPManager& mmp = MMPManager::Instance();
    mmp.LogEventByKey("inter_show_success");  // authored token
    mmp.LogEventByKey("banner_show_success"); // authored, empty token
    mmp.LogEventByKey("mrec_show_success");   // no entry
    // An empty token given directly is dropped just like a key whose authored token is empty.
    mmp.LogEvent("");
    mmp.LogEvent("abc123");
    const auto events = Records("event");
    // Five calls leave two events: the key with an authored token and the direct token abc123.
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0]["token"], "tst0is");
    EXPECT_EQ(events[1]["token"], "abc123");
    EXPECT_EQ(Attribution().RefusedCount(), 0) << "keys without a token never reach the service";
}

TEST_F(MMPManagerTest, AdRevenueGoesOutUnderTheSourceOfItsNetwork) {
    StartUp();
    MMPManager& mmp = MMPManager::Instance();
    // The rows are in sending order, because the records are compared with them by index further
    // down.
    const std::pair<AdPlatform, const char*> sources[] = {
        {AdPlatform::IronSource, "ironsource_sdk"}, {AdPlatform::Max, "applovin_max_sdk"},
        {AdPlatform::Admob, "admob_sdk"},           {AdPlatform::Yandex, "yandex_sdk"},
        {AdPlatform::TopOn, "topon_sdk"},           {AdPlatform::Odeeo, "odeeo_sdk"},
    };
    for (const auto& [platform, source] : sources) {
        EXPECT_EQ(MMPManager::GetAdRevenuePlatform(platform), source);
        mmp.LogAdRevenue(platform, "NetworkX", "unit_1", "banner", 0.002, "USD", "home");
    }
    const auto revenues = Records("ad_revenue");
    ASSERT_EQ(revenues.size(), 6u);
    for (std::size_t i = 0; i < revenues.size(); ++i) {
        EXPECT_EQ(revenues[i]["source"], sources[i].second);
        EXPECT_EQ(revenues[i]["network"], "NetworkX");
        EXPECT_EQ(revenues[i]["unit"], "unit_1");
        EXPECT_EQ(revenues[i]["placement"], "home");
        EXPECT_EQ(revenues[i]["revenue"], 0.002);
        EXPECT_EQ(revenues[i]["currency"], "USD");
        EXPECT_EQ(revenues[i]["impressionsCount"], 1);
        // Searches the whole serialised record, so the format would be found under any field name.
        // This works because none of the other values sent contains the word banner.
        EXPECT_FALSE(revenues[i].dump().find("banner") != std::string::npos) << "the format is not reported";
    }
    // A platform without a source name: the service refuses a revenue without a source.
    EXPECT_EQ(MMPManager::GetAdRevenuePlatform(AdPlatform::Transsion), "");
    mmp.LogAdRevenue(AdPlatform::Transsion, "NetworkX", "unit_1", "banner", 0.002, "USD", "home");
    // The six revenues before were accepted, so the single refusal belongs to the platform with
    // the empty source.
    EXPECT_EQ(Attribution().RefusedCount(), 1);
}

TEST_F(MMPManagerTest, SecondNetworksPaidValueIsConvertedFromMicros) {
    StartUp();
    MMPManager::Instance().LogAdmobRevenue(1234567, "EUR");
    const auto revenues = Records("ad_revenue");
    ASSERT_EQ(revenues.size(), 1u);
    EXPECT_EQ(revenues[0]["source"], "admob_sdk");
    // 1234567 micros divided by 1000000 is 1.234567. The comparison allows for the rounding of
    // that floating-point division.
    EXPECT_DOUBLE_EQ(revenues[0]["revenue"].get<double>(), 1.234567);
    EXPECT_EQ(revenues[0]["currency"], "EUR");
}

TEST_F(MMPManagerTest, AdvertisingIdArrivesOnTheMainThread) {
    // The test body runs on the main thread, so its id is the reference for the callback. The
    // manager is not started here: the advertising id can be had without attribution.
    const auto mainId = std::this_thread::get_id();
    std::optional<std::string> id;
    bool onMain = false;
    MMPManager::Instance().GetAdvertisingId([&](const std::string& value) {
        id = value;
        onMain = std::this_thread::get_id() == mainId;
    });
    // Has to be an assertion that stops the test, since the optional is dereferenced next.
    ASSERT_TRUE(SettleUntil([&] { return id.has_value(); }));
    EXPECT_EQ(*id, sdk::AttributionScenario().advertisingId);
    EXPECT_TRUE(onMain);
}

TEST_F(MMPManagerTest, MissingSettingsLeaveAttributionOff) {
    // Dropping the held settings makes the next access load them again, this time from a root
    // without the asset.
    RerozevavFoundation::Config::DoduzuvarEruRiveruraDivevu::SetAppSettings(nullptr);
    engine::Resources::SetRoot(dataDir); // no assets here
    StartUp();
    EXPECT_FALSE(Attribution().IsStarted());
    EXPECT_TRUE(log.Contains("no RerozevavAppSettings asset", engine::LogLevel::Error));
    // The resource root is shared by all tests in the process, so it is put back. The checks above
    // do not return on failure, so this line is still reached.
    engine::Resources::SetRoot(engine::Resources::BuildRoot());
}

} // namespace
