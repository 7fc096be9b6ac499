#pragma once
// A test world whose analytics manager is initialised over a fresh stand-in service, so what the
// game sends arrives at the service and can be read back in order.

#include "foundation/analytics/FirebaseManager.h"
#include "sdk/analytics/AnalyticsClient.h"
#include "sdk/analytics/AnalyticsService.h"
#include "sdk/analytics/AnalyticsServiceFixture.h"
#include "support/TestWorld.h"

#include <string>
#include <vector>

class AnalyticsWorld : public TestWorld {
protected:
    using FirebaseManager = RerozevavFoundation::Firebase::FirebaseManager;

    void SetUp() override {
        TestWorld::SetUp();
        FirebaseManager::ResetForTests();
        Service().Configure(dataDir, {});
        FirebaseManager::Instance().Initialize(false);
        SettleAnalyticsService();
        ASSERT_TRUE(FirebaseManager::Instance().IsInitialized());
    }
    void TearDown() override {
        FirebaseManager::ResetForTests();
        TestWorld::TearDown();
    }

    static sdk::AnalyticsService& Service() { return sdk::AnalyticsService::Get(); }

    std::vector<sdk::RecordedEvent> Events() {
        SettleAnalyticsService();
        return Service().Analytics().Events();
    }
    // Events and user properties in the order they were sent: "event <name>", "property <name>=<value>".
    std::vector<std::string> Journal() {
        SettleAnalyticsService();
        std::vector<std::string> lines;
        for (const auto& record : Service().Analytics().Records()) {
            if (record["type"] == "event")
                lines.push_back("event " + record["name"].get<std::string>());
            else if (record["type"] == "user_property")
                lines.push_back("property " + record["name"].get<std::string>() + "=" +
                                record["value"].get<std::string>());
        }
        return lines;
    }
};
