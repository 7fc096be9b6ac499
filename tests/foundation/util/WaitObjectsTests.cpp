/*
 * Checks that one shared wait object can hold up several sequences at once, each with its own
 * deadline in real time.
 */
#include "foundation/util/WaitObjects.h"

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "support/TestWorld.h"

using RerozevavFoundation::Util::WaitObjects;

namespace {

class SequenceHost : public engine::Component {};

engine::Sequence WaitOneSecond(int* done) {
    co_await WaitObjects::WaitForOneSecond;
    ++*done;
}

class WaitObjectsTest : public TestWorld {};

TEST_F(WaitObjectsTest, SharedRealTimeWaitServesManySequencesAndIgnoresTheTimeScale) {
    auto* host = world().CreateObject("Host")->AddComponent<SequenceHost>();
    // At a tenth of normal speed, 1.1 stepped seconds are 0.11 seconds of game time, too few to
    // end a wait on that clock.
    world().SetTimeScale(0.1f);
    int done = 0;
    host->StartSequence(WaitOneSecond(&done));
    StepSeconds(0.5f);
    host->StartSequence(WaitOneSecond(&done));
    StepSeconds(0.6f);
    EXPECT_EQ(done, 1) << "the first waiter is done after one real second, slow motion or not";
    // The second waiter started at 0.5, so it is due at 1.5; this step reaches 1.6.
    StepSeconds(0.5f);
    EXPECT_EQ(done, 2) << "the second keeps its own deadline";
    EXPECT_FLOAT_EQ(WaitObjects::WaitFor45Seconds.seconds, 45.0f);
}

} // namespace
