/*
 * The tests start the foundation's root object and follow its start-up: it assembles its
 * components, stamps the first open, applies cached ad ids and, if they are out of date, downloads
 * new ones. Settings, stored ids, clock and network state must be arranged before StartRoot,
 * because much of this happens while the component is being added. Some checks therefore stand
 * directly after StartRoot, to catch the state before the refresh ends, and others after
 * SettleStartUp. Each download is judged by the requests that reached the loopback server.
 */
#include "foundation/RerozevavSDK.h"

#include "engine/core/SceneObject.h"
#include "engine/system/DateTime.h"
#include "engine/web/WebRequestOptions.h"
#include "foundation/SdkScenarios.h"
#include "foundation/startup/StartupFixture.h"
#include "foundation/web/RestClient.h"
#include "sdk/platform/DeviceUtility.h"
#include "sdk/platform/PlatformBridge.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

using RerozevavFoundation::RerozevavSDK;
using RerozevavFoundation::Network::RestClient;

namespace {

class RerozevavSDKTest : public StartupFixture {
protected:
    void SetUp() override {
        StartupFixture::SetUp();
        // Settings have to be in place before a test starts the root, which reads them as it comes
        // up.
        UseAppSettings(IdsUrl(), Key);
    }

    // Settings naming the loopback endpoint; with Key, the secret "app-secret" scrambled with it.
    void UseAppSettings(const std::string& url, const std::string& key) {
        // Any other key would unscramble the fixed secret to something else, so only Key or an
        // empty key is accepted.
        ASSERT_TRUE(key.empty() || key == Key) << "the known secret is scrambled with Key";
        const std::string secret = key.empty() ? "" : ScrambledSecret;
        // The values are pasted into the JSON unescaped, so the address and key must not contain
        // quotes or backslashes.
        UseSettings(R"({"AndroidAppSecret": ")" + secret + R"(", "runtimeUrlAndroid": ")" + url +
                    R"(", "runtimeCodeAndroid": ")" + key +
                    R"(", "crossPromotionUrl": "https://xpromo.example.test",
                        "_admob": {"android": {"mrec": "authored-mrec"}}})");
    }

    // The boot object of the loading scene with the root on it.
    void StartRoot() {
        // The component is added by its registered name, as scene data would name it.
        root = world().CreateObject("RerozevavSDK");
        root->AddComponent("RerozevavSDK");
        // The raw pointer cannot show that the object is gone; this reference can.
        rootRef = root;
    }
    // A download (or its absence) has run to its end.
    void SettleStartUp() {
        // The flag turns true when a download ends and also when none is due, so this works for
        // every start-up path.
        ASSERT_TRUE(RunUntil([] { return RerozevavSDK::IsRuntimeApiLoaded(); }));
        // The extra frames give a surplus request or event time to show up.
        SettledFrames(2);
    }

    // An earlier run's successful download of `ids`, `ago` before now.
    void StoreDownload(const KnownIds& ids, engine::TimeSpan ago) {
        // A negative age puts the stamp in the future, which is how a clock that was set back is
        // imitated.
        TRXData::SetLastSuccessLoadDynamicID(engine::DateTime::Now() - ago);
        TRXData::SetRuntimeDynamicIDs(ids.stored);
    }

    // Lists components in the order they were attached, which the assembly test compares.
    std::vector<std::string> ComponentNames() const {
        std::vector<std::string> names;
        for (const auto& component : root->Components())
            names.push_back(component->TypeName());
        return names;
    }

    engine::Ref<engine::SceneObject> rootRef;
};

// The exact list pins both the order and the number, so a component added, dropped or moved in the
// root has to be reflected here.
TEST_F(RerozevavSDKTest, AssemblesTheFoundationOnItsOwnObjectInOrder) {
    StartRoot();
    EXPECT_EQ(ComponentNames(),
              (std::vector<std::string>{"RerozevavSDK", "TRXMainThreadDispatcher", "RestClient",
                                        "InAppUpdateController", "TRXBannerAd", "TRXMrecAd", "TRXAppOpenAd",
                                        "TRXInterstitialAd", "TRXRewardedAd", "TRXIconAudioAd",
                                        "TRXNativeOverlayAd"}));
    EXPECT_EQ(RestClient::Instance(), root->GetComponent<RestClient>());
}

// The secret goes only to addresses of the configured cross-promotion service. A request to
// another host gets no such header at all, which keeps it from leaking.
TEST_F(RerozevavSDKTest, HandsTheWebClientTheUnscrambledSecretForTheServiceAddressOnly) {
    StartRoot();
    engine::WebRequestOptions service;
    service.url = "https://xpromo.example.test/v1/cross-promotion/ads";
    RestClient::InjectHeaders(service);
    ASSERT_TRUE(service.headers.Has("secret"));
    EXPECT_EQ(service.headers.Get("secret"), "app-secret");

    engine::WebRequestOptions other;
    other.url = "https://elsewhere.example.test/";
    RestClient::InjectHeaders(other);
    EXPECT_FALSE(other.headers.Has("secret"));
}

TEST_F(RerozevavSDKTest, WithoutAUsableSecretTheServiceGetsItEmpty) {
    // The three cases are no secret, a secret without a key, and a secret that is not valid
    // base64. In each, the header is still sent to the service but is empty, and other hosts still
    // get none.
    StartRoot();
    // The web client reads the held settings afresh on every request.
    for (const char* settings : {R"({"AndroidAppSecret": "", "runtimeCodeAndroid": "k3y-Of-test")",
                                 R"({"AndroidAppSecret": "BgIZ", "runtimeCodeAndroid": "")",
                                 R"({"AndroidAppSecret": "%%not-base64%%", "runtimeCodeAndroid": "k3y")"}) {
        SCOPED_TRACE(settings);
        // The fragments above lack their closing brace; the service address and the brace are
        // added here.
        UseSettings(std::string(settings) + R"(, "crossPromotionUrl": "https://xpromo.example.test"})");
        engine::WebRequestOptions service;
        service.url = "https://xpromo.example.test/v1/cross-promotion/ads";
        RestClient::InjectHeaders(service);
        ASSERT_TRUE(service.headers.Has("secret"));
        EXPECT_EQ(service.headers.Get("secret"), "");

        engine::WebRequestOptions other;
        other.url = "https://elsewhere.example.test/";
        RestClient::InjectHeaders(other);
        EXPECT_FALSE(other.headers.Has("secret"));
    }
}

// The reference would read as null had the scene change destroyed the root with its scene.
TEST_F(RerozevavSDKTest, TheRootSurvivesSceneLoads) {
    StartRoot();
    SettleStartUp();
    ASSERT_TRUE(world().LoadScene("GamePlay"));
    SettledFrames(2);
    EXPECT_EQ(world().ActiveSceneName(), "GamePlay");
    ASSERT_TRUE(rootRef.Get());
    EXPECT_TRUE(RestClient::Instance());
}

// The stamp is set as soon as the root starts, without waiting for the network. The ids stay empty
// until the download ends; then they are applied, stored for the next run and reported by one
// event.
TEST_F(RerozevavSDKTest, FirstRunStampsTheFirstOpenAndDownloadsTheIds) {
    Serve(Ids);
    StartRoot();
    EXPECT_TRUE(TRXData::IsFirstOpen());
    EXPECT_EQ(TRXData::FirstOpenDate().ToString(), engine::DateTime::Now().ToString());
    EXPECT_FALSE(RerozevavSDK::IsRuntimeApiLoaded()) << "the refresh runs";
    EXPECT_EQ(HeldIds().admobBanner, "") << "no cached copy to apply";

    SettleStartUp();
    ASSERT_EQ(loopback.Requests().size(), 1u);
    EXPECT_EQ(HeldIds().admobBanner, "dyn-banner");
    EXPECT_EQ(TRXData::RuntimeDynamicIDs(), Ids.stored);
    EXPECT_EQ(DownloadEvents(), std::vector<std::string>{"True"});
}

// A stored date alone marks this as a later run: the four-day-old value stays and the first-open
// flag is false.
TEST_F(RerozevavSDKTest, ALaterRunKeepsTheFirstOpenDate) {
    const engine::DateTime firstOpen = engine::DateTime::Now().AddDays(-4);
    TRXData::SetFirstOpenDate(firstOpen);
    StartRoot();
    EXPECT_FALSE(TRXData::IsFirstOpen());
    EXPECT_EQ(TRXData::FirstOpenDate().ToString(), firstOpen.ToString());
}

// One age of the last successful download and whether it calls for a new one.
struct HourCase {
    const char* name;
    double secondsAgo;
    bool downloads;
};

class RerozevavSDKRefreshAge : public RerozevavSDKTest, public ::testing::WithParamInterface<HourCase> {};

// The limit is strict: 3600 seconds does not download, 3601 does. The cached ids are in use either
// way, so ads have ids while a refresh runs.
TEST_P(RerozevavSDKRefreshAge, AppliesTheCachedIdsAndDownloadsOnlyPastOneHour) {
    StoreDownload(CachedIds, engine::TimeSpan::FromSeconds(GetParam().secondsAgo));
    Serve(Ids);
    StartRoot();
    EXPECT_EQ(HeldIds().admobBanner, "cached-banner") << "the cached copy is applied before any refresh";
    // With nothing to download, start-up counts as finished at once; otherwise it stays open until
    // the answer arrives.
    EXPECT_EQ(RerozevavSDK::IsRuntimeApiLoaded(), !GetParam().downloads);

    SettleStartUp();
    EXPECT_EQ(loopback.Requests().size(), GetParam().downloads ? 1u : 0u);
    EXPECT_EQ(HeldIds().admobBanner, GetParam().downloads ? "dyn-banner" : "cached-banner");
}

// The function at the end turns each case's name into part of the test name, so names must be
// unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(LastSuccess, RerozevavSDKRefreshAge,
                         ::testing::Values(HourCase{"HalfAnHourAgo", 1800, false},
                                           HourCase{"ExactlyOneHourAgo", 3600, false},
                                           HourCase{"OneHourAndASecondAgo", 3601, true},
                                           HourCase{"ADayAgo", 86400, true},
                                           // A device clock set back before the last success.
                                           HourCase{"TwoHoursAheadOfTheClock", -7200, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RerozevavSDKTest, AClockSetBackDownloadsOnlyOnceItPassesTheLastSuccessByAnHour) {
    // The last success lies two hours ahead of the clock, so its age is negative and no download
    // is due.
    StoreDownload(CachedIds, engine::TimeSpan::FromHours(-2));
    StartRoot();
    SettleStartUp();
    EXPECT_TRUE(loopback.Requests().empty());

    // The next run, with the clock three hours and a minute later.
    world().DestroyNow(root);
    // Three hours and a minute forward, less the two hours the stamp was ahead, makes it an hour
    // and a minute old: just past the limit.
    wallClock().Advance(3 * 3600 + 60);
    Serve(Ids);
    StartRoot();
    SettleStartUp();
    EXPECT_EQ(loopback.Requests().size(), 1u);
}

// Ids five hours old would be due for a refresh; being offline is what stops it. Start-up finishes
// without waiting, and no event is sent because no download was tried.
TEST_F(RerozevavSDKTest, WithoutANetworkTheCachedIdsStayAndNothingIsDownloaded) {
    StoreDownload(CachedIds, engine::TimeSpan::FromHours(5));
    engine::Web::SetReachability(engine::NetworkReachability::NotReachable);
    Serve(Ids);
    StartRoot();
    EXPECT_TRUE(RerozevavSDK::IsRuntimeApiLoaded()) << "at once";
    SettledFrames(3);
    EXPECT_TRUE(loopback.Requests().empty());
    EXPECT_EQ(HeldIds().admobBanner, "cached-banner");
    EXPECT_TRUE(DownloadEvents().empty());
}

TEST_F(RerozevavSDKTest, ADeviceScenarioThatForcesTheDeviceOfflineMeansNoDownload) {
    // Written before the root starts, since the root loads the scenario and applies its offline
    // state before deciding on a download.
    WriteDataFile(sdk::DeviceScenario::FileName, R"({"offline": true})");
    StoreDownload(CachedIds, engine::TimeSpan::FromHours(5));
    Serve(Ids);
    StartRoot();
    EXPECT_EQ(engine::Web::Reachability(), engine::NetworkReachability::NotReachable);
    EXPECT_TRUE(RerozevavSDK::IsRuntimeApiLoaded()) << "at once";
    SettledFrames(3);
    EXPECT_TRUE(loopback.Requests().empty());
    EXPECT_EQ(HeldIds().admobBanner, "cached-banner");
}

// Mobile data counts as a connection; the refresh does not wait for a local network.
TEST_F(RerozevavSDKTest, ACarrierConnectionIsEnoughToDownload) {
    engine::Web::SetReachability(engine::NetworkReachability::ReachableViaCarrierDataNetwork);
    Serve(Ids);
    StartRoot();
    SettleStartUp();
    EXPECT_EQ(loopback.Requests().size(), 1u);
}

// A ten-minute-old success would normally rule out a download. A copy that cannot be read cancels
// that: it is logged, no ids are applied, and a fresh download replaces it.
TEST_F(RerozevavSDKTest, ACachedCopyThatNoLongerReadsIsErasedAndDownloadedAgainWithinTheHour) {
    // Stored by a build whose key was another one.
    TRXData::SetLastSuccessLoadDynamicID(engine::DateTime::Now().AddMinutes(-10));
    TRXData::SetRuntimeDynamicIDs(OldBuildKeyCopy);
    Serve(Ids);
    StartRoot();
    EXPECT_TRUE(log.Contains("trx_DynamicIds", engine::LogLevel::Error));
    EXPECT_EQ(HeldIds().admobBanner, "");
    EXPECT_FALSE(RerozevavSDK::IsRuntimeApiLoaded());

    SettleStartUp();
    EXPECT_EQ(loopback.Requests().size(), 1u);
    EXPECT_EQ(HeldIds().admobBanner, "dyn-banner");
    EXPECT_EQ(TRXData::RuntimeDynamicIDs(), Ids.stored);
}

// Either gap alone ends the refresh, yet the loaded flag must still turn true, or whatever waits
// for start-up would hang.
TEST_F(RerozevavSDKTest, AnEmptyAddressOrKeyEndsTheRefreshWithoutARequestOrEvent) {
    for (const auto& [url, key] :
         std::vector<std::pair<std::string, std::string>>{{"", Key}, {IdsUrl(), ""}}) {
        SCOPED_TRACE(url.empty() ? "no address" : "no key");
        UseAppSettings(url, key);
        StartRoot();
        SettleStartUp();
        EXPECT_TRUE(loopback.Requests().empty());
        EXPECT_TRUE(DownloadEvents().empty());
        // Removes this round's root so that the next round's is not treated as a second one.
        world().DestroyNow(root);
    }
}

TEST_F(RerozevavSDKTest, ASecondRootIsRemovedAndLeavesTheFirstOneServing) {
    StartRoot();
    SettleStartUp();
    engine::SceneObject* first = root;
    // Held by reference because the object is destroyed within a frame; a plain pointer could not
    // be asked whether it still exists.
    engine::Ref<engine::SceneObject> second = world().CreateObject("Second");
    second->AddComponent("RerozevavSDK");
    SettledFrames(1);
    EXPECT_FALSE(second.Get());
    EXPECT_TRUE(log.Contains("second foundation root", engine::LogLevel::Warning));
    // Removing the second root must not take the shared web client with it: the instance still
    // belongs to the first object.
    EXPECT_EQ(&RestClient::Instance()->Owner(), first);
    EXPECT_TRUE(RerozevavSDK::IsRuntimeApiLoaded());
    EXPECT_EQ(loopback.Requests().size(), 1u) << "only the first root downloaded";
}

// Starting the root is what loads the scenario file; the test itself never passes it to the
// platform.
TEST_F(RerozevavSDKTest, TheStandInsTakeTheirScenariosFromTheDataFolderFirst) {
    WriteDataFile(sdk::DeviceScenario::FileName, R"({"vpnActive": true})");
    StartRoot();
    // Comparing with a filled optional also requires the call to have succeeded, as a failed one
    // returns no value.
    EXPECT_EQ(sdk::PlatformBridge::CallStaticBool(sdk::DeviceUtility::ClassName,
                                                  sdk::DeviceUtility::IsVpnActiveMethod),
              std::optional<bool>(true));
}

// Loading from a folder without scenario files must leave earlier values alone, not reset them to
// defaults.
TEST_F(RerozevavSDKTest, WithoutScenarioFilesTheStandInsKeepWhatTheyHad) {
    sdk::AttributionScenario attribution;
    attribution.deviceId = "kept-device";
    sdk::AttributionService::Get().SetScenario(attribution);
    RerozevavFoundation::SdkScenarios::LoadFrom(dataDir);
    EXPECT_EQ(sdk::AttributionService::Get().Scenario().deviceId, "kept-device");
    // The fallback is true, so a failed call fails the test instead of passing as "no VPN".
    EXPECT_FALSE(sdk::PlatformBridge::CallStaticBool(sdk::DeviceUtility::ClassName,
                                                     sdk::DeviceUtility::IsVpnActiveMethod)
                     .value_or(true));
}

TEST_F(RerozevavSDKTest, AnUnreadableScenarioFileIsLoggedAndTheOthersStillLoad) {
    // The JSON is cut off after the key, so it cannot be parsed. The error must name this file,
    // and the device scenario must still take effect.
    WriteDataFile(sdk::AttributionScenario::FileName, R"({"deviceId": )");
    WriteDataFile(sdk::DeviceScenario::FileName, R"({"vpnActive": true})");
    RerozevavFoundation::SdkScenarios::LoadFrom(dataDir);
    EXPECT_TRUE(log.Contains(sdk::AttributionScenario::FileName, engine::LogLevel::Error));
    EXPECT_TRUE(sdk::PlatformBridge::CallStaticBool(sdk::DeviceUtility::ClassName,
                                                    sdk::DeviceUtility::IsVpnActiveMethod)
                    .value_or(false));
}

} // namespace
