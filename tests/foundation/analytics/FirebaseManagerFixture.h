/*
 * Sets up and clears the state that the manager's tests share. The manager and the service are
 * both reached through global accessors, so each test starts by resetting the one and configuring
 * the other. Tests then choose a scenario and write server values before they initialise the
 * manager, and call Settle before checking results.
 */
#pragma once
// A test world with a fresh manager over a fresh stand-in service writing into the test's data folder.

#include "foundation/analytics/FirebaseManager.h"
#include "sdk/analytics/AnalyticsClient.h"
#include "sdk/analytics/CrashReporter.h"
#include "sdk/analytics/MessagingClient.h"
#include "sdk/analytics/RemoteConfigClient.h"
#include "sdk/analytics/ServiceApp.h"
#include "sdk/platform/PlatformBridge.h"
#include "support/TestWorld.h"

#include "sdk/analytics/AnalyticsServiceFixture.h"

class FirebaseManagerFixture : public TestWorld {
protected:
    using FirebaseManager = RerozevavFoundation::Firebase::FirebaseManager;

    // The base set-up runs first, and the manager is reset before the service is configured, so no
    // old manager works on the new configuration.
    void SetUp() override {
        TestWorld::SetUp();
        FirebaseManager::ResetForTests();
        Service().Configure(dataDir, {});
    }
    void TearDown() override {
        // The manager goes before the world it ran in, the reverse of the set-up order.
        FirebaseManager::ResetForTests();
        TestWorld::TearDown();
    }

    static FirebaseManager& Manager() { return FirebaseManager::Instance(); }
    static sdk::AnalyticsService& Service() { return sdk::AnalyticsService::Get(); }
    // Configures the service a second time, replacing the default scenario from SetUp, so it
    // belongs before Initialize.
    void SetScenario(const sdk::AnalyticsScenario& scenario) { Service().Configure(dataDir, scenario); }
    static void Settle() { SettleAnalyticsService(); }

    std::vector<std::string> EventNames() const {
        std::vector<std::string> names;
        for (const auto& event : Service().Analytics().Events())
            names.push_back(event.name);
        return names;
    }
    // The text stands for the server's answer and is seen only by a later fetch; values already
    // activated do not change.
    void WriteServerConfig(const std::string& text) {
        WriteDataFile(sdk::AnalyticsService::RemoteConfigFileName, text);
    }
};
