/*
 * Plays sounds and haptics from several threads at once and checks that no request is lost and
 * that each thread's own order survives. The interleaving between threads is left open.
 */
#include "engine/system/Audio.h"
#include "engine/system/AudioRecorder.h"
#include "engine/system/Haptics.h"
#include "engine/system/HapticsRecorder.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

using namespace engine;

namespace {

TEST(RecorderThreadTest, RequestsFromManyThreadsAreAllKeptInEachThreadsOrder) {
    auto audio = std::make_shared<AudioRecorder>();
    auto haptics = std::make_shared<HapticsRecorder>();
    Audio::SetBackend(audio);
    Haptics::SetBackend(haptics);
    constexpr int Threads = 4;
    constexpr int PerThread = 250;
    std::vector<std::thread> threads;
    for (int t = 0; t < Threads; ++t) {
        // The thread number is captured by value, because the loop changes t while the threads
        // run.
        threads.emplace_back([t] {
            for (int i = 0; i < PerThread; ++i) {
                // The name carries the thread number and the pitch the step, so each stored
                // request tells where it came from.
                Audio::PlaySound("t" + std::to_string(t), 1.0f, static_cast<float>(i));
                Haptics::Play(HapticPreset::Selection);
            }
        });
    }
    // Swapping the back end while others play must be safe too.
    Audio::SetBackend(audio);
    for (std::thread& thread : threads)
        thread.join();
    // All threads have been joined here, so nothing plays while the recorders are detached and
    // read.
    Audio::SetBackend(nullptr);
    Haptics::SetBackend(nullptr);

    std::vector<SoundRequest> requests = audio->Requests();
    ASSERT_EQ(requests.size(), static_cast<size_t>(Threads * PerThread));
    EXPECT_EQ(haptics->Count(HapticPreset::Selection), Threads * PerThread);
    // Starting at -1 lets the first pitch, 0, pass the strict comparison, which also rejects
    // duplicates.
    std::vector<float> lastPitch(Threads, -1.0f);
    for (const SoundRequest& r : requests) {
        // One digit is enough while Threads stays at ten or below.
        int t = r.name[1] - '0';
        EXPECT_GT(r.pitch, lastPitch[t]) << r.name;
        lastPitch[t] = r.pitch;
    }
}

} // namespace
