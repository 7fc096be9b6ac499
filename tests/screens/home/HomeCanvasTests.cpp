// The home screen: its label, the strip of the current block of five levels, the special-mode
// button, the tap that starts play and the hidden level tool.

#include "screens/flow/LevelFlowFixture.h"

#include "core/data/GameData.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "screens/home/ToolLevel.h"
#include "screens/ingame/GameCanvas.h"
#include "screens/special/PopupSuggestModeSpecial.h"

#include <array>

using namespace engine;

namespace {

const Color GreenCell(0.0f, 1.0f, 0.0f, 1.0f);
const Color YellowCell(1.0f, 0.92156863f, 0.015686275f, 1.0f);
const Color White(1.0f, 1.0f, 1.0f, 1.0f);

// One saved level and what the home screen must show for it. The marks run from the first to the
// last level of the block.
struct StripCase {
    int savedLevel;
    const char* label;
    std::array<Color, 5> marks;
    int preview; // index into the authored preview pictures
    bool special;
};

class HomeStrip : public LevelFlowTest, public ::testing::WithParamInterface<StripCase> {};

TEST_P(HomeStrip, MarksTheBlockOfFiveThatHoldsTheSavedLevel) {
    const StripCase& c = GetParam();
    // The game opens on level 1 in every case. The case's level is saved only later, with home
    // hidden, so the strip is tested through Show alone and no level file for the case's number
    // has to be loaded here.
    SavedProgress(1);
    OpenGamePlay();
    HomeCanvas* home = HomeCanvas::Setup();
    ASSERT_TRUE(Showing(home));
    // Hidden directly, without Close, so no closing fade runs and the next Show starts from a
    // hidden screen.
    home->Owner().SetActive(false);
    SystemData::SetLevel(c.savedLevel);
    home->Show();
    EXPECT_EQ(home->textLevel->text, c.label);
    ASSERT_EQ(home->levelElements.size(), 5u);
    for (int i = 0; i < 5; ++i) {
        const Color mark = home->levelElements[i]->color;
        // Alpha is left out of the comparison, so a mark that is still fading in can match by its
        // red, green and blue.
        EXPECT_TRUE(mark.r == c.marks[i].r && mark.g == c.marks[i].g && mark.b == c.marks[i].b)
            << "mark " << i;
    }
    EXPECT_EQ(home->previewLevel->sprite, home->listSpritePreviewLevel[c.preview]);
    EXPECT_EQ(home->btnSpecialGame->ActiveSelf(), c.special);
    EXPECT_FALSE(home->btnMainGame->ActiveSelf());
}

// Passed levels are green, the current one yellow and later ones white. Level 7 is the second of
// the block 6 to 10, so it gives one green, one yellow and three white. Levels 5 and 6 sit on
// either side of a block border: the strip starts again, the preview moves from picture 1 to 2 and
// the special button appears.
INSTANTIATE_TEST_SUITE_P(
    SavedLevels, HomeStrip,
    ::testing::Values(StripCase{1, "LEVEL 1", {YellowCell, White, White, White, White}, 1, false},
                      StripCase{5, "LEVEL 5", {GreenCell, GreenCell, GreenCell, GreenCell, YellowCell}, 1, false},
                      StripCase{6, "LEVEL 6", {YellowCell, White, White, White, White}, 2, true},
                      StripCase{7, "LEVEL 7", {GreenCell, YellowCell, White, White, White}, 2, true},
                      StripCase{10, "LEVEL 10", {GreenCell, GreenCell, GreenCell, GreenCell, YellowCell}, 2, true},
                      // Past the last level file the strip follows the file that is played.
                      StripCase{61, "LEVEL 61", {YellowCell, White, White, White, White}, 1, true}));

TEST_F(LevelFlowTest, TheTapToPlayClosesHomeAndStartsTheLevelWithTheInGameScreen) {
    SavedProgress(2);
    OpenGamePlay();
    TapToPlay();
    EXPECT_FALSE(Showing(HomeCanvas::Setup()));
    EXPECT_TRUE(Showing(GameCanvas::Setup()));
    EXPECT_EQ(GameCanvas::Setup()->textLevel->text, "LEVEL 2");
}

TEST_F(LevelFlowTest, APlayPostedWhileHomeIsShownClosesIt) {
    SavedProgress(2);
    OpenGamePlay();
    // Lets home stay on screen for a while, so the play comes to a screen that is already shown.
    Frames(20);
    // Starts play on the controller itself. No button of home is pressed, so home has to close in
    // answer to the play.
    GameController::Instance->PlayGame();
    Seconds(0.5f);
    EXPECT_FALSE(Showing(HomeCanvas::Setup()));
}

TEST_F(LevelFlowTest, TheSpecialModeSuggestionFlagIsClearedWhenHomeShowsIt) {
    // Set before the scene opens, because home uses the flag up while opening: afterwards the flag
    // is false and the popup is on screen.
    GameData::SetPrepareToDisplaySuggestNewModeAtHome(true);
    SavedProgress(2);
    OpenGamePlay();
    EXPECT_FALSE(GameData::PrepareToDisplaySuggestNewModeAtHome());
    EXPECT_TRUE(Showing(PopupSuggestModeSpecial::GetInstance()));
}

TEST_F(LevelFlowTest, TheLevelToolLoadsTheLevelItSetsAndNeverGoesBelowOne) {
    SavedProgress(2);
    OpenGamePlay();
    HomeCanvas* home = HomeCanvas::Setup();
    ToolLevel* tool = home->tool.Get();
    ASSERT_NE(tool, nullptr);
    EXPECT_FALSE(tool->Owner().ActiveSelf()) << "hidden in the game";
    // The game keeps the tool hidden, so the test switches it on by hand before it can tap its
    // buttons.
    tool->Owner().SetActive(true);
    EXPECT_EQ(tool->textLevel->text, "2");
    Frames(20);
    Tap(home, "ToolLevel/Plus");
    EXPECT_EQ(SystemData::Level(), 3);
    // The saved level and the level in play are separate values, and the tool must move both.
    EXPECT_EQ(GamePlayData::level, 3);
    EXPECT_EQ(home->textLevel->text, "LEVEL 3") << "the load updates the label";
    // Four taps from level 3 go to 2, then 1, and the last two must leave it at 1.
    for (int i = 0; i < 4; ++i)
        Tap(home, "ToolLevel/Minus");
    EXPECT_EQ(SystemData::Level(), 1);
    EXPECT_EQ(GamePlayData::level, 1);
    EXPECT_EQ(tool->textLevel->text, "1");
}

} // namespace
