/*
 * Checks how screens share one banner through a stack of appearances. Enabling a screen's
 * placement pushes its position, placement name and wish to show, and the banner follows the top
 * entry; disabling the screen pops it and the entry below applies again. An entry that does not
 * want the banner, or is pushed while the user is not eligible, hides it while on top.
 * ForceHideBanner() empties the whole stack, after which a placement has to push again.
 */
#include "foundation/ads/controllers/BaseShowHideBannerController.h"

#include "OnScreenPlacementFixture.h"
#include "sdk/platform/DeviceUtility.h"

using RerozevavFoundation::Ads::AdPosition;
using RerozevavFoundation::Ads::Impl::BaseShowHideBannerController;

namespace {

class TestBanner : public BaseShowHideBannerController {
public:
    bool ShouldShowBanner() const override { return true; }
    void Set(AdPosition position, const std::string& placement, bool showOnEnabled = true) {
        _position = position;
        _placement = placement;
        _showOnEnabled = showOnEnabled;
    }
};

class BaseShowHideBannerControllerTest : public OnScreenPlacementFixture {
protected:
    void SetUp() override {
        OnScreenPlacementFixture::SetUp();
        // The second network has no banner to give, so the mediation banner is the one shown, and
        // the helpers below read its state.
        SecondNetworkUnit("admob-banner", NoFillSecond());
        Banner();
    }
    TestBanner* Placement(const std::string& screenName, AdPosition position, const std::string& placement,
                          bool showOnEnabled = true) {
        engine::SceneObject* screen = Screen(screenName);
        auto* controller = screen->AddComponent<TestBanner>();
        // The values are set before the screen is activated, because enabling pushes the
        // appearance with the values it finds.
        controller->Set(position, placement, showOnEnabled);
        screen->SetActive(true);
        return controller;
    }
    static sdk::MediationBannerFormat& MaxBanners() { return sdk::MediationSdk::Get().Banners(); }
    static bool Visible() { return MaxBanners().IsVisible(MaxBanner); }
    // A banner at the top has a y of exactly 0; another y counts as not being at the top.
    static bool AtTop() { return MaxBanners().GetLayout(MaxBanner).y == 0.0f; }
};

TEST_F(BaseShowHideBannerControllerTest, TheBannerFollowsTheMostRecentlyEnabledScreenWithItsPlacement) {
    TestBanner* home = Placement("HomeCanvas", AdPosition::Bottom, "home");
    Elapse(1);
    ASSERT_TRUE(Visible());
    EXPECT_FALSE(AtTop());
    EXPECT_EQ(Journal(), (Strings{"event:banner_show_success", "event:ad_impression"}));
    // The mediation banner adapter keeps no network name.
    EXPECT_EQ(LastParameters("banner_show_success"),
              (Parameters{{"ad_platform", "Max"}, {"network", ""}, {"placement", "home"}}));

    // The stack is now home, then shop. Disabling the shop leaves home on top, and disabling home
    // leaves nothing, which hides the banner.
    TestBanner* shop = Placement("SkinCanvas", AdPosition::Top, "shop");
    EXPECT_TRUE(AtTop());
    EXPECT_EQ(Banner().CurrentPlacement(), "shop");
    shop->Owner().SetActive(false);
    EXPECT_FALSE(AtTop()) << "back at the bottom";
    EXPECT_EQ(Banner().CurrentPlacement(), "home");
    EXPECT_TRUE(Visible());
    home->Owner().SetActive(false);
    EXPECT_FALSE(Visible());
    EXPECT_TRUE(Banner().AdAppearances().Empty());
}

TEST_F(BaseShowHideBannerControllerTest, APlacementThatDoesNotShowOnEnabledHidesTheBannerWhileOnTop) {
    Placement("GameCanvas", AdPosition::Bottom, "ingame");
    ASSERT_TRUE(Visible());
    TestBanner* popup = Placement("PopupWin", AdPosition::Bottom, "win", false);
    EXPECT_FALSE(Visible());
    EXPECT_FALSE(popup->ActualShowOnEnabled());
    popup->Owner().SetActive(false);
    EXPECT_TRUE(Visible()) << "the appearance below applies again";
    EXPECT_EQ(Banner().CurrentPlacement(), "ingame");
}

TEST_F(BaseShowHideBannerControllerTest, WhileTheUserIsNotEligibleAnEnabledPlacementHidesTheBanner) {
    TestBanner* home = Placement("HomeCanvas", AdPosition::Bottom, "home");
    ASSERT_TRUE(Visible());
    sdk::DeviceUtility::SetVpnActive(true);
    wallClock().Advance(11); // the guard asks the device again after 10 s
    TestBanner* popup = Placement("PopupLose", AdPosition::Bottom, "lose");
    // ShowOnEnabled() is the placement's own setting and stays true; ActualShowOnEnabled() also
    // takes the guard into account and is false.
    EXPECT_TRUE(popup->ShowOnEnabled());
    EXPECT_FALSE(popup->ActualShowOnEnabled());
    EXPECT_FALSE(Visible());
    // Home was pushed while the user was still eligible, so its old entry asked for the banner;
    // the new push carries a fresh decision.
    home->UpdateBannerAppearance();
    EXPECT_FALSE(Visible()) << "pushed again, it re-reads the guard";
}

TEST_F(BaseShowHideBannerControllerTest, ForceHideHidesForEveryOwnerUntilAPlacementPushesAgain) {
    TestBanner* home = Placement("HomeCanvas", AdPosition::Bottom, "home");
    TestBanner* shop = Placement("SkinCanvas", AdPosition::Top, "shop");
    ASSERT_TRUE(Visible());
    // Both entries are cleared, not only the shop's. Disabling the shop therefore does not bring
    // home back, and home's own push makes the count 1.
    shop->ForceHideBanner();
    EXPECT_FALSE(Visible());
    EXPECT_TRUE(Banner().AdAppearances().Empty());
    shop->Owner().SetActive(false);
    EXPECT_FALSE(Visible()) << "nothing of the shop's was left to pop";
    home->UpdateBannerAppearance();
    EXPECT_TRUE(Visible());
    EXPECT_FALSE(AtTop());
    EXPECT_EQ(Banner().AdAppearances().Count(), 1u);
}

} // namespace
