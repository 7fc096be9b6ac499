// The stand-in ads on screen: a showing full-screen ad's test card over everything, with its
// countdown and a close button that takes the pointer from the game; banners as labelled strips.

#include "AppFixture.h"

#include "app/render/AdOverlay.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/MeshRenderer.h"
#include "sdk/ads/AdScreen.h"
#include "sdk/mediation/MediationSdk.h"

using namespace engine;

namespace {

class AdCard : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        if (IsSkipped()) return;
        Start();
        Frames(30);
        sdk::ShowingAd ad;
        ad.network = "Second network";
        ad.format = "rewarded";
        ad.unitId = "rewarded-unit";
        ad.placement = "revive";
        ad.rewardAfterSeconds = 3.0;
        sdk::AdScreen::Handlers handlers;
        handlers.close = [this](double seconds) { closedAfter = seconds; };
        handlers.click = [this] { ++clicks; };
        ASSERT_NE(sdk::AdScreen::Open(ad, handlers), 0u);
    }
    // Presses and releases at a screen point, watching that the game's pointer stays untouched.
    void Tap(Vec2 screen) {
        PushMouse(SDL_MOUSEBUTTONDOWN, ToWindow(screen));
        Frames(1);
        EXPECT_EQ(Input::GetPointer().phase, PointerPhase::None) << "the game saw the press";
        PushMouse(SDL_MOUSEBUTTONUP, ToWindow(screen));
        Frames(1);
        EXPECT_EQ(Input::GetPointer().phase, PointerPhase::None) << "the game saw the release";
    }

    double closedAfter = -1.0;
    int clicks = 0;
};

TEST_F(AdCard, CoversTheSceneWithTheNetworksNameAndACountdown) {
    Picture frame = Capture();
    SceneObject* floor = App().World().Find("Floor");
    ASSERT_NE(floor, nullptr);
    Vec2 floorAt = OnScreen(floor->transform.Position() - Vec3(0, 0, 2));
    EXPECT_FALSE(NearPointHas(frame, floorAt, floor->GetComponent<MeshRenderer>()->DrawColor(), 3))
        << "the level shows through the card";
    EXPECT_EQ(app::AdOverlay::CountdownText(), "Reward in 3 s");
    // The network's name in large letters across the middle: light pixels on the dark card.
    auto light = [](Color c) { return c.r > 0.6f && c.g > 0.5f; };
    EXPECT_GT(frame.Count({0, 960 * 0.55f, 540, 960 * 0.15f}, light), 300);
    Frames(60);
    EXPECT_EQ(app::AdOverlay::CountdownText(), "Reward in 2 s") << "one second of frames later";
    Frames(120);
    EXPECT_EQ(app::AdOverlay::CountdownText(), "Reward earned");
}

TEST_F(AdCard, TheCloseButtonClosesTheAdAndATapElsewhereIsAClickOnIt) {
    Tap({270, 300});
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(sdk::AdScreen::IsShowing());
    Rect close = app::AdOverlay::CloseButton(540, 960);
    Tap(close.Center());
    EXPECT_FALSE(sdk::AdScreen::IsShowing());
    EXPECT_GT(closedAfter, 0.0) << "the network's close handler did not run";
    // With the card gone the pointer is the game's again.
    PushMouse(SDL_MOUSEBUTTONDOWN, ToWindow({270, 300}));
    Frames(1);
    EXPECT_EQ(Input::GetPointer().phase, PointerPhase::Began);
}

class AdStrips : public AppTest {};

TEST_F(AdStrips, ALoadedVisibleBannerIsALabelledStripAtItsPosition) {
    Start();
    sdk::MediationSdk& mediation = sdk::MediationSdk::Get();
    mediation.SetSdkKey("test-key");
    mediation.Initialize();
    for (int i = 0; i < 60 && !mediation.IsInitialized(); ++i)
        Frames(1);
    ASSERT_TRUE(mediation.IsInitialized());
    mediation.Banners().Create("banner-unit", sdk::MediationAdViewPosition::BottomCenter);
    mediation.Banners().Show("banner-unit");
    for (int i = 0; i < 120 && !mediation.Banners().IsLoaded("banner-unit"); ++i)
        Frames(1);
    ASSERT_TRUE(mediation.Banners().IsLoaded("banner-unit"));

    std::vector<app::AdStrip> strips = app::AdOverlay::Strips(540, 960);
    ASSERT_EQ(strips.size(), 1u);
    // 320 x 50 units at one pixel per unit (160 dots per inch), centred on the bottom edge.
    EXPECT_EQ(strips[0].rect, (Rect{110, 0, 320, 50}));
    Picture frame = Capture();
    auto paper = [](Color c) { return c.r > 0.85f && c.g > 0.85f && c.b > 0.8f; };
    auto ink = [](Color c) { return c.r < 0.35f && c.g < 0.35f && c.b < 0.35f; };
    EXPECT_GT(frame.Count(strips[0].rect, paper), 320 * 50 / 2);
    EXPECT_GT(frame.Count(strips[0].rect, ink), 100) << "the strip has no label";

    mediation.Banners().Hide("banner-unit");
    EXPECT_TRUE(app::AdOverlay::Strips(540, 960).empty());
}

} // namespace
