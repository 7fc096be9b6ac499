// The speed-booster button: one booster of the stock for a 20 s boost, two more for a rewarded
// video when the stock is empty, and the cooldown fill in scaled time.

#include "screens/flow/LevelFlowFixture.h"

#include "core/data/GameData.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "screens/ingame/BoosterSpeed.h"
#include "screens/ingame/GameCanvas.h"

#include <any>
#include <string>
#include <vector>

using namespace engine;

namespace {

// Records each UseBoosterSpeed with its flag.
class BoostLog : public engine::Component {
public:
    // Kept in the order of arrival: true when a boost starts, false when it ends. A missing or
    // repeated event therefore shows in a plain comparison.
    std::vector<bool> boosts;
    // The cast needs a payload that holds exactly a bool; any other type makes any_cast throw.
    void OnBoost(const std::any& payload) { boosts.push_back(std::any_cast<bool>(payload)); }
};

class BoosterSpeedTest : public LevelFlowTest {
protected:
    // Level 1 in play with the button shown (the saved level says 5), and `stock` boosters.
    void Play(int stock) {
        // The stock is saved before the game opens, so the button finds it when it is first shown.
        GameData::SetTotalBoosterSpeed(stock);
        SavedProgress(1);
        OpenGamePlay();
        TapToPlay();
        GameCanvas* screen = GameCanvas::Setup();
        // Level 1 stays loaded while the screen is hidden and shown again with 5 as the saved
        // level. The button is offered from level 5 on, and the screen decides that when it is
        // shown.
        screen->Owner().SetActive(false);
        SystemData::SetLevel(5);
        screen->Show();
        Frames(20);
        booster = screen->boosterSpeed->GetComponent<BoosterSpeed>();
        ASSERT_NE(booster, nullptr);
        // Registered last, so the list starts empty and holds only what happens after Play
        // returns.
        boosts = world().CreateObject("BoostLog")->AddComponent<BoostLog>();
        EventDispatcher::Instance()->RegisterListener(EventID::UseBoosterSpeed, boosts, &BoostLog::OnBoost);
    }
    void Press() { Tap(GameCanvas::Setup(), "GroupUI/BoosterSpeed"); }
    std::string Number() const { return booster->numberText->text; }

    BoosterSpeed* booster = nullptr;
    BoostLog* boosts = nullptr;
};

TEST_F(BoosterSpeedTest, TheLastBoosterRunsTwentySecondsThenTheButtonOffersAVideo) {
    Play(1);
    EXPECT_EQ(booster->type, BoosterType::Amount);
    EXPECT_EQ(Number(), "1");
    Press();
    EXPECT_EQ(GameData::TotalBoosterSpeed(), 0);
    EXPECT_EQ(booster->type, BoosterType::Cooldown);
    EXPECT_EQ(Number(), "0");
    EXPECT_TRUE(booster->mask->ActiveSelf());
    EXPECT_EQ(boosts->boosts, std::vector<bool>{true});
    Seconds(10.0f);
    // Ten of the twenty seconds are gone, so half of the fill is left. The tolerance allows for
    // the frames around the press.
    EXPECT_NEAR(booster->fill->FillAmount(), 0.5f, 0.02f);
    Press();
    EXPECT_EQ(boosts->boosts, std::vector<bool>{true}) << "a press during the cooldown does nothing";
    // Brings the total to 20.2 s, just past the end of the boost, so the closing false must have
    // arrived.
    Seconds(10.2f);
    EXPECT_EQ(boosts->boosts, (std::vector<bool>{true, false}));
    EXPECT_EQ(booster->type, BoosterType::Ad);
    EXPECT_EQ(Number(), "+2");
    EXPECT_TRUE(booster->iconAd->ActiveSelf());
    EXPECT_FALSE(booster->mask->ActiveSelf());
}

TEST_F(BoosterSpeedTest, TheCooldownDrainsInScaledTime) {
    Play(2);
    Press();
    Time::SetTimeScale(0.5f);
    Seconds(10.0f);
    // Ten seconds at half speed are five scaled seconds, a quarter of twenty, so three quarters of
    // the fill remain. Unscaled time would leave 0.5.
    EXPECT_NEAR(booster->fill->FillAmount(), 0.75f, 0.02f);
    EXPECT_EQ(booster->type, BoosterType::Cooldown);
    // The scale is set through a static call and not on an object of this test, so it is put back
    // here.
    Time::SetTimeScale(1.0f);
}

TEST_F(BoosterSpeedTest, ARestartedBoostEndsOnceTwentySecondsAfterTheSecondStart) {
    Play(2);
    Press();
    Seconds(5.0f);
    // Called on the controller because the button ignores presses during its cooldown.
    GameController::Instance->BoosterSpeed();
    // Now 21 s after the first start but only 16 s after the second. If the first timer were still
    // running, a false would already be in the list.
    Seconds(16.0f);
    EXPECT_EQ(boosts->boosts, (std::vector<bool>{true, true}));
    // Brings it to 20.5 s after the second start, so exactly one end is expected.
    Seconds(4.5f);
    EXPECT_EQ(boosts->boosts, (std::vector<bool>{true, true, false}));
}

TEST_F(BoosterSpeedTest, TheLevelsEndStopsTheBoostWithoutItsEnd) {
    Play(2);
    Press();
    WinLevel1();
    ASSERT_TRUE(StepUntil([] { return GamePlayData::isEndGame; }, 3.0f));
    // Longer than a whole boost, so an end that was still pending would have been recorded by now.
    Seconds(21.0f);
    EXPECT_EQ(boosts->boosts, std::vector<bool>{true});
}

TEST_F(BoosterSpeedTest, AnEmptyStockIsRefilledByTwoOnlyForAWatchedVideo) {
    auto* rewarded = LoadRewarded(30.0);
    Play(0);
    EXPECT_EQ(booster->type, BoosterType::Ad);
    Press();
    Frames(2);
    // The ad must really be on screen, otherwise closing it would prove nothing about the missing
    // reward.
    ASSERT_TRUE(sdk::AdScreen::IsShowing());
    ASSERT_TRUE(sdk::AdScreen::CloseShowingAd()) << "closed before the reward";
    Frames(3);
    EXPECT_EQ(GameData::TotalBoosterSpeed(), 0);
    EXPECT_EQ(booster->type, BoosterType::Ad);
    EXPECT_TRUE(boosts->boosts.empty());

    // The first ad has been used up, so the second press has to wait until another one is loaded.
    ASSERT_TRUE(FramesUntil([&] { return rewarded->IsAdLoaded(); }));
    Press();
    Frames(2);
    ASSERT_TRUE(sdk::AdScreen::IsShowing());
    // Outlasts the 30 given to LoadRewarded, so this close comes after the reward and the stock
    // grows from 0 to 2.
    Seconds(31.0f);
    ASSERT_TRUE(sdk::AdScreen::CloseShowingAd());
    Frames(3);
    EXPECT_EQ(GameData::TotalBoosterSpeed(), 2);
    EXPECT_EQ(booster->type, BoosterType::Amount);
    EXPECT_EQ(Number(), "2");
    EXPECT_TRUE(boosts->boosts.empty()) << "the video refills; it starts no boost";
}

} // namespace
