#pragma once
// The ad-layer test world with the analytics service ready and attribution started, so the ad events
// land in the analytics records (and the events file) and in the attribution records. The services
// answer on their own threads: tests that use this fixture are threaded tests.

#include "AdsFixture.h"
#include "foundation/attribution/MMPManager.h"
#include "sdk/analytics/AnalyticsClient.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

class AdAnalyticsFixture : public AdsFixture {
protected:
    void SetUp() override {
        AdsFixture::SetUp();
        FirebaseManager::Instance().Initialize(false);
        RerozevavFoundation::MMP::MMPManager::Instance().Initialize();
        Frames(3);
        ASSERT_TRUE(FirebaseManager::Instance().IsInitialized());
        ASSERT_TRUE(sdk::AttributionService::Get().IsStarted());
    }

    static std::vector<sdk::RecordedEvent> Events() {
        return sdk::AnalyticsService::Get().Analytics().Events();
    }
    static std::vector<std::string> EventNames() {
        std::vector<std::string> names;
        for (const auto& event : Events())
            names.push_back(event.name);
        return names;
    }
    // The first event of that name; fails the test when there is none.
    static sdk::RecordedEvent Event(const std::string& name) {
        for (const auto& event : Events())
            if (event.name == name) return event;
        ADD_FAILURE() << "no event " << name;
        return {};
    }
    static std::vector<nlohmann::json> Attribution(const char* type) {
        std::vector<nlohmann::json> out;
        for (const auto& record : sdk::AttributionService::Get().Records())
            if (record["type"] == type) out.push_back(record);
        return out;
    }
    static std::vector<std::string> AttributionTokens() {
        std::vector<std::string> tokens;
        for (const auto& record : Attribution("event"))
            tokens.push_back(record["token"]);
        return tokens;
    }
};
