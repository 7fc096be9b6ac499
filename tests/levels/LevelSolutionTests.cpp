// Every level file is won by its recorded solution, replayed through the pointer, and the same
// solution ends the same way twice in a row.

#include "gameplay/GamePlaySceneFixture.h"
#include "levels/LevelFiles.h"
#include "solver/LevelReplay.h"

#include "engine/system/Random.h"

#include <string>

using namespace engine;

namespace {

std::string SolutionFile(const LevelFile& file) {
    return std::string(WEBROPE_LEVEL_SOLUTIONS_DIR) + "/" + file.folder + "_" + file.stem + ".json";
}

class LevelSolution : public GamePlaySceneTest, public ::testing::WithParamInterface<LevelFile> {
protected:
    // The level as the game starts it, then the solution from the press of play.
    EndState PlayOnce(const Solution& solution) {
        const LevelFile& file = GetParam();
        Input::Reset();
        Random::InitState(12345);
        EXPECT_NE(Load(file.number, file.IsTutorial(), file.IsSpecial()), nullptr);
        StartPlay(world());
        return Replay(solution, [this] { StepFrames(1); });
    }
};

TEST_P(LevelSolution, IsWonByItsRecordedShotsTheSameWayTwice) {
    const LevelFile& file = GetParam();
    Result<Solution> solution = ReadSolution(SolutionFile(file));
    ASSERT_TRUE(solution) << solution.Error() << " (every level needs its solution)";
    EXPECT_EQ(solution->level, file.ResourcePath());

    const EndState first = PlayOnce(*solution);
    ASSERT_TRUE(first.won) << file.ResourcePath() << " is not won within " << solution->timeLimit
                           << " s of play: "
                           << (first.characterDied ? "the character died" : "the time ran out") << " at "
                           << first.time << " s with " << GamePlayData::countEnemyDied << " of "
                           << GamePlayData::totalEnemies << " enemies dead";

    // A special level awards a star for each hit not taken; the report keeps the count.
    RecordProperty("stars", first.stars);

    // The second run starts from a fresh world, as a new session would, after the process has
    // played another level in a world of its own: what the process did before must not matter.
    TearDown();
    SetUp();
    Load(1);
    StartPlay(world());
    StepSeconds(1.0f);
    TearDown();
    SetUp();
    const EndState second = PlayOnce(*solution);
    EXPECT_TRUE(second.won);
    EXPECT_EQ(second.time, first.time) << "the win comes on the same frame";
    EXPECT_EQ(second.stars, first.stars);
    EXPECT_EQ(second.points, first.points);
    EXPECT_EQ(second.player.x, first.player.x);
    EXPECT_EQ(second.player.y, first.player.y);
    EXPECT_EQ(second.player.z, first.player.z);
    ASSERT_EQ(second.enemies.size(), first.enemies.size());
    for (size_t i = 0; i < first.enemies.size(); ++i) {
        SCOPED_TRACE(first.enemies[i].path);
        EXPECT_EQ(second.enemies[i].died, first.enemies[i].died);
        EXPECT_EQ(second.enemies[i].position.x, first.enemies[i].position.x);
        EXPECT_EQ(second.enemies[i].position.y, first.enemies[i].position.y);
        EXPECT_EQ(second.enemies[i].position.z, first.enemies[i].position.z);
    }
}

INSTANTIATE_TEST_SUITE_P(Files, LevelSolution, ::testing::ValuesIn(LevelFilesOnDisk()),
                         [](const ::testing::TestParamInfo<LevelFile>& info) { return info.param.Name(); });

} // namespace
