// The win popup as the player sees it after a won level: the progress towards the next character,
// the new-character popup, the coins and where the popup leads.

#include "screens/flow/LevelFlowFixture.h"

#include "core/data/GameData.h"
#include "core/skins/CharacterAsset.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "gameplay/skins/SkinController.h"
#include "screens/ingame/TutorialCanvas.h"
#include "screens/result/PopupNewCharacter.h"
#include "screens/result/PopupWin.h"

#include <memory>

using namespace engine;

namespace {

// Level 1 is really played and won, then the win popup is read and pressed while time is stepped.
// How far the player seems to be is set by overwriting GamePlayData::level between the start tap
// and the win, so one short level serves for every progress. Changes to a skin go in after the
// scene is open, when SkinController exists, and before the win, when the popup reads them. From
// there the tests follow the bar, the buttons and the screen that comes next.
class PopupWinTest : public LevelFlowTest {
protected:
    // Level 1 is played and won; the running level's number stands for `won`.
    PopupWin* Win(int won) {
        SavedProgress(1);
        OpenGamePlay();
        TapToPlay();
        GamePlayData::level = won;
        WinLevel1();
        // These are EXPECTs because an ASSERT cannot be used in a function that returns a value;
        // callers check the returned popup for null themselves.
        EXPECT_TRUE(StepUntil([] { return GamePlayData::isEndGame; }, 3.0f));
        // The last kill's slow motion and the camera's win zoom come first.
        EXPECT_TRUE(FramesUntil([] { return Showing(PopupWin::instance.Get()); }, 400));
        return PopupWin::instance.Get();
    }
    // The skin's authored levels, as a small fixture asset in place of its own.
    static void Author(CharacterKey key, int levelToShow, int levelToUnlock) {
        std::shared_ptr<CharacterData> data = SkinController::Instance->GetCharacterData(key);
        // The change is made on a copy that replaces the skin's asset, so whoever else holds the
        // original sees no difference.
        auto asset = std::make_shared<CharacterAsset>(*data->asset);
        asset->levelToShow = levelToShow;
        asset->levelToUnlock = levelToUnlock;
        data->asset = asset;
    }
    static bool Interactable(PopupWin* win) {
        // True only when both buttons can be pressed, so expecting false is already met when one
        // of them is blocked.
        return win->btnClaim->IsInteractable() && win->btnReward->IsInteractable();
    }
};

TEST_F(PopupWinTest, TheBarFillsFromTheLastWinToThisOneTowardsTheCharacterInProgress) {
    // Pirate: shown from level 0, unlocked at level 4.
    PopupWin* win = Win(2);
    ASSERT_NE(win, nullptr);
    EXPECT_EQ(win->textLevel->text, "LEVEL 2");
    EXPECT_EQ(SystemData::Level(), 2);
    ASSERT_NE(win->characterShow, nullptr);
    EXPECT_EQ(win->characterShow->asset->characterKey, CharacterKey::Pirate);
    // Level 2 of 4 gives 0.5, and the win before it, level 1 of 4, gives 0.25. The text starts at
    // the older value and reaches 50% as the bar fills.
    EXPECT_FLOAT_EQ(win->progressCharacter, 0.5f);
    EXPECT_FLOAT_EQ(win->lastProgressCharacter, 0.25f);
    EXPECT_EQ(win->textProgress->text, "25%");
    // No character is completed by this win, so the buttons need not wait.
    EXPECT_TRUE(Interactable(win));
    Seconds(2.0f);
    EXPECT_FLOAT_EQ(win->fillProgress->FillAmount(), 0.5f);
    EXPECT_EQ(win->textProgress->text, "50%");
    EXPECT_FALSE(Showing(PopupNewCharacter::instance.Get()));
    EXPECT_EQ(audio->Count(GameSound::Win), 1);
}

TEST_F(PopupWinTest, WinningTheUnlockLevelFillsTheBarAndOpensTheNewCharacterAfterTwoAndAHalfSeconds) {
    PopupWin* win = Win(4);
    ASSERT_NE(win, nullptr);
    // 4 of 4 is a full bar, which is what brings up the new character.
    EXPECT_FLOAT_EQ(win->progressCharacter, 1.0f);
    EXPECT_FALSE(Interactable(win)) << "the buttons wait for the new character";
    // The two waits enclose the delay: nothing yet at 2.3 s, open at 2.7 s.
    Seconds(2.3f);
    EXPECT_FALSE(Showing(PopupNewCharacter::instance.Get()));
    Seconds(0.4f);
    PopupNewCharacter* popup = PopupNewCharacter::instance.Get();
    ASSERT_TRUE(Showing(popup));
    EXPECT_TRUE(Interactable(win));
    EXPECT_EQ(win->textProgress->text, "100%");
    // Pirate costs a rewarded video: offered, or let go.
    EXPECT_TRUE(popup->btnAds->ActiveSelf());
    EXPECT_TRUE(popup->btnLoseIt->ActiveSelf());
    EXPECT_FALSE(popup->btnFree->ActiveSelf());
    EXPECT_EQ(audio->Count(GameSound::SkinUnlock), 1);
}

// The skin's two authored levels and the progress expected from them when level 2 is won; `name`
// becomes the test's suffix.
struct ReachCase {
    const char* name;
    int levelToShow;
    int levelToUnlock;
    float progress;
    float lastProgress;
};
class WinReach : public PopupWinTest, public ::testing::WithParamInterface<ReachCase> {};

TEST_P(WinReach, ACharacterWithNothingLeftToReachCountsAsReachedByTheWin) {
    SavedProgress(1);
    OpenGamePlay();
    // Win() is not used here because the authored levels have to go in between opening the scene
    // and winning.
    Author(CharacterKey::Pirate, GetParam().levelToShow, GetParam().levelToUnlock);
    TapToPlay();
    GamePlayData::level = 2;
    WinLevel1();
    ASSERT_TRUE(FramesUntil([] { return Showing(PopupWin::instance.Get()); }, 400));
    PopupWin* win = PopupWin::instance.Get();
    ASSERT_NE(win->characterShow, nullptr);
    // A plain ratio fails in both cases: levels 2 and 2 leave a span of zero to divide by, and
    // levels 2 and 6 give (2 - 2) / (6 - 2) = 0. The popup is expected to show a bar going from 0
    // to 1 instead.
    EXPECT_FLOAT_EQ(win->progressCharacter, GetParam().progress);
    EXPECT_FLOAT_EQ(win->lastProgressCharacter, GetParam().lastProgress);
    Seconds(2.7f);
    EXPECT_TRUE(Showing(PopupNewCharacter::instance.Get()));
    EXPECT_EQ(win->textProgress->text, "100%");
}

INSTANTIATE_TEST_SUITE_P(Skins, WinReach,
                         ::testing::Values(ReachCase{"ShownAndUnlockedAtTheWonLevel", 2, 2, 1.0f, 0.0f},
                                           ReachCase{"FirstShownAtTheWonLevel", 2, 6, 1.0f, 0.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PopupWinTest, ACharacterAlreadyUnlockedShowsNoProgress) {
    SavedProgress(1);
    OpenGamePlay();
    // Set on the live data, so the popup finds Pirate unlocked although level 2 is still short of
    // its level 4.
    SkinController::Instance->GetCharacterData(CharacterKey::Pirate)->unlocked = true;
    TapToPlay();
    GamePlayData::level = 2;
    WinLevel1();
    ASSERT_TRUE(FramesUntil([] { return Showing(PopupWin::instance.Get()); }, 400));
    PopupWin* win = PopupWin::instance.Get();
    // With no character in progress the whole progress group is hidden, and the buttons are free
    // at once.
    EXPECT_EQ(win->characterShow, nullptr);
    EXPECT_FALSE(win->groupProgress->ActiveSelf());
    EXPECT_TRUE(Interactable(win));
}

TEST_F(PopupWinTest, TheClaimAddsTheCoinsAtThePressAndTheFlightOnlyShowsThem) {
    PopupWin* win = Win(5);
    ASSERT_NE(win, nullptr);
    Seconds(3.0f);
    ASSERT_TRUE(Interactable(win));
    Tap(win, "Panel/BtnClaim");
    // Saved at the press: an app closed during the flight keeps them.
    EXPECT_EQ(Prefs::GetInt("Resource_Money", 0), 90);
    EXPECT_TRUE(win->groupCoin->ActiveSelf());
    EXPECT_FALSE(Interactable(win)) << "one claim";
    // A press on the blocked button must change nothing; a second claim would make it 180.
    Tap(win, "Panel/BtnClaim");
    EXPECT_EQ(SystemData::Money(), 90);
    ASSERT_TRUE(FramesUntil([&] { return !Showing(win); }, 200));
    EXPECT_EQ(SystemData::Money(), 90);
    EXPECT_TRUE(Showing(HomeCanvas::Setup())) << "past the tutorials the popup leads home";
    // The next level follows the saved progress, raised from 1 to 2 by the win, and not the 5
    // written in as the running level.
    EXPECT_EQ(GamePlayData::level, 2);
}

TEST_F(PopupWinTest, AWatchedVideoAddsFourHundredAndFiftyAndAFailedOneLeavesThePopupAsItWas) {
    auto* rewarded = LoadRewarded(30.0);
    PopupWin* win = Win(5);
    ASSERT_NE(win, nullptr);
    Seconds(3.0f);
    Tap(win, "Panel/BtnReward");
    Frames(2);
    ASSERT_TRUE(sdk::AdScreen::IsShowing());
    // Two frames in, far short of the 30 seconds, so no reward is due and the popup has to remain
    // usable.
    ASSERT_TRUE(sdk::AdScreen::CloseShowingAd()) << "closed before the reward";
    Frames(5);
    EXPECT_EQ(SystemData::Money(), 0);
    EXPECT_TRUE(Showing(win));
    EXPECT_TRUE(Interactable(win));

    // A shown ad is spent; without waiting for the next one to load, the second press would have
    // nothing to show.
    ASSERT_TRUE(FramesUntil([&] { return rewarded->IsAdLoaded(); }));
    Tap(win, "Panel/BtnReward");
    Frames(2);
    ASSERT_TRUE(sdk::AdScreen::IsShowing());
    // One second more than the video's 30, so the reward is earned before the ad is closed.
    Seconds(31.0f);
    ASSERT_TRUE(sdk::AdScreen::CloseShowingAd());
    Frames(3);
    EXPECT_EQ(SystemData::Money(), 450);
    ASSERT_TRUE(FramesUntil([&] { return !Showing(win); }, 200));
    // Checked again once the popup is gone, so coins added a second time by the flight would show
    // up.
    EXPECT_EQ(SystemData::Money(), 450);
}

TEST_F(PopupWinTest, AfterTheFirstLevelThePopupLeadsToTheSecondTutorial) {
    // One finished tutorial and saved level 1 put the player between the two tutorials, where the
    // claim leads on to level 2 instead of home.
    SystemData::SetCountTutorialFinish(1);
    SystemData::SetLevel(1);
    OpenGamePlay();
    TapToPlay();
    WinLevel1();
    ASSERT_TRUE(FramesUntil([] { return Showing(PopupWin::instance.Get()); }, 400));
    Seconds(3.0f);
    Tap(PopupWin::instance.Get(), "Panel/BtnClaim");
    ASSERT_TRUE(FramesUntil([] { return !Showing(PopupWin::instance.Get()); }, 200));
    EXPECT_TRUE(GamePlayData::isTutorial);
    EXPECT_EQ(GamePlayData::level, 2);
    EXPECT_TRUE(Showing(TutorialCanvas::Setup()));
}

} // namespace
