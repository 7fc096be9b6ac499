// The in-game screen: the row of enemy icons, the kill-streak announcer and the booster button's
// presence.

#include "screens/flow/LevelFlowFixture.h"

#include "core/ads/ShowHideBannerController.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Image.h"
#include "screens/ingame/GameCanvas.h"
#include "screens/ingame/HorizontalUI.h"

using namespace engine;

namespace {

class GameCanvasTest : public LevelFlowTest {
protected:
    // One entry per visible icon, in row order, true when it is dark. Hidden icons are left out,
    // so the length of the result also tells how many enemies the row shows.
    std::vector<bool> DarkIcons() {
        std::vector<bool> dark;
        HorizontalUI* row = GameCanvas::Setup()->uiEnemy.Get();
        for (auto& icon : row->listElement)
            if (icon->Owner().ActiveSelf()) dark.push_back(icon->sprite == row->darkSprite);
        return dark;
    }
};

TEST_F(GameCanvasTest, IconsDarkenAsEnemiesDieAndARevivedScreenKeepsTheDeadOnesDark) {
    // Loaded up front, because the revive button later in the test shows a rewarded ad.
    LoadRewarded();
    SavedProgress(2);
    OpenGamePlay();
    TapToPlay();
    EXPECT_EQ(DarkIcons(), (std::vector<bool>{false, false}));
    // The floor enemy, from the start: a shot just below the floor line.
    Drag({270.0f, 480.0f}, {77.3f, -20.7f});
    // Waits for the count and not for a fixed time, since the shot needs some frames to reach the
    // enemy. It gives up after 3 s.
    ASSERT_TRUE(StepUntil([] { return GamePlayData::countEnemyDied == 1; }, 3.0f));
    EXPECT_EQ(DarkIcons(), (std::vector<bool>{true, false}));
    EXPECT_EQ(audio->Count(GameSound::FirstBlood), 1);

    KillCharacter();
    ASSERT_TRUE(FramesUntil([] { return Showing(PopupFail::instance.Get()); }, 300));
    PopupFail* fail = PopupFail::instance.Get();
    // The fail popup has its own icons and its own dead picture, so they are read separately and
    // must agree with the row in the game screen.
    std::vector<bool> failDead;
    for (auto& icon : fail->listElement)
        if (icon->Owner().ActiveSelf()) failDead.push_back(icon->sprite == fail->enemyDied);
    EXPECT_EQ(failDead, (std::vector<bool>{true, false}));
    // A tap during a screen's fade reaches nothing, so some frames pass before the button is
    // tapped.
    Frames(20);
    Tap(fail, "Panel/BtnRevive");
    Frames(2);
    ASSERT_TRUE(sdk::AdScreen::CloseShowingAd());
    Seconds(0.5f);
    ASSERT_TRUE(Showing(GameCanvas::Setup()));
    // The screen closed with the death and was shown again by the revive, so this proves that
    // showing it does not reset the icon of the enemy already killed.
    EXPECT_EQ(DarkIcons(), (std::vector<bool>{true, false}));
}

TEST_F(GameCanvasTest, TheRowKeepsItsIconsForLaterLevelsAndHidesThoseBeyondTheTotal) {
    SavedProgress(3);
    OpenGamePlay();
    TapToPlay();
    HorizontalUI* row = GameCanvas::Setup()->uiEnemy.Get();
    EXPECT_EQ(row->listElement.size(), 3u);
    // The row is filled when the screen is shown, so the screen is hidden, level 1 is loaded
    // behind it and the screen is shown again.
    GameCanvas::Setup()->Owner().SetActive(false);
    GameController::Instance->LoadLevel(1, false, false);
    GameCanvas::Setup()->Show();
    EXPECT_EQ(row->listElement.size(), 3u) << "icons are never destroyed";
    // One of the three icons is visible for the single enemy of level 1; the other two are kept
    // but hidden.
    EXPECT_EQ(DarkIcons(), (std::vector<bool>{false}));
}

struct StreakCase {
    int killStreak;
    // Points at the GameSound string itself, so the case must refer to one that outlives it. The
    // test dereferences it when counting plays.
    const std::string* sound;
    int row;
};
class KillStreak : public LevelFlowTest, public ::testing::WithParamInterface<StreakCase> {};

TEST_P(KillStreak, PlaysTheStreaksPictureAndSound) {
    SavedProgress(1);
    OpenGamePlay();
    TapToPlay();
    GameCanvas* screen = GameCanvas::Setup();
    // Called directly, so a streak of 12 needs no level with twelve enemies.
    screen->ShowKillStreakEffect(GetParam().killStreak);
    EXPECT_EQ(audio->Count(*GetParam().sound), 1);
    EXPECT_EQ(screen->killStreakEffect->textureSheetRowIndex, GetParam().row);
    EXPECT_TRUE(screen->killStreakEffect->IsPlaying());
}

// The row is the streak less one, so 5 gives row 4. It stops at row 8 from a streak of 9 on, so 12
// still shows row 8 and plays the same sound as 9.
INSTANTIATE_TEST_SUITE_P(Streaks, KillStreak,
                         ::testing::Values(StreakCase{1, &GameSound::FirstBlood, 0},
                                           StreakCase{2, &GameSound::DoubleKill, 1},
                                           StreakCase{5, &GameSound::Unstoppable, 4},
                                           StreakCase{8, &GameSound::WickedSick, 7},
                                           StreakCase{9, &GameSound::Godlike, 8},
                                           // Past the authored rows the last picture stays.
                                           StreakCase{12, &GameSound::Godlike, 8}));

TEST_F(LevelFlowTest, ATutorialKillAnnouncesNoStreak) {
    // No progress is saved here, unlike in the other tests, so the game opens on the tutorial.
    OpenGamePlay();
    Frames(20);
    Tap(TutorialCanvas::Setup(), "TapToStart");
    WinLevel1();
    ASSERT_TRUE(StepUntil([] { return GamePlayData::isEndGame; }, 3.0f));
    // The level was won by a kill that would otherwise play this sound, so zero plays shows that
    // the tutorial holds the announcer back.
    EXPECT_EQ(audio->Count(GameSound::FirstBlood), 0);
}

struct BoosterCase {
    int level;
    bool shown;
};
class BoosterButton : public LevelFlowTest, public ::testing::WithParamInterface<BoosterCase> {};

TEST_P(BoosterButton, IsOfferedFromLevelFive) {
    SavedProgress(1);
    OpenGamePlay();
    TapToPlay();
    GameCanvas* screen = GameCanvas::Setup();
    // The screen checks the saved level when it is shown, so it is hidden, the level is changed
    // and it is shown again.
    screen->Owner().SetActive(false);
    SystemData::SetLevel(GetParam().level);
    screen->Show();
    EXPECT_EQ(screen->boosterSpeed->ActiveSelf(), GetParam().shown);
}

// Levels 4 and 5 are the two sides of the limit; 1 and 12 check that nothing changes further away
// from it.
INSTANTIATE_TEST_SUITE_P(Levels, BoosterButton,
                         ::testing::Values(BoosterCase{1, false}, BoosterCase{4, false}, BoosterCase{5, true},
                                           BoosterCase{12, true}));

} // namespace

namespace {

TEST_F(LevelFlowTest, TheInGameBannerPlacementIsOnOnlyWhileTheScreenIsShown) {
    SavedProgress(1);
    OpenGamePlay();
    GameCanvas* screen = GameCanvas::Setup();
    ShowHideBannerController* banner = screen->bannerInGame.Get();
    ASSERT_NE(banner, nullptr);
    // The screen already exists here but home is in front, so the banner must not be on before
    // play starts.
    EXPECT_FALSE(banner->IsActiveAndEnabled());
    TapToPlay();
    EXPECT_TRUE(banner->IsActiveAndEnabled());
    EXPECT_EQ(banner->Placement(), "ingame_banner");
    KillCharacter();
    Seconds(0.5f);
    // Asks for the component's own switch and not for IsActiveAndEnabled, which would also be
    // false if only the object were hidden.
    EXPECT_FALSE(banner->Enabled()) << "the screen closed with the death";
}

} // namespace
