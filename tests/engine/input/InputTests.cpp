/*
 * Posts pointer and back events and checks what a game reads on the frames that follow. Posted
 * events wait in a queue; running a frame turns them into one pointer phase with its position and
 * delta. The tests therefore post first, then step, then read. Step returns a copy of the pointer,
 * so an earlier frame can still be checked after later ones have run.
 */
#include "support/TestWorld.h"

#include "engine/input/Input.h"

#include <vector>

using namespace engine;

namespace {

struct Frame {
    PointerPhase phase;
    Vec2 position;
    Vec2 delta;
};

class InputTest : public TestWorld {
protected:
    Frame Step() {
        StepFrames(1);
        const Pointer& p = Input::GetPointer();
        return {p.phase, p.position, p.delta};
    }
};

void ExpectFrame(const Frame& f, PointerPhase phase, Vec2 position, Vec2 delta) {
    EXPECT_EQ(f.phase, phase);
    EXPECT_EQ(f.position, position);
    EXPECT_EQ(f.delta, delta);
}

TEST_F(InputTest, PressAndReleaseBetweenTwoFramesStillGiveABeganFrameAndAnEndedFrame) {
    Input::PointerDown({100, 200});
    Input::PointerUp({100, 200});

    // Both events were queued before this frame, yet it shows only the press; the release waits
    // for the next one. A quick tap would otherwise never be seen as held.
    Frame began = Step();
    ExpectFrame(began, PointerPhase::Began, {100, 200}, {});
    EXPECT_TRUE(Input::GetMouseButtonDown());
    EXPECT_TRUE(Input::GetMouseButton());
    EXPECT_FALSE(Input::GetMouseButtonUp());
    EXPECT_EQ(Input::TouchCount(), 1);

    // The ended frame still counts one touch although the button no longer reads as held. The
    // count drops to 0 a frame later.
    Frame ended = Step();
    ExpectFrame(ended, PointerPhase::Ended, {100, 200}, {});
    EXPECT_TRUE(Input::GetMouseButtonUp());
    EXPECT_FALSE(Input::GetMouseButton());
    EXPECT_EQ(Input::TouchCount(), 1);

    Frame after = Step();
    EXPECT_EQ(after.phase, PointerPhase::None);
    EXPECT_EQ(Input::TouchCount(), 0);
    EXPECT_EQ(Input::PointerPosition(), (Vec2{100, 200})) << "the last position is kept after release";
}

TEST_F(InputTest, MovesWithinAFrameMergeIntoOneMovedFrameAndAHeldPointerIsStationary) {
    Input::PointerDown({10, 10});
    Step();
    Input::PointerMove({20, 15});
    Input::PointerMove({30, 40});
    // The delta runs from the position of the previous frame, not from the last move: (30, 40) -
    // (10, 10) = (20, 30).
    ExpectFrame(Step(), PointerPhase::Moved, {30, 40}, {20, 30});
    EXPECT_EQ(Input::GetPointer().pressPosition, (Vec2{10, 10}));
    ExpectFrame(Step(), PointerPhase::Stationary, {30, 40}, {});
    Input::PointerMove({30, 40});
    EXPECT_EQ(Step().phase, PointerPhase::Stationary) << "a move to the same place is no move";
    // A move followed by a release folds into the Ended frame, whose delta covers both: (50, 45) -
    // (30, 40) = (20, 5).
    Input::PointerMove({35, 40});
    Input::PointerUp({50, 45});
    ExpectFrame(Step(), PointerPhase::Ended, {50, 45}, {20, 5});
}

TEST_F(InputTest, QueuedTapsAreSpreadOverFramesInOrder) {
    Input::PointerDown({1, 1});
    Input::PointerUp({1, 1});
    Input::PointerDown({2, 2});
    Input::PointerUp({3, 3});
    std::vector<PointerPhase> phases;
    // Four queued events take four frames, since a press does not share a frame with the release
    // before it. The fifth frame finds the queue empty.
    for (int i = 0; i < 5; ++i)
        phases.push_back(Step().phase);
    EXPECT_EQ(phases,
              (std::vector<PointerPhase>{PointerPhase::Began, PointerPhase::Ended, PointerPhase::Began,
                                         PointerPhase::Ended, PointerPhase::None}));
    EXPECT_FALSE(Input::HasQueuedEvents());
}

TEST_F(InputTest, AReleaseWithoutAPressIsIgnoredAndHoverMovesOnlyMoveThePosition) {
    Input::PointerUp({5, 5});
    EXPECT_EQ(Step().phase, PointerPhase::None);
    Input::PointerMove({70, 80});
    Frame hover = Step();
    EXPECT_EQ(hover.phase, PointerPhase::None);
    EXPECT_EQ(Input::PointerPosition(), (Vec2{70, 80}));
    EXPECT_FALSE(Input::GetMouseButton());
}

TEST_F(InputTest, EachBackPressShowsInOneFrame) {
    Input::PressBack();
    Input::PressBack();
    StepFrames(1);
    EXPECT_TRUE(Input::BackPressed());
    StepFrames(1);
    EXPECT_TRUE(Input::BackPressed());
    StepFrames(1);
    EXPECT_FALSE(Input::BackPressed());
}

TEST_F(InputTest, ResetDropsQueueAndState) {
    Input::PointerDown({1, 1});
    Step();
    // The press has already been taken by a frame, while this move and the back press are still
    // queued, so Reset has to clear both the published state and the queue.
    Input::PointerMove({2, 2});
    Input::PressBack();
    Input::Reset();
    EXPECT_EQ(Input::GetPointer().phase, PointerPhase::None);
    EXPECT_FALSE(Input::HasQueuedEvents());
    EXPECT_EQ(Step().phase, PointerPhase::None);
}

} // namespace
