/*
 * Checks the scenario types of the attribution, consent, store update and device simulations,
 * first as JSON text and then as files in a data directory. Good text fills the fields, bad text
 * is logged and changes nothing, and an unknown field only causes a warning. The last test goes
 * through the services themselves: each one finds its own file name in the directory and keeps the
 * scenario it loaded. Those services are shared by the whole process, so that test has to reset
 * them when it is done.
 */
#include "sdk/attribution/AttributionService.h"
#include "sdk/consent/ConsentService.h"
#include "sdk/platform/DeviceUtility.h"
#include "sdk/platform/PlatformBridge.h"
#include "sdk/store/StoreUpdateService.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

namespace {

TEST(ServiceScenario, EachScenarioReadsEveryField) {
    sdk::AttributionScenario attribution;
    // The text names each field that is checked below, so a field missing from the registration
    // would show up as a value that was not read.
    ASSERT_TRUE(sdk::AttributionScenario::FromJson(
        R"({"deviceId": "", "advertisingId": "ad-1", "limitAdTracking": true, "deferredDeepLink": "x://y",
            "latencyMs": 20})",
        "test", attribution));
    EXPECT_EQ(attribution.deviceId, "");
    EXPECT_EQ(attribution.advertisingId, "ad-1");
    EXPECT_TRUE(attribution.limitAdTracking);
    EXPECT_EQ(attribution.deferredDeepLink, "x://y");
    EXPECT_EQ(attribution.latencyMs, 20);

    sdk::ConsentScenario consent;
    // The user's choice is given as the name of an enumerator and has to arrive as the matching
    // enum value.
    ASSERT_TRUE(sdk::ConsentScenario::FromJson(
        R"({"consentRequired": false, "formAvailable": false, "updateFails": true, "formLoadFails": true,
            "userChoice": "DoNotConsent", "privacyOptionsRequired": true, "latencyMs": 5})",
        "test", consent));
    EXPECT_FALSE(consent.consentRequired);
    EXPECT_FALSE(consent.formAvailable);
    EXPECT_TRUE(consent.updateFails);
    EXPECT_TRUE(consent.formLoadFails);
    EXPECT_EQ(consent.userChoice, sdk::ConsentChoice::DoNotConsent);
    EXPECT_TRUE(consent.privacyOptionsRequired);
    EXPECT_EQ(consent.latencyMs, 5);

    sdk::StoreUpdateScenario store;
    ASSERT_TRUE(sdk::StoreUpdateScenario::FromJson(
        R"({"storeInstalled": false, "queryFails": true, "availableVersionCode": 12, "immediateAllowed": false,
            "flexibleAllowed": false, "updateInProgress": true, "userChoice": "Cancel", "latencyMs": 7})",
        "test", store));
    EXPECT_FALSE(store.storeInstalled);
    EXPECT_TRUE(store.queryFails);
    EXPECT_EQ(store.availableVersionCode, 12);
    EXPECT_FALSE(store.immediateAllowed);
    EXPECT_FALSE(store.flexibleAllowed);
    EXPECT_TRUE(store.updateInProgress);
    EXPECT_EQ(store.userChoice, sdk::UpdateChoice::Cancel);
    EXPECT_EQ(store.latencyMs, 7);

    sdk::DeviceScenario device;
    // The permissions and the unhandled actions are JSON arrays that are looked up by content
    // afterwards. The answers form an object that maps a permission name to a result, so "b" gets
    // its own result while other names fall to the default answer.
    ASSERT_TRUE(sdk::DeviceScenario::FromJson(
        R"({"apiLevel": 30, "grantedPermissions": ["a"], "answers": {"b": "DeniedDontAskAgain"},
            "defaultAnswer": "Denied", "deviceUtilityInstalled": false, "vpnActive": true, "hasActivity": false,
            "unhandledActions": ["android.settings.SETTINGS"]})",
        "test", device));
    EXPECT_EQ(device.apiLevel, 30);
    EXPECT_TRUE(device.grantedPermissions.contains("a"));
    EXPECT_EQ(device.answers.at("b"), sdk::PermissionResult::DeniedDontAskAgain);
    EXPECT_EQ(device.defaultAnswer, sdk::PermissionResult::Denied);
    EXPECT_FALSE(device.deviceUtilityInstalled);
    EXPECT_TRUE(device.vpnActive);
    EXPECT_FALSE(device.hasActivity);
    EXPECT_TRUE(device.unhandledActions.contains("android.settings.SETTINGS"));
}

TEST(ServiceScenario, BadDataIsRejectedWholeAndNamesTheSourceAndField) {
    struct Case {
        const char* json;
        const char* needle;
    };
    // The needle is the field's name when a value is wrong, or the reason when the text as a whole
    // can't be used.
    const Case cases[] = {
        {R"({"latencyMs": 10, "userChoice": "Maybe"})", "userChoice"},
        {R"({"consentRequired": "yes"})", "consentRequired"},
        {R"({"latencyMs": -1})", "latencyMs"},
        {R"([true])", "expected a JSON object"},
        {R"({"latencyMs": )", "not valid JSON"},
    };
    for (const Case& c : cases) {
        engine::LogCapture log;
        // Its latency starts at 0. In the first case a valid latency of 10 stands next to a bad
        // choice, so a result of 10 would mean that part of a rejected text was applied.
        sdk::ConsentScenario scenario;
        EXPECT_FALSE(sdk::ConsentScenario::FromJson(c.json, "scenarios/consent.json", scenario)) << c.json;
        EXPECT_TRUE(log.Contains("scenarios/consent.json", engine::LogLevel::Error)) << c.json;
        EXPECT_TRUE(log.Contains(c.needle, engine::LogLevel::Error)) << c.json;
        EXPECT_EQ(scenario.latencyMs, 0) << "nothing of a rejected scenario is applied: " << c.json;
    }
    // Stays in place for both checks below: the error from the device scenario and the warning
    // from the store scenario.
    engine::LogCapture log;
    sdk::DeviceScenario device;
    // The bad value sits inside a map, so the message has to give the path "answers.p". The valid
    // level of 29 is rejected with it and the default of 34 remains.
    EXPECT_FALSE(
        sdk::DeviceScenario::FromJson(R"({"apiLevel": 29, "answers": {"p": "Sure"}})", "d.json", device));
    EXPECT_TRUE(log.Contains("answers.p", engine::LogLevel::Error));
    EXPECT_EQ(device.apiLevel, 34);
    sdk::StoreUpdateScenario store;
    // Reading succeeds in spite of the misspelt name, which is reported so that a typing error
    // doesn't go unnoticed.
    EXPECT_TRUE(sdk::StoreUpdateScenario::FromJson(R"({"latncyMs": 5})", "s.json", store));
    EXPECT_TRUE(log.Contains("latncyMs", engine::LogLevel::Warning)) << "an unknown field is only a warning";
}

TEST(ServiceScenario, ServicesTakeTheirScenarioFromTheDataDirectory) {
    std::random_device seed;
    // The random part keeps runs at the same time from reading each other's files.
    const auto dir = std::filesystem::temp_directory_path() / ("webrope-scenarios-" + std::to_string(seed()));
    std::filesystem::create_directories(dir);
    // Each temporary stream closes at the end of its statement, so all four files are complete
    // before a service loads them.
    std::ofstream(dir / sdk::ConsentScenario::FileName) << R"({"consentRequired": false})";
    std::ofstream(dir / sdk::StoreUpdateScenario::FileName) << R"({"availableVersionCode": 99})";
    std::ofstream(dir / sdk::AttributionScenario::FileName) << R"({"deviceId": "dev-7"})";
    std::ofstream(dir / sdk::DeviceScenario::FileName) << R"({"vpnActive": true})";

    EXPECT_TRUE(sdk::ConsentService::Get().LoadScenario(dir));
    EXPECT_FALSE(sdk::ConsentService::Get().Scenario().consentRequired);
    EXPECT_TRUE(sdk::StoreUpdateService::Get().LoadScenario(dir));
    EXPECT_EQ(sdk::StoreUpdateService::Get().Scenario().availableVersionCode, 99);
    EXPECT_TRUE(sdk::AttributionService::Get().LoadScenario(dir));
    EXPECT_EQ(sdk::AttributionService::Get().Scenario().deviceId, "dev-7");
    EXPECT_TRUE(sdk::PlatformBridge::LoadDevice(dir));
    // Asks through the bridge, the way a caller would, and so shows that the loaded device
    // scenario decides the answer.
    EXPECT_EQ(sdk::PlatformBridge::CallStaticBool(sdk::DeviceUtility::ClassName, "isVpnActive"),
              std::optional(true));

    // With the file gone, loading returns false but must not put the defaults back: the value read
    // earlier is still there.
    std::filesystem::remove(dir / sdk::ConsentScenario::FileName);
    EXPECT_FALSE(sdk::ConsentService::Get().LoadScenario(dir)) << "no file: the scenario stays";
    EXPECT_FALSE(sdk::ConsentService::Get().Scenario().consentRequired);

    // Takes the loaded scenarios out of the shared services, so that tests running later in the
    // same process don't inherit them.
    sdk::ConsentService::Get().Reset();
    sdk::StoreUpdateService::Get().Reset();
    sdk::AttributionService::Get().Reset();
    sdk::PlatformBridge::Reset();
    std::filesystem::remove_all(dir);
}

} // namespace
