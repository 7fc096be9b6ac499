// The level flow as a player meets it in the gameplay scene: where the scene starts, the death
// with its one revive, the level's one end, leaving a level and skipping a tutorial.

#include "screens/flow/LevelFlowFixture.h"

#include "core/data/GameData.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "gameplay/level/LevelData.h"
#include "screens/ingame/GameCanvas.h"
#include "screens/ingame/TutorialCanvas.h"
#include "screens/result/PopupFail.h"
#include "screens/result/PopupLose.h"
#include "screens/result/PopupTutorialComplete.h"
#include "screens/result/PopupWin.h"
#include "screens/special/PopupSpecialLevelCompleted.h"

using namespace engine;

namespace {

// One row of the routing table: the progress that is saved before the scene opens, and where the
// scene is expected to start from it.
struct StartCase {
    int tutorialsFinished;
    int level;
    bool tutorial; // the overlay of tutorial tutorialsFinished + 1, else home with the saved level
};

class SceneStart : public LevelFlowTest, public ::testing::WithParamInterface<StartCase> {};

// The progress has to be saved before OpenGamePlay, since the scene's first frame reads it to
// choose a route. With {1, 2, true} the level comes out as 1 + 1 = 2, the tutorial's number; with
// {0, 2, false} it is 2 as well, but as the saved level. Either way play waits for a tap, so the
// in-game screen stays hidden.
TEST_P(SceneStart, RoutesToTheNextTutorialOrHome) {
    const StartCase& c = GetParam();
    SavedProgress(c.level, c.tutorialsFinished);
    OpenGamePlay();
    EXPECT_EQ(GamePlayData::isTutorial, c.tutorial);
    EXPECT_EQ(GamePlayData::level, c.tutorial ? c.tutorialsFinished + 1 : c.level);
    EXPECT_EQ(Showing(TutorialCanvas::Setup()), c.tutorial);
    EXPECT_EQ(Showing(HomeCanvas::Setup()), !c.tutorial);
    EXPECT_FALSE(GamePlayData::isPlay);
    EXPECT_FALSE(Showing(GameCanvas::Setup()));
}

// In these rows the overlay appears exactly when the level equals the finished tutorials plus one.
// {1, 1} has already done the tutorial of its level and goes home. {0, 2} goes home too although
// no tutorial is finished, because its level is not the next tutorial's number.
INSTANTIATE_TEST_SUITE_P(Progress, SceneStart,
                         ::testing::Values(StartCase{0, 1, true}, StartCase{1, 2, true},
                                           StartCase{2, 3, true}, StartCase{1, 1, false},
                                           StartCase{3, 3, false}, StartCase{0, 2, false}));

// Nothing is saved beforehand, so the route comes from the defaults of the saved data: no tutorial
// finished, level 1. The start area and the skip button swap places on the tap, so a tutorial can
// be skipped after play has begun but not before.
TEST_F(LevelFlowTest, AFreshPlayerStartsOnTheFirstTutorialWithItsOverlay) {
    OpenGamePlay();
    EXPECT_TRUE(GamePlayData::isTutorial);
    EXPECT_EQ(GamePlayData::level, 1);
    TutorialCanvas* overlay = TutorialCanvas::Setup();
    ASSERT_TRUE(Showing(overlay));
    EXPECT_TRUE(Part(overlay, "TapToStart")->ActiveSelf());
    EXPECT_FALSE(Part(overlay, "SkipButton")->ActiveSelf());
    Frames(20);
    Tap(overlay, "TapToStart");
    EXPECT_TRUE(GamePlayData::isPlay);
    EXPECT_FALSE(Part(overlay, "TapToStart")->ActiveSelf());
    EXPECT_TRUE(Part(overlay, "SkipButton")->ActiveSelf());
    Seconds(0.6f);
    EXPECT_FALSE(overlay->bg->Enabled()) << "the background fades away once play starts";
    EXPECT_TRUE(Showing(overlay)) << "the overlay stays for the whole tutorial level";
}

// Timeline from the death: at 0.3 s the in-game screen has closed, at 1.6 s the offer is still
// hidden, at 1.9 s it is up. The 1.5 s are counted from the end of the screen's fade, not from the
// death, which is why the check at 1.6 s must still find nothing.
TEST_F(LevelFlowTest, TheFirstDeathOffersTheReviveAfterTheInGameScreenClosedAndOneAndAHalfSeconds) {
    SavedProgress(2);
    OpenGamePlay();
    TapToPlay();
    GameCanvas* inGame = GameCanvas::Setup();
    ASSERT_TRUE(Showing(inGame));
    KillCharacter();
    EXPECT_EQ(GamePlayData::methodDie, "Sword");
    // A first death outside a tutorial leaves the level open, so it can still be revived or won
    // until the player answers the offer.
    EXPECT_FALSE(GamePlayData::isEndGame) << "the level waits for the revive offer";
    Seconds(0.3f);
    EXPECT_FALSE(Showing(inGame));
    Seconds(1.3f);
    EXPECT_FALSE(Showing(PopupFail::Setup())) << "1.5 s after the screen closed, not before";
    Seconds(0.3f);
    PopupFail* fail = PopupFail::Setup();
    ASSERT_TRUE(Showing(fail));
    EXPECT_TRUE(Part(fail, "Panel/BtnRevive")->ActiveSelf());
    EXPECT_FLOAT_EQ(Time::TimeScale(), 1.0f) << "the popup runs at normal speed";
}

TEST_F(LevelFlowTest, TheReviveAfterARewardedVideoPlacesANewCharacterAndTheSecondDeathLosesTheLevel) {
    // The ad is loaded before the scene opens; its facade sits on the root object, which SetUp
    // keeps across scene loads.
    LoadRewarded();
    SavedProgress(2);
    OpenGamePlay();
    TapToPlay();
    // Kept to tell the character that died from the one the revive puts in its place.
    Ref<PlayerController> first(PlayerController::Instance.Get());
    KillCharacter();
    Seconds(2.0f);
    PopupFail* fail = PopupFail::Setup();
    ASSERT_TRUE(Showing(fail));
    Frames(20);

    Tap(fail, "Panel/BtnRevive");
    Frames(2);
    ASSERT_TRUE(sdk::AdScreen::IsShowing()) << "the revive is paid with a rewarded video";
    // Closing the video at once still earns the reward, because LoadRewarded was called with its
    // default of 0 seconds to watch.
    ASSERT_TRUE(sdk::AdScreen::CloseShowingAd());
    Frames(3);
    // This flag is what separates the two deaths: once it is set, the next one ends the level
    // instead of offering a revive.
    EXPECT_TRUE(GamePlayData::isRevived);
    PlayerController* revived = PlayerController::Instance.Get();
    ASSERT_NE(revived, nullptr);
    EXPECT_NE(revived, first.Get());
    EXPECT_FALSE(revived->IsDeath());
    Seconds(0.5f);
    EXPECT_FALSE(Showing(fail));
    EXPECT_TRUE(Showing(GameCanvas::Setup())) << "play goes on";
    EXPECT_FALSE(GamePlayData::isEndGame);

    // Unlike the first death, this one sets isEndGame within the call itself, before another frame
    // runs.
    KillCharacter("Gun");
    EXPECT_TRUE(GamePlayData::isEndGame) << "no second revive";
    EXPECT_FALSE(GamePlayData::pass);
    Seconds(0.3f);
    EXPECT_FALSE(Showing(GameCanvas::Setup()));
    // The loss popup comes later than the revive offer does: 1.9 s after the death it is still
    // hidden, and by 2.2 s it is shown.
    Seconds(1.6f);
    EXPECT_FALSE(Showing(PopupLose::Setup()));
    Seconds(0.3f);
    EXPECT_TRUE(Showing(PopupLose::Setup()));
    EXPECT_FALSE(Showing(PopupFail::Setup()));
    EXPECT_EQ(audio->Count(GameSound::YouLose), 1);

    Frames(20);
    // Restarting leads to the home screen rather than straight into play. The loss leaves the
    // saved level alone, so level 2 is loaded again.
    Tap(PopupLose::Setup(), "Panel/BtnRestart");
    Seconds(0.5f);
    EXPECT_TRUE(Showing(HomeCanvas::Setup()));
    EXPECT_FALSE(GamePlayData::isEndGame) << "the level is loaded again behind the home screen";
    EXPECT_EQ(GamePlayData::level, 2);
}

// Declining is a third way out beside winning and losing: no result popup is shown, the home
// screen returns and the saved level stays at 1.
TEST_F(LevelFlowTest, DecliningTheReviveEndsTheLevelAsCancelledAndGoesHome) {
    SavedProgress(1);
    OpenGamePlay();
    TapToPlay();
    KillCharacter();
    // Two seconds cover the in-game screen's fade and the 1.5 s wait that follows it, so the offer
    // is up.
    Seconds(2.0f);
    PopupFail* fail = PopupFail::Setup();
    ASSERT_TRUE(Showing(fail));
    Frames(20);
    Tap(fail, "Panel/BtnNoThanks");
    Seconds(0.5f);
    EXPECT_FALSE(Showing(fail));
    EXPECT_FALSE(Showing(PopupLose::Setup())) << "a declined revive is no loss popup";
    EXPECT_TRUE(Showing(HomeCanvas::Setup()));
    EXPECT_EQ(SystemData::Level(), 1);
}

// The win has to overrule a revive offer that is already on its way. At 0.5 s the in-game screen
// has closed and the 1.5 s wait is running, so the kill falls between the death and the popup.
TEST_F(LevelFlowTest, TheLastEnemyDyingWhileTheReviveWaitsWinsTheLevelWithoutTheFailPopup) {
    SavedProgress(1);
    OpenGamePlay();
    TapToPlay();
    KillCharacter();
    Seconds(0.5f);
    // The enemy falls to something else during the wait (a trap, a falling box).
    BaseEnemy* enemy = GamePlayData::levelData->enemies[0].Get();
    ASSERT_NE(enemy, nullptr);
    // Level 1 has a single enemy, so this hit is the last kill. The flags and the saved level are
    // checked without stepping a frame: the win is settled inside the damage call, even with the
    // character dead.
    enemy->healthController->TakeDamage(enemy->GetTransform().Position(), Vec3::Zero(), 100, "Trap");
    EXPECT_TRUE(GamePlayData::pass);
    EXPECT_TRUE(GamePlayData::isEndGame);
    EXPECT_EQ(SystemData::Level(), 2);
    // Long enough for both the pending revive offer and the win popup to have come up, so the
    // absence of the first means it was dropped.
    Seconds(4.0f);
    EXPECT_FALSE(Showing(PopupFail::Setup())) << "no revive is offered over a won level";
    EXPECT_TRUE(Showing(PopupWin::Setup()));
}

// Tutorials have no revive: the first death ends the level at once, and the finished count goes
// from 0 to 1 even though the tutorial was lost. The popup keeps the same times as a loss after a
// revive, hidden at 1.9 s and shown by 2.2 s.
TEST_F(LevelFlowTest, DyingInATutorialLosesItAtOnceAndStillCountsItAsFinished) {
    OpenGamePlay();
    Frames(20);
    Tap(TutorialCanvas::Setup(), "TapToStart");
    KillCharacter();
    EXPECT_TRUE(GamePlayData::isEndGame);
    EXPECT_EQ(SystemData::CountTutorialFinish(), 1);
    Seconds(0.3f);
    EXPECT_FALSE(Showing(TutorialCanvas::Setup()));
    Seconds(1.6f);
    EXPECT_FALSE(Showing(PopupLose::Setup()));
    Seconds(0.3f);
    EXPECT_TRUE(Showing(PopupLose::Setup()));
    EXPECT_FALSE(Showing(PopupFail::Setup()));
}

// Leaving is neither a win nor a loss, so no result popup may appear and the saved level stays at
// 3. The level is loaded afresh behind the home screen, which clears isEndGame and leaves isPlay
// false until the next tap.
TEST_F(LevelFlowTest, TheHomeButtonMidLevelEndsItCancelledAndLoadsTheSameLevelBehindTheHomeScreen) {
    SavedProgress(3);
    OpenGamePlay();
    TapToPlay();
    Frames(20);
    Tap(GameCanvas::Setup(), "GroupUI/BtnHome");
    Seconds(0.5f);
    EXPECT_FALSE(Showing(GameCanvas::Setup()));
    EXPECT_TRUE(Showing(HomeCanvas::Setup()));
    EXPECT_FALSE(Showing(PopupLose::Setup()));
    EXPECT_FALSE(Showing(PopupWin::Setup()));
    EXPECT_EQ(GamePlayData::level, 3);
    EXPECT_FALSE(GamePlayData::isPlay);
    EXPECT_FALSE(GamePlayData::isEndGame) << "a fresh load of the level";
    EXPECT_EQ(SystemData::Level(), 3);
}

TEST_F(LevelFlowTest, SkippingTheSecondTutorialCountsItAndStartsTheSavedLevelAtOnce) {
    // Level 2 with one finished tutorial meets the rule level = finished + 1, so the scene opens
    // on tutorial 2.
    SavedProgress(2, 1);
    OpenGamePlay();
    TutorialCanvas* overlay = TutorialCanvas::Setup();
    ASSERT_EQ(GamePlayData::level, 2);
    Frames(20);
    Tap(overlay, "TapToStart");
    Frames(20);
    Tap(overlay, "SkipButton");
    EXPECT_EQ(SystemData::CountTutorialFinish(), 1) << "the overlay fades out first";
    // A second tap while the overlay fades out does nothing more.
    overlay->Skip();
    // The skip takes effect once the overlay has faded out. A count of 2 and not 3 shows that the
    // second call was ignored. The level number reads 2 before and after, first as the tutorial's
    // number and then as the saved level, so isTutorial is what tells them apart.
    Seconds(0.5f);
    EXPECT_EQ(SystemData::CountTutorialFinish(), 2);
    EXPECT_FALSE(GamePlayData::isTutorial);
    EXPECT_EQ(GamePlayData::level, 2);
    EXPECT_TRUE(GamePlayData::isPlay) << "the saved level starts at once";
    EXPECT_TRUE(Showing(GameCanvas::Setup()));
    EXPECT_FALSE(Showing(HomeCanvas::Setup()));
}

// The dispatcher is used directly, so the count of deaths is tested without any fighting. Each
// EnemyDead stands for one of the level's three enemies: after two the level is still open, the
// third ends it and saves level 4.
TEST_F(LevelFlowTest, TheLevelEndsOnceAtTheLastEnemysDeath) {
    SavedProgress(3);
    OpenGamePlay();
    TapToPlay();
    ASSERT_EQ(GamePlayData::totalEnemies, 3);
    EventDispatcher::Instance()->PostEvent(EventID::EnemyDead);
    EventDispatcher::Instance()->PostEvent(EventID::EnemyDead);
    EXPECT_FALSE(GamePlayData::isEndGame);
    EventDispatcher::Instance()->PostEvent(EventID::EnemyDead);
    EXPECT_TRUE(GamePlayData::isEndGame);
    EXPECT_TRUE(GamePlayData::pass);
    EXPECT_EQ(SystemData::Level(), 4);
    // One more death (an enemy spawned later) ends nothing again, nor does a second end.
    EventDispatcher::Instance()->PostEvent(EventID::EnemyDead);
    EXPECT_EQ(SystemData::Level(), 4);
    // Cancelling normally loads the level again, which would wipe the won state while its popup is
    // still to come; after the end it must do nothing.
    GameController::Instance->CancelGame();
    EXPECT_EQ(SystemData::Level(), 4);
    EXPECT_EQ(GamePlayData::level, 3) << "no reload behind the win";
    // A death after the end changes nothing either.
    EventDispatcher::Instance()->PostEvent(EventID::PlayerDied, std::string("Sword"));
    EXPECT_TRUE(GamePlayData::pass);
    // Gives a wrongly scheduled revive offer from the late PlayerDied time to show itself beside
    // the win popup.
    Seconds(4.0f);
    EXPECT_TRUE(Showing(PopupWin::Setup()));
    EXPECT_FALSE(Showing(PopupFail::Setup()));
}

TEST_F(LevelFlowTest, PlayWhileALevelIsPlayingPostsNothing) {
    SavedProgress(1);
    OpenGamePlay();
    TapToPlay();
    // Read after TapToPlay, which has already counted one play, so the comparison sees just what
    // the second PlayGame adds.
    const int plays = GameData::TotalPlayTime();
    GameController::Instance->PlayGame();
    EXPECT_EQ(GameData::TotalPlayTime(), plays);
}

// The number of the won level, and whether that win should prepare the suggestion for the home
// screen.
struct SuggestCase {
    int level;
    bool suggested;
};
class WinSuggestion : public LevelFlowTest, public ::testing::WithParamInterface<SuggestCase> {};

// The scene is played on level 1 because WinLevel1's shot is aimed for that layout. The number is
// replaced after play has started, so the win is judged as if the case's level had been beaten.
TEST_P(WinSuggestion, TheSpecialModeIsSuggestedAfterLevelFiveAndEveryThirdLevelAfterIt) {
    SavedProgress(1);
    OpenGamePlay();
    TapToPlay();
    // The running level stands for the won level's number.
    GamePlayData::level = GetParam().level;
    WinLevel1();
    // The shot needs time to reach the enemy, so the test steps until the level ends, giving up
    // after 3 seconds.
    ASSERT_TRUE(StepUntil([] { return GamePlayData::isEndGame; }, 3.0f));
    EXPECT_EQ(GameData::PrepareToDisplaySuggestNewModeAtHome(), GetParam().suggested);
}

// The suggested levels are 5 + 3k: 5, 8, 11 and 14. The other rows, 4, 6 and 9, are off that
// pattern.
INSTANTIATE_TEST_SUITE_P(Levels, WinSuggestion,
                         ::testing::Values(SuggestCase{4, false}, SuggestCase{5, true}, SuggestCase{6, false},
                                           SuggestCase{8, true}, SuggestCase{9, false}, SuggestCase{11, true},
                                           SuggestCase{14, true}));

TEST_F(LevelFlowTest, ASpecialWinSavesItsStarsAtLeastZeroAndLeavesTheLevelAlone) {
    SavedProgress(1);
    OpenGamePlay();
    TapToPlay();
    // The special mode is set on a level already in play, so the end of the level is what reads
    // these values. The stars are stored under number 4, while the player's own saved level stays
    // at 1.
    GamePlayData::isSpecialMode = true;
    GamePlayData::level = 4;
    GamePlayData::starsClaimed = -1;
    // Level 1 has one enemy, so a single death event ends it.
    EventDispatcher::Instance()->PostEvent(EventID::EnemyDead);
    ASSERT_TRUE(GamePlayData::isEndGame);
    // The -1 claimed above is raised to 0 when it is saved.
    EXPECT_EQ(GameData::GetStarLevelSpecial(4), 0);
    EXPECT_EQ(SystemData::Level(), 1);
    Seconds(3.0f);
    EXPECT_TRUE(Showing(PopupSpecialLevelCompleted::GetInstance()));
    EXPECT_FALSE(Showing(PopupWin::Setup()));
}

// The first tutorial is won with the same shot as level 1. Winning raises the tutorial count to 1
// but keeps the saved level at 1, so closing the completion popup starts the real level 1.
TEST_F(LevelFlowTest, WinningATutorialShowsItsCompletionAndItsCloseStartsTheSavedLevel) {
    OpenGamePlay();
    Frames(20);
    Tap(TutorialCanvas::Setup(), "TapToStart");
    WinLevel1();
    ASSERT_TRUE(StepUntil([] { return GamePlayData::isEndGame; }, 3.0f));
    EXPECT_EQ(SystemData::CountTutorialFinish(), 1);
    EXPECT_EQ(SystemData::Level(), 1) << "a tutorial does not advance the level";
    // The overlay fades out in the last kill's slow motion.
    Seconds(3.0f);
    PopupTutorialComplete* done = PopupTutorialComplete::Setup();
    ASSERT_TRUE(Showing(done));
    EXPECT_EQ(done->text->text, "TUTORIAL 1");
    Frames(20);
    Tap(done, "Panel/BtnContinue");
    // Play has already begun within the tap's own frames, while the popup is still fading out;
    // that leaves room for a second press.
    EXPECT_TRUE(GamePlayData::isPlay);
    EXPECT_FALSE(GamePlayData::isTutorial);
    EXPECT_EQ(GamePlayData::level, 1);
    done->Close();
    // The two plays are the tutorial and the level started by the first press. A second start
    // would make it 3.
    EXPECT_EQ(GameData::TotalPlayTime(), 2) << "a second press while it fades out starts nothing";
    Seconds(0.5f);
    EXPECT_TRUE(Showing(GameCanvas::Setup()));
}

TEST_F(LevelFlowTest, ALongPauseDuringPlayShowsTheResumeAdInTheGameplayScene) {
    // The second and third networks have nothing to offer, which leaves the first to supply the
    // ad.
    SecondNetworkUnit(AdmobAoa, NoFillSecond());
    ThirdNetworkUnit(YandexAoa, NoFillThird());
    auto* appOpen = root->AddComponent<RerozevavFoundation::Ads::TRXAppOpenAd>();
    appOpen->Init();
    SavedProgress(1);
    OpenGamePlay();
    TapToPlay();
    ASSERT_TRUE(FramesUntil([&] { return appOpen->IsAdLoaded(); }));
    world().SetAppPaused(true);
    // The pause is measured on the wall clock, which the test moves while the app is paused. 9 s
    // is too short and 11 s is enough, so the limit lies between them.
    wallClock().Advance(9);
    world().SetAppPaused(false);
    Frames(2);
    EXPECT_FALSE(sdk::AdScreen::IsShowing()) << "a short pause shows nothing";
    world().SetAppPaused(true);
    wallClock().Advance(11);
    world().SetAppPaused(false);
    Frames(2);
    ASSERT_TRUE(sdk::AdScreen::IsShowing());
    EXPECT_EQ(sdk::AdScreen::Showing()->placement, "resume");
    EXPECT_TRUE(GamePlayData::isPlay) << "the level is still there behind the ad";
}

} // namespace

namespace {

// Aiming slows time to 0.1, and a death cuts the aim short before the finger is lifted. The normal
// speed must come back with the death itself: at 0.1 a scaled wait of 1.5 s would last 15 s and
// the offer would seem never to come.
TEST_F(LevelFlowTest, ADeathWhileAimingLeavesNormalSpeedForTheReviveOffer) {
    SavedProgress(1);
    OpenGamePlay();
    TapToPlay();
    const Vec2 anchor(270.0f, 480.0f);
    Input::PointerDown(anchor);
    Frames(1);
    Input::PointerMove(anchor + Vec2(0.0f, 80.0f));
    Frames(1);
    ASSERT_FLOAT_EQ(Time::TimeScale(), 0.1f) << "aiming slows time";
    KillCharacter();
    EXPECT_FLOAT_EQ(Time::TimeScale(), 1.0f);
    // The release comes after the death, so it must neither shoot nor disturb the offer that is on
    // its way.
    Input::PointerUp(anchor + Vec2(0.0f, 80.0f));
    // The screen's fade and the 1.5 s wait run at normal speed.
    Seconds(1.8f);
    EXPECT_TRUE(Showing(PopupFail::Setup()));
}

} // namespace
