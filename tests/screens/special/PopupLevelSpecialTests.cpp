// The special list as a player opens it from home: the next reward tier, each tile's lock, stars
// and way to play, the play and the paid replay, the way back, and the reward granted on opening.

#include "screens/special/SpecialFixture.h"

#include "engine/system/Screen.h"
#include "screens/special/PopupSuggestModeSpecial.h"

#include <string>

using namespace engine;

namespace {

// One saved-stars total and what the progress group shows for it. The fill is the total over the
// shown tier's target, so 8 stars towards 10 give 0.8. When progressShown is false the text and
// fill are placeholders that the test does not read.
struct TierCase {
    std::vector<int> stars; // saved best stars of special levels 1, 2, ...
    bool progressShown;
    std::string text;
    float fill;
};

class NextTier : public SpecialFixture, public ::testing::WithParamInterface<TierCase> {};

TEST_P(NextTier, TheProgressShowsTheFirstTierAboveTheTotalOrNothingOnceAllAreReached) {
    const TierCase& c = GetParam();
    SavedStars(c.stars);
    PopupLevelSpecial* list = OpenListFromHome(12);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->groupProgress->ActiveSelf(), c.progressShown);
    // Once every tier is reached the group is hidden and the list holds no tier, so there is no
    // text or fill left to compare.
    if (!c.progressShown) {
        EXPECT_EQ(list->rewardLevelSpecial, nullptr);
        return;
    }
    EXPECT_EQ(list->textStar->text, c.text);
    EXPECT_NEAR(list->progressStar->FillAmount(), c.fill, 1e-4f);
}

// The totals sit around the authored targets 10, 25, 40 and 55. Eight levels of 3 stars make 24,
// one short of the second tier. Eighteen levels of 3 and one of 1 make exactly 55, the last
// target, so the group is already hidden there, as it is at the full 60.
INSTANTIATE_TEST_SUITE_P(
    Totals, NextTier,
    ::testing::Values(TierCase{{}, true, "0/10", 0.0f}, TierCase{{3, 3, 2}, true, "8/10", 0.8f},
                      // A total on a target is past it: the next tier is shown.
                      TierCase{{3, 3, 3, 1}, true, "10/25", 0.4f},
                      TierCase{{3, 3, 3, 3, 3, 3, 3, 3, 0}, true, "24/25", 0.96f},
                      TierCase{{3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 1}, false, "", 0.0f},
                      TierCase{std::vector<int>(20, 3), false, "", 0.0f}));

// One tile of the list at saved level 12. The index counts from 0, so index 3 is special level 4.
// Exactly one of play, replay and reach is true in each row, because a tile offers a single button
// at a time.
struct TileCase {
    int index;
    std::string label;
    int lit;
    bool play, replay, reach;
    std::string reachText;
};

class TileState : public SpecialFixture, public ::testing::WithParamInterface<TileCase> {};

TEST_P(TileState, EachTileShowsItsLockStarsAndTheWayToPlayIt) {
    const TileCase& c = GetParam();
    // Level 1 played and won with 3 stars, level 2 played with 1, level 3 never played; level 5
    // holds 2 stars from before the saved level was lowered.
    SavedStars({3, 1, 0, 0, 2});
    // Levels 1 and 2 get plays as well as stars and must offer the replay, while level 3 has
    // neither and must offer the plain play. Level 5 also gets a play, so its row shows that the
    // lock wins over earlier plays and stars: no star is lit and only the reach button is active.
    GameData::PushOneNumberPlaysLevel(1);
    GameData::PushOneNumberPlaysLevel(1);
    GameData::PushOneNumberPlaysLevel(2);
    GameData::PushOneNumberPlaysLevel(5);
    PopupLevelSpecial* list = OpenListFromHome(12);
    ASSERT_NE(list, nullptr);
    std::vector<ElementLevelSpecial*> tiles = Tiles(list);
    ASSERT_EQ(tiles.size(), 20u);
    ElementLevelSpecial* tile = tiles[c.index];
    EXPECT_EQ(tile->level->text, c.label);
    EXPECT_EQ(LitStars(tile), c.lit);
    EXPECT_EQ(tile->btnPlay->ActiveSelf(), c.play);
    EXPECT_EQ(tile->btnReplay->ActiveSelf(), c.replay);
    EXPECT_EQ(tile->btnReachLevel->ActiveSelf(), c.reach);
    // The background depends on the lock alone: a played and an unplayed tile share the unlocked
    // sprite.
    EXPECT_EQ(tile->bg->sprite, c.reach ? tile->bgLock : tile->bgUnlocked);
    if (c.reach) {
        EXPECT_EQ(tile->textReachLevel->text, c.reachText);
    }
}

INSTANTIATE_TEST_SUITE_P(SavedLevel12, TileState,
                         ::testing::Values(TileCase{0, "LEVEL 1", 3, false, true, false, ""},
                                           TileCase{1, "LEVEL 2", 1, false, true, false, ""},
                                           TileCase{2, "LEVEL 3", 0, true, false, false, ""},
                                           // Reached exactly at its reach level.
                                           TileCase{3, "LEVEL 4", 0, true, false, false, ""},
                                           TileCase{4, "LEVEL 5", 0, false, false, true, "REACH\nLEVEL 14"},
                                           TileCase{19, "LEVEL 20", 0, false, false, true,
                                                    "REACH\nLEVEL 60"}));

TEST_F(SpecialFixture, TheTwentyTilesFitOnTheScreenInRowsOfFourAboveTheMainGameButton) {
    // Level 60 is the reach level of the last tile, so none of the twenty is locked here.
    PopupLevelSpecial* list = OpenListFromHome(60);
    ASSERT_NE(list, nullptr);
    std::vector<ElementLevelSpecial*> tiles = Tiles(list);
    ASSERT_EQ(tiles.size(), 20u);
    const Rect screen{0.0f, 0.0f, static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
    const Rect home = Part(list, "Panel/BtnHome")->GetComponent<RectTransform>()->ScreenRect();
    for (int i = 0; i < 20; ++i) {
        SCOPED_TRACE(i);
        const Rect r = tiles[i]->Owner().GetComponent<RectTransform>()->ScreenRect();
        // Two opposite corners are enough, since a screen rectangle that holds both holds the
        // whole tile.
        EXPECT_TRUE(screen.Contains({r.xMin(), r.yMin()}) && screen.Contains({r.xMax(), r.yMax()}));
        // Screen y grows upwards, so a tile is above the button when its lower edge is higher than
        // the button's upper edge.
        EXPECT_GT(r.yMin(), home.yMax());
        // Tiles 0, 4, 8, 12 and 16 start a row and have no left neighbour to be compared with.
        if (i % 4 != 0) {
            const Rect left = tiles[i - 1]->Owner().GetComponent<RectTransform>()->ScreenRect();
            EXPECT_FLOAT_EQ(r.yMin(), left.yMin()) << "same row";
            EXPECT_GT(r.xMin(), left.xMax()) << "to the right of the previous tile";
        }
    }
}

TEST_F(SpecialFixture, TheFirstPlayNeedsNoAdAndLeavesTheSpecialLevelBehindHomeWithItsTier) {
    // Seven stars in total, so the list opens with the tier of 10 as its next one.
    SavedStars({3, 3, 1});
    PopupLevelSpecial* list = OpenListFromHome(12);
    ASSERT_NE(list, nullptr);
    // Index 3 is special level 4, which opens exactly at the saved level 12 and has never been
    // played.
    ElementLevelSpecial* tile = Tiles(list)[3];
    TapObject(&*tile->btnPlay);
    EXPECT_FALSE(sdk::AdScreen::IsShowing());
    EXPECT_TRUE(GamePlayData::isSpecialMode);
    EXPECT_EQ(GamePlayData::level, 4);
    ASSERT_NE(GamePlayData::rewardLevelSpecial, nullptr);
    EXPECT_EQ(GamePlayData::rewardLevelSpecial->countStar, 10) << "the tier shown when the list opened";
    // The level data is already switched by the tap, but the list needs this time to close and
    // uncover home.
    Seconds(0.5f);
    EXPECT_FALSE(Showing(list));
    HomeCanvas* home = HomeCanvas::Setup();
    ASSERT_TRUE(Showing(home));
    EXPECT_EQ(home->textLevel->text, "SPECIAL LEVEL 4");
    EXPECT_TRUE(home->btnMainGame->ActiveSelf());
    EXPECT_FALSE(home->btnSpecialGame->ActiveSelf());
}

// The rewarded video's length before it pays, and whether the level is then loaded. The test
// closes the video a few frames after it opens, so 0 seconds has earned the reward by then and 30
// seconds has not.
struct ReplayCase {
    double rewardAfterSeconds; // a video closed before this earns nothing
    bool loads;
};

class Replay : public SpecialFixture, public ::testing::WithParamInterface<ReplayCase> {};

TEST_P(Replay, APlayedLevelIsPlayedAgainOnlyAfterAWatchedVideo) {
    LoadRewarded(GetParam().rewardAfterSeconds);
    SavedStars({2});
    // The recorded play goes with the saved stars, so the tile offers the replay button, which is
    // asserted before the tap.
    GameData::PushOneNumberPlaysLevel(1);
    PopupLevelSpecial* list = OpenListFromHome(12);
    ASSERT_NE(list, nullptr);
    ElementLevelSpecial* tile = Tiles(list)[0];
    ASSERT_TRUE(tile->btnReplay->ActiveSelf());
    TapObject(&*tile->btnReplay);
    Frames(2);
    ASSERT_TRUE(sdk::AdScreen::IsShowing()) << "the replay is paid with a rewarded video";
    EXPECT_FALSE(GamePlayData::isSpecialMode) << "nothing is loaded before the video closes";
    ASSERT_TRUE(sdk::AdScreen::CloseShowingAd());
    // The frames let the closed video report its result, and the half second lets the list close
    // if a level was loaded.
    Frames(3);
    Seconds(0.5f);
    EXPECT_EQ(GamePlayData::isSpecialMode, GetParam().loads);
    // Without the reward nothing changes: the saved level 12 stays loaded and the list stays open.
    EXPECT_EQ(GamePlayData::level, GetParam().loads ? 1 : 12);
    EXPECT_EQ(Showing(list), !GetParam().loads);
}

INSTANTIATE_TEST_SUITE_P(Videos, Replay, ::testing::Values(ReplayCase{0.0, true}, ReplayCase{30.0, false}));

TEST_F(SpecialFixture, TheMainGameButtonLoadsTheSavedLevelBehindHome) {
    PopupLevelSpecial* list = OpenListFromHome(12);
    ASSERT_NE(list, nullptr);
    Tap(list, "Panel/BtnHome");
    Seconds(0.5f);
    EXPECT_FALSE(Showing(list));
    EXPECT_FALSE(GamePlayData::isSpecialMode);
    EXPECT_EQ(GamePlayData::level, 12);
    // The title drops the word SPECIAL, which shows that home was refreshed for the normal level
    // and not only the data behind it.
    EXPECT_EQ(HomeCanvas::Setup()->textLevel->text, "LEVEL 12");
}

TEST_F(SpecialFixture, OpeningTheListGrantsAReachedTiersLockedCharacterOnce) {
    // Twelve stars were saved, but the result screen that shows the reward never ran.
    SavedStars({3, 3, 3, 3});
    PopupLevelSpecial* list = OpenListFromHome(12);
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(Unlocked(CharacterKey::Mummy));
    // The grant also puts the new character on, which the second half of the test relies on.
    EXPECT_EQ(SkinController::Instance->currentCharacter, CharacterKey::Mummy);
    EXPECT_FALSE(Unlocked(CharacterKey::Skeleton)) << "the tier of 25 is not reached";

    // The player picks another skin; opening the list again grants nothing more.
    SkinController::Instance->SetCurrentCharacter(CharacterKey::Basic);
    list->Close();
    Seconds(0.5f);
    Tap(HomeCanvas::Setup(), "BtnSpecialGame");
    Seconds(0.5f);
    ASSERT_TRUE(Showing(list));
    // A second grant would put Mummy back on, so Basic still being worn shows that an unlocked
    // character is not granted again.
    EXPECT_EQ(SkinController::Instance->currentCharacter, CharacterKey::Basic);
    EXPECT_EQ(Tiles(list).size(), 20u) << "the list is built again, not added to";
}

TEST_F(SpecialFixture, TheSuggestionAfterAWinOpensTheListFromItsPlayButton) {
    // The flag and the saved level must be in place before the scene opens, because the suggestion
    // is expected to come up by itself, with no tap on home.
    GameData::SetPrepareToDisplaySuggestNewModeAtHome(true);
    SavedProgress(9);
    OpenGamePlay();
    Seconds(0.5f);
    PopupSuggestModeSpecial* suggestion = PopupSuggestModeSpecial::GetInstance();
    ASSERT_TRUE(Showing(suggestion));
    Tap(suggestion, "Panel/BtnPlay");
    Seconds(0.5f);
    EXPECT_FALSE(Showing(suggestion));
    PopupLevelSpecial* list = PopupLevelSpecial::GetInstance();
    ASSERT_TRUE(Showing(list));
    // No stars were saved, so the list opened this way starts from the first tier, just as from
    // home.
    EXPECT_EQ(list->textStar->text, "0/10");
    EXPECT_EQ(Tiles(list).size(), 20u);
}

} // namespace
