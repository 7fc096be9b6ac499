// The replay's account of how a special level ended: the win, the character's death, the stars and
// points left, as the solver and the level tests read them.

#include "gameplay/GamePlaySceneFixture.h"
#include "solver/LevelReplay.h"

#include "engine/system/Random.h"

using namespace engine;

namespace {

class LevelReplayTest : public GamePlaySceneTest {};

TEST_F(LevelReplayTest, TellsHowASpecialLevelEnded) {
    struct Case {
        int level;
        // Where the finger is released after going down in the middle of the screen.
        Vec2 up;
        bool won;
        bool characterDied;
        int points;
    };
    // Level 1: 5 points take the 3-point enemy on the right. Level 2: straight right runs the
    // 5-point character into the 8-point enemy's blow, which leaves it at 5 - 8.
    for (const Case& c : {Case{1, {350, 480}, true, false, 8}, Case{2, {350, 480}, false, true, -3}}) {
        SCOPED_TRACE(c.level);
        Input::Reset();
        Random::InitState(12345);
        ASSERT_NE(Load(c.level, false, true), nullptr);
        Play();
        Solution solution;
        solution.level = "LevelsSpecial/Level_" + std::to_string(c.level);
        solution.timeLimit = 4.0f;
        solution.shots.push_back({1.0f / 30.0f, {270, 480}, c.up, 4.0f / 60.0f});
        const EndState end = Replay(solution, [this] { StepFrames(1); });
        EXPECT_EQ(end.won, c.won);
        EXPECT_EQ(end.characterDied, c.characterDied);
        EXPECT_EQ(end.stars, 3) << "no hit taken on the way";
        EXPECT_EQ(end.points, c.points);
        EXPECT_LT(end.time, 4.0f);
    }
}

} // namespace
