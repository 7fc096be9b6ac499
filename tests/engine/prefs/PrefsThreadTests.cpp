/*
 * Four threads write 160 distinct keys into one open store, each reading its value back at once;
 * the main thread then reopens the file and checks them.
 */
#include "engine/prefs/Prefs.h"

#include "engine/system/TempFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

using namespace engine;

namespace {

TEST(PrefsThreadTest, WritesFromSeveralThreadsAllLand) {
    enginetest::TempFolder folder;
    std::string path = folder.File("prefs.sqlite");
    ASSERT_TRUE(Prefs::Open(path));
    constexpr int Threads = 4;
    constexpr int PerThread = 40;
    std::vector<std::thread> threads;
    for (int t = 0; t < Threads; ++t) {
        threads.emplace_back([t] {
            for (int i = 0; i < PerThread; ++i) {
                std::string key = "t" + std::to_string(t) + "-" + std::to_string(i);
                // With i below 40, t * 1000 + i differs for each thread and index: thread 2 at
                // index 7 stores 2007.
                Prefs::SetInt(key, t * 1000 + i);
                EXPECT_EQ(Prefs::GetInt(key, -1), t * 1000 + i);
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    // After the reopen the checks compare against what reached the file.
    Prefs::Close();
    ASSERT_TRUE(Prefs::Open(path));
    for (int t = 0; t < Threads; ++t)
        for (int i = 0; i < PerThread; ++i)
            EXPECT_EQ(Prefs::GetInt("t" + std::to_string(t) + "-" + std::to_string(i), -1), t * 1000 + i);
    Prefs::Close();
}

} // namespace
