// A won special level: the reward granted with the stars, the result screen's stars and count-up
// towards the tier, the reached character offered for free, and the way back to the list.

#include "screens/special/SpecialFixture.h"

#include "core/skins/CharacterAsset.h"
#include "engine/ui/Button.h"
#include "screens/result/PopupNewCharacter.h"
#include "screens/special/PopupSpecialLevelCompleted.h"
#include "solver/LevelReplay.h"

#include <cstdlib>
#include <string>

using namespace engine;

namespace {

// The number before the "/" of a progress text.
int Shown(const std::string& text) {
    // "8/10" gives 8. A text without a slash is read whole, and one that does not start with a
    // number gives 0.
    return std::atoi(text.substr(0, text.find('/')).c_str());
}

TEST_F(SpecialFixture, AWinReachingATierGrantsItsCharacterAtOnceAndTheResultCountsUpToTheTarget) {
    // Eight stars on levels 1 to 3. Level 4 has none yet, so a win with 3 stars makes 11 and
    // crosses the target of 10.
    SavedStars({3, 3, 2});
    SavedProgress(1);
    OpenGamePlay();
    TapToPlay();
    // The running level stands for special level 4, opened from the list with the tier of 10.
    GamePlayData::isSpecialMode = true;
    // Written after the scene has opened, since opening it sets the level from the saved progress.
    GamePlayData::level = 4;
    GamePlayData::rewardLevelSpecial = Tier(10);
    // Checked before the win, so the unlock seen afterwards can only come from it.
    ASSERT_FALSE(Unlocked(CharacterKey::Mummy));
    WinLevel1();
    ASSERT_TRUE(StepUntil([] { return GamePlayData::isEndGame; }, 3.0f));
    EXPECT_EQ(GameData::GetTotalStarModeSpecial(), 11);
    EXPECT_TRUE(Unlocked(CharacterKey::Mummy)) << "granted with the stars, before any screen shows it";

    PopupSpecialLevelCompleted* result = PopupSpecialLevelCompleted::GetInstance();
    ASSERT_TRUE(StepUntil([&] { return Showing(result); }, 4.0f));
    EXPECT_EQ(result->textLevel->text, "LEVEL 4");
    // The total is 11, but the screen counts to the smaller of the total and the target.
    EXPECT_EQ(result->newTotalStars, 10) << "the count stops at the tier's target";
    Frames(3);
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(result->stars[i]->Enabled()) << "star " << i;
    // The stars are lit first while the text still holds the old total of 8. The count-up starts
    // later.
    EXPECT_EQ(result->textProgressStar->text, "8/10");
    EXPECT_FALSE(result->btnContinue->interactable) << "held until the reward is shown";

    // The highest text and fill are sampled on every frame, because a count that ran past 10 and
    // was then corrected would not show in the final value.
    int highest = 0;
    float highestFill = 0.0f;
    PopupNewCharacter* offer = PopupNewCharacter::Setup();
    for (int frame = 0; frame < 180 && !Showing(offer); ++frame) {
        Frames(1);
        highest = std::max(highest, Shown(result->textProgressStar->text));
        highestFill = std::max(highestFill, result->progressStar->FillAmount());
        // The button is checked only while the offer is hidden. It is released around the moment
        // the offer appears, and the check after the loop allows one more frame for that.
        if (!Showing(offer)) {
            EXPECT_FALSE(result->btnContinue->interactable);
        }
    }
    ASSERT_TRUE(Showing(offer));
    EXPECT_EQ(result->textProgressStar->text, "10/10");
    EXPECT_EQ(highest, 10);
    EXPECT_FLOAT_EQ(highestFill, 1.0f);
    EXPECT_EQ(offer->_characterData->asset->characterKey, CharacterKey::Mummy);
    EXPECT_TRUE(offer->btnFree->ActiveSelf()) << "already granted, so offered for free";
    EXPECT_FALSE(offer->btnAds->ActiveSelf());
    EXPECT_FALSE(offer->btnLoseIt->ActiveSelf());
    Frames(1);
    EXPECT_TRUE(result->btnContinue->interactable);

    // The offer needs time to finish opening before its button is tapped.
    Seconds(0.5f);
    Tap(offer, "Panel/BtnFree");
    Seconds(0.5f);
    Tap(result, "Panel/BtnContinue");
    Seconds(0.5f);
    EXPECT_FALSE(Showing(result));
    PopupLevelSpecial* list = PopupLevelSpecial::GetInstance();
    ASSERT_TRUE(Showing(list));
    // The list shows the real total of 11, not the capped 10, and moves on to the next target of
    // 25.
    EXPECT_EQ(list->textStar->text, "11/25");
    EXPECT_TRUE(Unlocked(CharacterKey::Mummy));
}

TEST_F(SpecialFixture, APlayerWinsASpecialLevelFromTheListAndGoesBackToItWithTheStars) {
    // Recorded shots for special level 1 make the win repeatable, so the stars and totals below
    // can be exact numbers.
    Result<Solution> solution =
        ReadSolution(std::string(WEBROPE_LEVEL_SOLUTIONS_DIR) + "/LevelsSpecial_Level_1.json");
    ASSERT_TRUE(solution) << solution.Error();
    PopupLevelSpecial* list = OpenListFromHome(12);
    ASSERT_NE(list, nullptr);
    TapObject(&*Tiles(list)[0]->btnPlay);
    Seconds(0.5f);
    ASSERT_NE(GamePlayData::levelData.Get(), nullptr) << "special level 1 is live behind home";
    HomeCanvas* home = HomeCanvas::Setup();
    ASSERT_TRUE(Showing(home));
    Tap(home, "TapToStart");
    ASSERT_TRUE(FramesUntil([] { return GamePlayData::isPlay; }));
    // Starting the run has already recorded the play, before the level is won.
    EXPECT_EQ(GameData::GetNumberPlaysLevel(1), 1);

    // The callback steps the fixture by one frame, so the recorded shots run in the same scene and
    // clock as the screens around them.
    const EndState end = Replay(*solution, [this] { Frames(1); });
    ASSERT_TRUE(end.won);
    ASSERT_EQ(end.stars, 3) << "the recorded shots take no hit";
    EXPECT_EQ(GameData::GetStarLevelSpecial(1), 3);
    EXPECT_EQ(GameData::GetTotalStarModeSpecial(), 3);

    PopupSpecialLevelCompleted* result = PopupSpecialLevelCompleted::GetInstance();
    ASSERT_TRUE(StepUntil([&] { return Showing(result); }, 4.0f));
    EXPECT_EQ(result->textLevel->text, "LEVEL 1");
    // Long enough for the count-up to end and for an offer to appear if one were due, so both
    // checks below see the final state.
    Seconds(3.0f);
    EXPECT_EQ(result->textProgressStar->text, "3/10");
    EXPECT_FALSE(Showing(PopupNewCharacter::Setup())) << "no tier reached";
    Tap(result, "Panel/BtnContinue");
    Seconds(0.5f);
    ASSERT_TRUE(Showing(list));
    EXPECT_EQ(list->textStar->text, "3/10");
    ElementLevelSpecial* tile = Tiles(list)[0];
    EXPECT_EQ(LitStars(tile), 3);
    EXPECT_TRUE(tile->btnReplay->ActiveSelf()) << "a second play is paid with a video";
    EXPECT_FALSE(tile->btnPlay->ActiveSelf());
}

// A count from one total to another under a target, with a frame long enough that a single step
// could carry the count past its end.
struct CountUpCase {
    int last, now, target;
    float dt; // a slow device's frame
};

class CountUp : public SpecialFixture, public ::testing::WithParamInterface<CountUpCase> {};

TEST_P(CountUp, NoFrameShowsMoreThanTheNewTotal) {
    const CountUpCase& c = GetParam();
    SavedProgress(12);
    OpenGamePlay();
    PopupSpecialLevelCompleted* result = PopupSpecialLevelCompleted::GetInstance();
    ASSERT_NE(result, nullptr);
    // Fed straight into the screen, with no level won: the tier, the total before, the total after
    // and the 3 stars of this win.
    result->SetData(Tier(c.target), c.last, c.now, 3)->Show();
    int highest = 0;
    float highestFill = 0.0f;
    // Twenty frames cover at least 4 seconds even with the shortest step of 0.2 s.
    for (int frame = 0; frame < 20; ++frame) {
        StepFrames(1, c.dt);
        highest = std::max(highest, Shown(result->textProgressStar->text));
        highestFill = std::max(highestFill, result->progressStar->FillAmount());
    }
    EXPECT_EQ(result->textProgressStar->text, std::to_string(c.now) + "/" + std::to_string(c.target));
    // Equality checks both sides: the count reaches the new total and no frame goes above it.
    EXPECT_EQ(highest, c.now);
    // For 10 of 25 the fill may not pass 0.4. The small margin only absorbs float rounding.
    EXPECT_LE(highestFill, static_cast<float>(c.now) / static_cast<float>(c.target) + 1e-6f);
}

INSTANTIATE_TEST_SUITE_P(SlowFrames, CountUp,
                         ::testing::Values(CountUpCase{7, 10, 25, 0.32f}, CountUpCase{0, 10, 25, 1.0f / 3.0f},
                                           CountUpCase{12, 14, 25, 0.2f}));

// Totals handed to the result screen and what it must show. The claimed stars are those of this
// win, lit from the left, and are independent of the totals.
struct ResultCase {
    int tier; // 0: no tier left
    int last, now, claimed;
    bool progressShown;
    std::string text;
    bool offersCharacter;
};

class ResultScreen : public SpecialFixture, public ::testing::WithParamInterface<ResultCase> {};

TEST_P(ResultScreen, TheResultShowsItsStarsAndFinalValueWithoutACountUpWhenNothingWasAdded) {
    const ResultCase& c = GetParam();
    SavedProgress(12);
    OpenGamePlay();
    PopupSpecialLevelCompleted* result = PopupSpecialLevelCompleted::GetInstance();
    ASSERT_NE(result, nullptr);
    // A tier of 0 becomes a null pointer, which the screen must take as no tier left and hide the
    // progress group.
    result->SetData(c.tier ? Tier(c.tier) : nullptr, c.last, c.now, c.claimed)->Show();
    Frames(4);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(result->stars[i]->Enabled(), i < c.claimed) << "star " << i;
    EXPECT_EQ(result->groupProgress->ActiveSelf(), c.progressShown);
    if (c.progressShown) {
        EXPECT_EQ(result->textProgressStar->text, c.text) << "final at once";
    }
    // Time enough for an offer to come up, so its absence means something. Continue must end up
    // usable in every case.
    Seconds(2.5f);
    EXPECT_EQ(Showing(PopupNewCharacter::Setup()), c.offersCharacter);
    EXPECT_TRUE(result->btnContinue->interactable);
}

// At 10 of 10 with nothing added, the tier was reached by an earlier win, so its character is not
// offered again. Totals of 57 and 58 lie past the last target of 55, so no progress is shown.
INSTANTIATE_TEST_SUITE_P(Wins, ResultScreen,
                         ::testing::Values(ResultCase{25, 12, 12, 2, true, "12/25", false},
                                           // A second win of a level at the target it had already reached.
                                           ResultCase{10, 10, 10, 3, true, "10/10", false},
                                           ResultCase{0, 57, 58, 1, false, "", false},
                                           ResultCase{25, 20, 20, 0, true, "20/25", false}));

} // namespace
