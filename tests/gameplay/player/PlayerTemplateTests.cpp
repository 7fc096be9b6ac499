/*
 * Spawns the real character template without a room or effect pools and steps two frames, then
 * expects a log free of warnings and errors, the controller registered as the shared instance, and
 * the ground as its starting plane.
 */
#include "gameplay/player/PlayerWorld.h"

#include "engine/animation/Animator.h"
#include "gameplay/player/GrappleRope.h"
#include "gameplay/player/GrapplingGun.h"
#include "gameplay/player/HealthBar.h"
#include "gameplay/player/InputPlayer.h"

using namespace engine;

namespace {

using PlayerTemplate = PlayerWorld;

TEST_F(PlayerTemplate, BuildsWithoutComplaintsAndStandsOnTheGround) {
    PlayerController* character = SpawnPlayer({0, 0, 0});
    ASSERT_NE(character, nullptr);
    StepFrames(2);
    EXPECT_EQ(log.Count(LogLevel::Warning) + log.Count(LogLevel::Error), 0);
    // The count above only tells that something was logged; this turns each such line into a
    // failure that shows its text.
    for (const LogLine& line : log.Lines())
        if (line.level >= LogLevel::Warning) ADD_FAILURE() << line.text;
    EXPECT_EQ(PlayerController::Instance.Get(), character);
    EXPECT_EQ(character->currentPlaneDirection, PlaneDirection::Up);
    EXPECT_EQ(character->GetTransform().LocalScale(), Vec3(1.2f, 1.2f, 1.2f));
}

} // namespace
