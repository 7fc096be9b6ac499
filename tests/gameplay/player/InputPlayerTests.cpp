/*
 * Checks how touches become aim calls, first the bare angle arithmetic and then a spawned
 * character fed with presses, moves and releases. Listeners on its three aim events write into one
 * list of strings, so a single comparison covers the order, the number and the angles of the
 * calls. The remaining tests cover the gate around them: PlayGame opens it, EndGame closes it, and
 * a destroyed character takes its listener off the dispatcher.
 */
#include "gameplay/player/PlayerWorld.h"

#include "core/events/EventDispatcherExtension.h"
#include "gameplay/player/InputPlayer.h"

#include <string>
#include <vector>

using namespace engine;

namespace {

// The angle is measured clockwise from up, truncated to whole degrees and then mirrored as 360
// minus the value. A drag to the right is 90 and gives 270; 179.4 becomes 179 and gives 181. Zero
// has to stay 0 instead of becoming 360.
TEST(InputPlayerAngle, DragDirectionsGiveWholeDegreesCounterClockwiseFromUp) {
    struct Case {
        Vec2 from, to;
        int angle;
    };
    const Case cases[] = {
        {{100, 100}, {100, 200}, 0},   // up
        {{100, 100}, {101, 200}, 0},   // just right of up: 0.57 truncated to 0, which mirrors to 0
        {{100, 100}, {50, 100}, 90},   // left
        {{100, 100}, {100, 0}, 180},   // down
        {{100, 100}, {150, 100}, 270}, // right
        {{100, 100}, {101, 0}, 181},   // just right of down: 179.4 truncated, mirrored
        {{100, 100}, {99, 0}, 179},    // just left of down
        {{100, 100}, {150, 150}, 315}, {{100, 100}, {50, 150}, 45}, {{100, 100}, {100, 100}, 0}, // no drag
    };
    for (const Case& c : cases)
        EXPECT_EQ(InputPlayer::AngleOf(c.to - c.from), c.angle) << c.to.x << ", " << c.to.y;
}

class InputPlayerTest : public PlayerWorld {
protected:
    void SpawnAndRecord() {
        ASSERT_NE(SpawnPlayer({0, 0, 0}), nullptr);
        input = player->inputPlayer.Get();
        ASSERT_NE(input, nullptr);
        input->OnStartAim.Add([this](int a) { calls.push_back("start " + std::to_string(a)); });
        input->OnStayAim.Add([this](int a) { calls.push_back("stay " + std::to_string(a)); });
        input->OnEndAim.Add([this](int a) { calls.push_back("end " + std::to_string(a)); });
        StepFrames(1);
    }
    InputPlayer* input = nullptr;
    std::vector<std::string> calls;
};

TEST_F(InputPlayerTest, ADragRaisesStartStayAndEndWithTheAngle) {
    SpawnAndRecord();
    // A press puts anchor and finger on the same point, so the start angle is 0. The release
    // carries its own position: (150, 100) gives 270 without a stay call before it.
    Press({100, 100});
    MoveFinger({50, 100});
    MoveFinger({100, 0});
    Release({150, 100});
    EXPECT_EQ(calls, (std::vector<std::string>{"start 0", "stay 90", "stay 180", "end 270"}));
    EXPECT_EQ(input->anchor, Vec3(100, 100, 0));
    EXPECT_EQ(input->finger, Vec3(150, 100, 0));
    EXPECT_EQ(input->Direction(), Vec3(50, 0, 0));
}

TEST_F(InputPlayerTest, ATapWithoutMovementStartsAndEndsAtZero) {
    SpawnAndRecord();
    Press({300, 300});
    Release({300, 300});
    EXPECT_EQ(calls, (std::vector<std::string>{"start 0", "end 0"}));
    EXPECT_EQ(input->Direction(), Vec3(0, 0, 0));
}

TEST_F(InputPlayerTest, TouchesRaiseNothingBeforePlayGameAndAfterEndGame) {
    // The flag is cleared before the spawn, because a character spawned during play accepts
    // touches at once.
    GamePlayData::isPlay = false;
    SpawnAndRecord();
    Press({100, 100});
    Release({150, 100});
    EXPECT_TRUE(calls.empty()) << "the home screen's touches are not aims";

    EventDispatcher::Instance()->PostEvent(EventID::PlayGame);
    Press({100, 100});
    Release({150, 100});
    EXPECT_EQ(calls, (std::vector<std::string>{"start 0", "end 270"}));

    // The list is emptied so that calls from the round before cannot hide or imitate a new one.
    calls.clear();
    EventDispatcher::Instance()->PostEvent(EventID::EndGame);
    Press({100, 100});
    Release({150, 100});
    EXPECT_TRUE(calls.empty());
}

TEST_F(InputPlayerTest, ACharacterSpawnedDuringPlayIsLiveAtOnceAndADestroyedOneLeavesTheBus) {
    SpawnAndRecord();
    EXPECT_TRUE(input->isActivate);
    EventDispatcher* events = EventDispatcher::Instance();
    // The count is taken while the character is still subscribed, so its removal shows as exactly
    // one listener less, whatever else listens.
    const size_t playListeners = events->ListenerCount(EventID::PlayGame);
    world().Destroy(&player->Owner());
    StepFrames(1);
    EXPECT_EQ(events->ListenerCount(EventID::PlayGame), playListeners - 1);
    // A listener left behind would be called here on a destroyed component.
    EXPECT_NO_FATAL_FAILURE(events->PostEvent(EventID::PlayGame));
}

} // namespace
