/*
 * Steps a video player through pausing, resuming, stopping and looping, and checks its clock and
 * its end-of-clip event.
 */
#include "support/TestWorld.h"

#include "engine/ui/VideoPlayer.h"

using namespace engine;

namespace {

class VideoPlayerTest : public TestWorld {};

TEST_F(VideoPlayerTest, PlaysPausesStopsAndReportsTheEndOfTheClip) {
    auto* video = world().CreateObject("Video")->AddComponent<VideoPlayer>();
    video->clip = "Videos/Intro";
    video->length = 1.0f;
    int ends = 0;
    video->loopPointReached.Add([&] { ++ends; });
    EXPECT_TRUE(video->IsPlaying()) << "plays on awake";
    StepSeconds(0.5f, 0.05f);
    EXPECT_NEAR(video->Time(), 0.5, 1e-3);
    video->Pause();
    EXPECT_TRUE(video->IsPaused());
    StepSeconds(0.5f, 0.05f);
    EXPECT_NEAR(video->Time(), 0.5, 1e-3);
    video->Play();
    // Runs 0.1 s past the end: the time stops at exactly 1.0 and the end is reported once.
    StepSeconds(0.6f, 0.05f);
    EXPECT_FALSE(video->IsPlaying());
    EXPECT_EQ(ends, 1);
    EXPECT_DOUBLE_EQ(video->Time(), 1.0);

    video->isLooping = true;
    video->Stop();
    EXPECT_DOUBLE_EQ(video->Time(), 0.0);
    video->Play();
    StepSeconds(2.5f, 0.05f);
    EXPECT_TRUE(video->IsPlaying());
    // 2.5 s from the start cross the end twice, added to the one before, and leave 0.5 s of the
    // third round.
    EXPECT_EQ(ends, 3);
    EXPECT_NEAR(video->Time(), 0.5, 1e-3);
}

} // namespace
