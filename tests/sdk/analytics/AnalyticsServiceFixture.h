/*
 * Wires tests to the process-wide analytics service: it resets and configures the service, settles
 * its background work and reads back the files it writes. Work passes from the service's task
 * thread to the main-thread queue and may come back again, so tests settle before checking results
 * that arrive through callbacks. Teardown follows the reverse order, stopping the service before
 * its folder is deleted.
 */
#pragma once
// Each test starts from a fresh analytics service writing into its own temporary folder.

#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "sdk/analytics/AnalyticsService.h"
#include "sdk/analytics/ServiceApp.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

// Lets the service's task thread finish and runs what it handed to the main thread, until nothing
// is left.
inline void SettleAnalyticsService() {
    auto& service = sdk::AnalyticsService::Get();
    // The bound turns work that keeps rescheduling itself into a failure instead of a hang.
    for (int round = 0; round < 1000; ++round) {
        ASSERT_TRUE(service.WaitIdle()) << "the service's task thread did not become idle";
        // A callback run by Drain can start a new task, so one pass is not enough. It is finished
        // when a pass runs no callback and the task thread is still idle, which the zero timeout
        // checks without waiting.
        if (engine::MainThread::Drain() == 0 && service.WaitIdle(std::chrono::milliseconds(0))) return;
    }
    FAIL() << "the service kept producing work";
}

class AnalyticsServiceFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::MainThread::Clear();
        Service().Reset();
        // Random numbers in the folder name keep test processes that run at the same time apart.
        std::random_device seed;
        dataDir = std::filesystem::temp_directory_path() /
                  ("webrope-analytics-" + std::to_string(seed()) + "-" + std::to_string(seed()));
        std::filesystem::create_directories(dataDir);
        Service().Configure(dataDir, {});
    }

    void TearDown() override {
        Service().Reset();
        engine::MainThread::Clear();
        // The overload with an error code does not throw, so a failed removal does not fail the
        // test.
        std::error_code ec;
        std::filesystem::remove_all(dataDir, ec);
    }

    static sdk::AnalyticsService& Service() { return sdk::AnalyticsService::Get(); }

    // Configures again with the same folder and without a reset, so a test can change the scenario
    // midway.
    void SetScenario(const sdk::AnalyticsScenario& scenario) { Service().Configure(dataDir, scenario); }

    static void Settle() { SettleAnalyticsService(); }

    // Runs the dependency check with the scenario's answer.
    void CheckDependencies() {
        Service().App().CheckAndFixDependencies({});
        Settle();
    }

    void WriteServerConfig(const std::string& text) const {
        std::ofstream(dataDir / sdk::AnalyticsService::RemoteConfigFileName, std::ios::binary) << text;
    }

    // A missing file gives an empty list; a line that is not valid JSON throws and fails the test.
    std::vector<nlohmann::json> ReadLines(const char* fileName) const {
        std::vector<nlohmann::json> lines;
        std::ifstream in(dataDir / fileName);
        for (std::string line; std::getline(in, line);)
            lines.push_back(nlohmann::json::parse(line));
        return lines;
    }

    std::filesystem::path dataDir;
};
