/*
 * Checks where an MREC is placed and how it moves with a banner on the same screen. If that screen
 * has a banner placement at the same position that really shows, the MREC gets a custom point
 * beside the banner, computed from the screen size, the density and the banner's current height;
 * otherwise it keeps its standard position. Appearances are stacked, and a change of the banner's
 * height replaces the MREC's entry instead of adding one.
 */
#include "foundation/ads/controllers/BaseShowHideMrecController.h"

#include "OnScreenPlacementFixture.h"
#include "engine/system/Screen.h"
#include "foundation/ads/adapters/max/MaxManager.h"
#include "foundation/ads/controllers/BaseShowHideBannerController.h"

#include <optional>

using RerozevavFoundation::Ads::AdPoint;
using RerozevavFoundation::Ads::AdPosition;
using RerozevavFoundation::Ads::Impl::BaseShowHideBannerController;
using RerozevavFoundation::Ads::Impl::BaseShowHideMrecController;

namespace {

class TestBanner : public BaseShowHideBannerController {
public:
    bool ShouldShowBanner() const override { return true; }
    void Set(AdPosition position, bool showOnEnabled) {
        _position = position;
        _showOnEnabled = showOnEnabled;
        _placement = "banner";
    }
};

class TestMrec : public BaseShowHideMrecController {
public:
    bool ShouldShowMrec() const override { return true; }
    void Set(AdPosition position) {
        _position = position;
        _placement = "mrec";
    }
};

class BaseShowHideMrecControllerTest : public OnScreenPlacementFixture {
protected:
    void SetUp() override {
        OnScreenPlacementFixture::SetUp();
        // Neither second-network unit fills, so the mediation views are the ones shown unless a
        // test sets a unit again.
        SecondNetworkUnit("admob-banner", NoFillSecond());
        SecondNetworkUnit("admob-mrec", NoFillSecond());
        // An MREC does not start the mediation SDK itself.
        RerozevavFoundation::Ads::MaxManager::Instance().Init();
    }
    void TearDown() override {
        OnScreenPlacementFixture::TearDown();
        // The screen's size and density are global and outlive the fixture, so they are reset for
        // the tests that follow.
        engine::Screen::Reset();
    }
    // A screen with an MREC placement and, when `bannerPosition` is set, a banner placement beside it.
    TestMrec* Placements(AdPosition mrecPosition, std::optional<AdPosition> bannerPosition = std::nullopt,
                         bool bannerShowOnEnabled = true) {
        engine::SceneObject* screen = Screen("HomeCanvas");
        // Both components are configured before the screen goes active, since enabling works out
        // the MREC's position from their values.
        if (bannerPosition) screen->AddComponent<TestBanner>()->Set(*bannerPosition, bannerShowOnEnabled);
        auto* mrec = screen->AddComponent<TestMrec>();
        mrec->Set(mrecPosition);
        screen->SetActive(true);
        return mrec;
    }
    const RerozevavFoundation::Ads::AdAppearance* Top() { return Mrec().MrecAppearances().Top(); }
    static sdk::MediationMrecFormat& MaxMrecs() { return sdk::MediationSdk::Get().Mrecs(); }
};

TEST_F(BaseShowHideMrecControllerTest, NextToABannerAtTheSamePositionTheMrecSitsBesideIt) {
    // 420 dpi: scale 2.625, banner 131.25 px high, MREC 787.5 x 656.25 px.
    engine::Screen::SetSize(1080, 1920);
    engine::Screen::SetDpi(420);
    // The facades come after the screen settings, as the banner's height is taken at the scale in
    // force when it is created.
    Banner();
    Mrec();
    struct Case {
        AdPosition position;
        AdPoint point;
    };
    // In units the screen is 411.43 x 731.43, the banner 50 high and the MREC 300 x 250. x is
    // (411.43 - 300) / 2 = 55.71, cut to 55. At the top y is 50 + 10 = 60; at the bottom it is
    // 731.43 - 50 - 250 - 10 = 421.43, cut to 421.
    for (const Case c : {Case{AdPosition::Top, {55, 60}}, Case{AdPosition::Bottom, {55, 421}}}) {
        SCOPED_TRACE(static_cast<int>(c.position));
        TestMrec* mrec = Placements(c.position, c.position);
        ASSERT_TRUE(Top());
        EXPECT_EQ(Top()->position, AdPosition::Custom);
        EXPECT_EQ(Top()->CustomPosition(), c.point);
        EXPECT_EQ(MaxMrecs().GetLayout(MaxMrec).x, static_cast<float>(c.point.x));
        EXPECT_EQ(MaxMrecs().GetLayout(MaxMrec).y, static_cast<float>(c.point.y));
        // Disabling the screen pops its entry, so the next round starts with an empty stack.
        mrec->Owner().SetActive(false);
        EXPECT_TRUE(Mrec().MrecAppearances().Empty());
    }
}

TEST_F(BaseShowHideMrecControllerTest, OtherwiseTheMrecKeepsItsStandardPosition) {
    Banner();
    Mrec();
    struct Case {
        const char* name;
        std::optional<AdPosition> banner;
        bool bannerShowOnEnabled;
    };
    // Each case breaks one condition for a place beside the banner: that its placement exists,
    // that it shows, and that it has the same position.
    const Case cases[] = {{"no banner placement", std::nullopt, true},
                          {"a banner placement that does not show", AdPosition::Top, false},
                          {"a banner at another position", AdPosition::Bottom, true}};
    for (const Case& c : cases) {
        TestMrec* mrec = Placements(AdPosition::Top, c.banner, c.bannerShowOnEnabled);
        ASSERT_TRUE(Top()) << c.name;
        EXPECT_EQ(Top()->position, AdPosition::Top) << c.name;
        EXPECT_EQ(mrec->NextToBannerPosition(), std::nullopt) << c.name;
        mrec->Owner().SetActive(false);
    }
}

TEST_F(BaseShowHideMrecControllerTest, TheMrecFollowsTheBannersHeightWhileEnabled) {
    engine::Screen::SetSize(1080, 1920);
    engine::Screen::SetDpi(320); // scale 2
    UseSettings(
        R"({"_banner": {"android": [{"adPlatform": "Admob"}]}, "_mrec": {"android": [{"adPlatform": "Max"}]},
                    "_max": {"sdkKey": "k", "android": {"mrec": "max-mrec"}},
                    "_admob": {"android": {"banner": "admob-banner"}}, "AdaptiveBannerEnabled": true})");
    // This replaces the no-fill unit from SetUp(), because here the banner comes from the second
    // network and the MREC from the mediation.
    SecondNetworkUnit("admob-banner", {});
    Banner();
    Mrec();
    TestMrec* mrec = Placements(AdPosition::Top, AdPosition::Top);
    // At scale 2 the screen is 540 units wide, so x is (540 - 300) / 2 = 120, and 100 px of banner
    // are 50 units, which gives y = 50 + 10 = 60.
    EXPECT_EQ(Top()->CustomPosition(), (AdPoint{120, 60})) << "under the 100 px banner of a new facade";
    Elapse(1);
    ASSERT_FLOAT_EQ(Banner().HeightInPixels(), 168.0f) << "the adaptive banner";
    // The loaded banner is 168 / 2 = 84 units high, so y becomes 84 + 10 = 94 without a call from
    // the test.
    EXPECT_EQ(Top()->CustomPosition(), (AdPoint{120, 94}));
    EXPECT_EQ(Mrec().MrecAppearances().Count(), 1u) << "moved, not stacked";
    EXPECT_EQ(MaxMrecs().GetLayout(MaxMrec).y, 94.0f);
    EXPECT_EQ(LastParameters("mrec_show_success"),
              (Parameters{{"ad_platform", "Max"}, {"placement", "mrec"}}));

    mrec->Owner().SetActive(false);
    // The listener is looked up by object and method, hence the cast to the class the method
    // belongs to. Were it still subscribed, a later change of height could push an appearance for
    // a disabled screen.
    EXPECT_FALSE(Banner().OnHeightInPixelsChanged.Contains(
        static_cast<BaseShowHideMrecController*>(mrec), &BaseShowHideMrecController::UpdateMrecAppearance));
    EXPECT_TRUE(Mrec().MrecAppearances().Empty());
}

TEST_F(BaseShowHideMrecControllerTest, ForceHideClearsEveryMrecAppearance) {
    Banner();
    Mrec();
    TestMrec* mrec = Placements(AdPosition::Center);
    Placements(AdPosition::Bottom);
    ASSERT_EQ(Mrec().MrecAppearances().Count(), 2u);
    // The caller owns the lower of the two entries, yet both are cleared.
    mrec->ForceHideMrec();
    EXPECT_TRUE(Mrec().MrecAppearances().Empty());
    EXPECT_FALSE(MaxMrecs().IsVisible(MaxMrec));
}

} // namespace
