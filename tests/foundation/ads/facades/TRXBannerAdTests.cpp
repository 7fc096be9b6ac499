/*
 * Drives the banner facade through pushes and pops of appearances and checks what reaches the two
 * ad networks. A push puts an owner's wish on a stack; the facade shows the top one through its
 * current adapter, and a pop brings back the one below. The adapter list is built on a push, once
 * the guard allows ads, and a failed load of the shown banner moves on to the next adapter. The
 * mediation SDK is one shared object, so its banner is read directly, while the second network's
 * view is read through its adapter. Load results arrive as the test lets time pass.
 */
#include "foundation/ads/facades/TRXBannerAd.h"

#include "engine/system/Screen.h"
#include "engine/web/Web.h"
#include "foundation/ads/OnScreenAdsFixture.h"
#include "foundation/ads/adapters/admob/AdmobBannerAd.h"
#include "foundation/platform/GuardManager.h"
#include "sdk/platform/DeviceUtility.h"

#include <memory>
#include <string>

using namespace RerozevavFoundation::Ads;

namespace {

class TRXBannerAdTest : public OnScreenAdsFixture {
protected:
    static constexpr const char* AdmobBannerUnit = "admob-banner";

    // The component is added on first use, so a test can set the screen and the settings before
    // the facade exists. The height test needs this, because the facade already publishes a height
    // when it is made.
    TRXBannerAd& Facade() {
        if (!_facade) _facade = root->AddComponent<TRXBannerAd>();
        return *_facade;
    }
    // As a placement controller does when it is enabled, and when it is disabled.
    void Push(engine::SceneObject* owner, AdPosition position, const std::string& placement, bool show = true,
              bool shouldShow = true, bool collapsible = false) {
        Facade().PushBannerAppearance(owner, position, show, shouldShow, collapsible, placement);
    }
    // Takes the two-step route: the silent pop changes the stack and the flag, and the update then
    // applies the new top to the adapter. PopBannerAppearance, called directly in the first test,
    // needs no separate update.
    void Pop(engine::SceneObject* owner, bool shouldShow = true) {
        Facade().PopBannerAppearanceSilently(owner, shouldShow);
        Facade().UpdateBannerAppearance();
    }

    static sdk::MediationBannerFormat& MaxBanners() { return sdk::MediationSdk::Get().Banners(); }
    // A y of exactly 0 is the top edge; any other value counts as not at the top.
    static bool MaxAtTop() { return MaxBanners().GetLayout(MaxBanner).y == 0.0f; }
    // Needs a facade made by an earlier Facade() call and a list of two adapters: at(1) throws
    // when the list is shorter, and the cast gives null when the second adapter is of another
    // type.
    AdmobBannerAd* Admob() const { return dynamic_cast<AdmobBannerAd*>(_facade->AdAdapters().at(1).get()); }

private:
    TRXBannerAd* _facade = nullptr;
};

TEST_F(TRXBannerAdTest, TheBannerFollowsTheMostRecentAppearanceAndComesBackToTheOneBelow) {
    auto* home = Owner("Home");
    auto* shop = Owner("Shop");
    Push(home, AdPosition::Bottom, "home");
    EXPECT_TRUE(Facade().IsInitialized());
    EXPECT_TRUE(MaxBanners().IsVisible(MaxBanner));
    EXPECT_FALSE(MaxAtTop());
    EXPECT_EQ(Facade().CurrentPlacement(), "home");
    Push(shop, AdPosition::Top, "shop");
    EXPECT_TRUE(MaxAtTop());
    EXPECT_EQ(Facade().CurrentPlacement(), "shop");
    Pop(shop);
    EXPECT_FALSE(MaxAtTop()) << "back at the bottom";
    EXPECT_EQ(Facade().CurrentPlacement(), "home");
    EXPECT_TRUE(MaxBanners().IsVisible(MaxBanner));
    Facade().PopBannerAppearance(home, true);
    EXPECT_FALSE(MaxBanners().IsVisible(MaxBanner)) << "an empty stack hides";
    EXPECT_FALSE(Facade().IsShowing());
}

TEST_F(TRXBannerAdTest, OnePopRemovesOnlyTheLaterAppearanceOfAnOwnerThatPushedTwice) {
    auto* home = Owner("Home");
    Push(home, AdPosition::Bottom, "first");
    // Appearances are stacked per push, not per owner: this one lies over "first" instead of
    // replacing it, so one pop has to bring back "first" at the bottom position.
    Push(home, AdPosition::Top, "second");
    Pop(home);
    ASSERT_EQ(Facade().AdAppearances().Count(), 1u);
    EXPECT_EQ(Facade().AdAppearances().Top()->placement, "first");
    EXPECT_FALSE(MaxAtTop());
    Pop(Owner("Stranger"));
    EXPECT_EQ(Facade().AdAppearances().Count(), 1u) << "an owner without an appearance removes nothing";
}

// Every push and pop passes a new value for the one flag, and the banner is visible only when both
// the flag and the top appearance say so. That is why popping the popup has to pass true: with
// false, home's banner would stay hidden although its own push asked to show.
TEST_F(TRXBannerAdTest, TheShouldShowFlagIsOneForTheWholeFacade) {
    auto* home = Owner("Home");
    auto* popup = Owner("Popup");
    Push(home, AdPosition::Bottom, "home", true, true);
    ASSERT_TRUE(MaxBanners().IsVisible(MaxBanner));
    Push(popup, AdPosition::Bottom, "popup", true, false);
    EXPECT_FALSE(MaxBanners().IsVisible(MaxBanner)) << "shown by the appearance, refused by the flag";
    Pop(popup, true);
    EXPECT_TRUE(MaxBanners().IsVisible(MaxBanner));
    Push(popup, AdPosition::Bottom, "popup", false, true);
    EXPECT_FALSE(MaxBanners().IsVisible(MaxBanner)) << "an appearance that does not show hides while on top";
    Pop(popup, true);
    EXPECT_TRUE(MaxBanners().IsVisible(MaxBanner));
    Facade().ClearBannerAppearance();
    EXPECT_FALSE(MaxBanners().IsVisible(MaxBanner));
    EXPECT_TRUE(Facade().AdAppearances().Empty()) << "every owner's appearance is gone";
}

// A refused push leaves the facade uninitialised with a null current adapter, so callers must
// expect null there. The refusal is not final: the next push asks again and builds the list.
TEST_F(TRXBannerAdTest, WhileTheGuardRefusesAdsNoListIsBuiltAndALaterPushBuildsIt) {
    sdk::DeviceUtility::SetVpnActive(true);
    auto* home = Owner("Home");
    Push(home, AdPosition::Bottom, "home");
    EXPECT_FALSE(Facade().IsInitialized());
    EXPECT_EQ(Facade().CurrentAdapter(), nullptr);
    EXPECT_FALSE(MaxBanners().Exists(MaxBanner));
    sdk::DeviceUtility::SetVpnActive(false);
    // Switching the VPN off is followed by a reset of the guard, so that the second push gets a
    // new answer from it rather than one left from the first push.
    RerozevavFoundation::Guardian::GuardManager::ResetForTests(); // a later run of the check
    Push(home, AdPosition::Bottom, "home");
    ASSERT_EQ(Facade().AdAdapters().size(), 2u);
    EXPECT_EQ(Facade().AdAdapters()[0]->AdPlatform(), AdPlatform::Max);
    EXPECT_EQ(Facade().AdAdapters()[1]->AdPlatform(), AdPlatform::Admob);
    EXPECT_TRUE(MaxBanners().IsVisible(MaxBanner));
}

TEST_F(TRXBannerAdTest, TheShownBannerThatFailsToLoadGivesWayToTheNextNetworkInACycle) {
    sdk::MediationUnitScenario firstFails;
    // Only the first mediation load fails, while the second network has no ad to give. The current
    // adapter therefore goes from Max to Admob and back to Max, where the second load succeeds and
    // the cycle ends.
    firstFails.failFirstLoads = 1;
    MediationUnit(MaxBanner, firstFails);
    SecondNetworkUnit(AdmobBannerUnit, NoFillSecond());
    // The push asks for a collapsible banner, which gives the later check of empty extras its
    // meaning: the request made after a switch keeps the position but not the collapsible wish.
    Push(Owner("Home"), AdPosition::Top, "home", true, true, true);
    IBannerAdAdapter* max = Facade().AdAdapters()[0].get();
    ASSERT_TRUE(ElapseUntilHolds([&] { return Facade().CurrentAdapter() != max; }));
    EXPECT_FALSE(MaxBanners().Exists(MaxBanner)) << "the failing banner is destroyed";
    ASSERT_EQ(Facade().CurrentAdapter(), Admob());
    ASSERT_NE(Admob()->BannerView(), nullptr);
    EXPECT_EQ(Admob()->BannerView()->Position(), sdk::SecondNetworkAdPosition::Top) << "at the last position";
    EXPECT_TRUE(Admob()->BannerView()->LastRequest().extras.empty()) << "a plain show";
    EXPECT_TRUE(Admob()->BannerView()->IsVisible());

    ASSERT_TRUE(ElapseUntilHolds([&] { return Facade().CurrentAdapter() == max; }))
        << "and back to the first";
    // Each switch destroys the banner it leaves, in this direction as well, so the two networks do
    // not hold a banner at the same time.
    EXPECT_EQ(Admob()->BannerView(), nullptr);
    EXPECT_TRUE(MaxBanners().IsVisible(MaxBanner));
    EXPECT_TRUE(MaxAtTop());
    ASSERT_TRUE(ElapseUntilHolds([&] { return MaxBanners().IsLoaded(MaxBanner); }));
    // Five more seconds show that a successful load stops the rotation; a facade still cycling
    // would have moved on by then.
    Elapse(5);
    EXPECT_EQ(Facade().CurrentAdapter(), max) << "its banner loads this time";
}

// A switch needs three things at once: a second adapter in the list, a connection, and a banner
// that is meant to be visible. Each case takes away one of them and expects the first adapter to
// stay current with its banner still in place.
TEST_F(TRXBannerAdTest, AFailureWhileHiddenOfflineOrWithOneNetworkIsLeftToTheAdapter) {
    struct Case {
        const char* name;
        const char* banner; // the settings' banner list
        bool online;
        bool hidden;
    };
    const Case cases[] = {{"one network", R"([{"adPlatform": "Max"}])", true, false},
                          {"offline", R"([{"adPlatform": "Max"}, {"adPlatform": "Admob"}])", false, false},
                          {"hidden", R"([{"adPlatform": "Max"}, {"adPlatform": "Admob"}])", true, true}};
    MediationUnit(MaxBanner, NoFillMediation());
    engine::SceneObject* previous = nullptr;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (previous) {
            // The next case uses the same mediation unit in the same shared SDK, so this banner
            // has to go first or it would still exist when the next facade starts.
            previous->GetComponent<TRXBannerAd>()->AdAdapters()[0]->Destroy();
            world().Destroy(previous);
            Frames(1);
        }
        // The settings come before the push below, because that push builds the adapter list from
        // them.
        UseSettings(std::string(R"({"_banner": {"android": )") + c.banner + R"(},
            "_max": {"sdkKey": "k", "android": {"banner": "max-banner"}},
            "_admob": {"android": {"banner": "admob-banner"}}})");
        engine::Web::SetReachability(c.online ? engine::NetworkReachability::ReachableViaLocalAreaNetwork
                                              : engine::NetworkReachability::NotReachable);
        previous = Owner(c.name);
        auto* facade = previous->AddComponent<TRXBannerAd>();
        auto* home = Owner("Home");
        facade->PushBannerAppearance(home, AdPosition::Bottom, true, true, false, "home");
        // Home's push has already started the banner, so the cover hides one whose load is still
        // under way, and the failure arrives while it is hidden.
        if (c.hidden)
            facade->PushBannerAppearance(Owner("Cover"), AdPosition::Bottom, false, true, false, "");
        int failures = 0;
        facade->AdAdapters()[0]->OnAdLoadFailed().Add([&](IBannerAdAdapter*) { ++failures; });
        ASSERT_TRUE(ElapseUntilHolds([&] { return failures == 1; }));
        // The extra half second gives a switch time to happen after the failure, so an unchanged
        // adapter is a result and not just an early look.
        Elapse(0.5);
        EXPECT_EQ(facade->CurrentAdapter(), facade->AdAdapters()[0].get());
        EXPECT_TRUE(MaxBanners().Exists(MaxBanner)) << "not destroyed";
    }
    engine::Web::SetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
}

// The facade has to compare the failing adapter with the current one. If every failure advanced
// the cycle, this notice from Max would take down the Admob banner that is on screen.
TEST_F(TRXBannerAdTest, AFailureOfAnAdapterNotShownLeavesTheBannerWhereItIs) {
    MediationUnit(MaxBanner, NoFillMediation());
    Push(Owner("Home"), AdPosition::Bottom, "home");
    Elapse(1);
    ASSERT_EQ(Facade().CurrentAdapter(), Admob());
    // A late notice from the first network, whose banner is no longer in use.
    int failures = 0;
    Facade().AdAdapters()[0]->OnAdLoadFailed().Add([&](IBannerAdAdapter*) { ++failures; });
    Facade().AdAdapters()[0]->Show(AdPosition::Bottom);
    ASSERT_TRUE(ElapseUntilHolds([&] { return failures == 1; }));
    EXPECT_EQ(Facade().CurrentAdapter(), Admob());
    ASSERT_NE(Admob()->BannerView(), nullptr);
    EXPECT_TRUE(Admob()->BannerView()->IsVisible());
}

TEST_F(TRXBannerAdTest, TheHeightIsPublishedOnlyWhenTheShownBannerChangesIt) {
    engine::Screen::SetSize(1080, 1920);
    engine::Screen::SetDpi(320); // scale 2
    UseSettings(R"({"_banner": {"android": [{"adPlatform": "Admob"}]},
                    "_admob": {"android": {"banner": "admob-banner"}}, "AdaptiveBannerEnabled": false})");
    // Counts notifications across the whole test. At scale 2 the 50 units are 100 pixels, so the
    // standard banner brings no change; 1080 pixels are 540 units wide, and the adaptive height of
    // 84 units becomes 168 pixels, the single change.
    int changes = 0;
    Facade().OnHeightInPixelsChanged.Add([&] { ++changes; });
    EXPECT_FLOAT_EQ(Facade().HeightInPixels(), 100.0f) << "50 units when made";
    Push(Owner("Home"), AdPosition::Bottom, "home");
    Elapse(1);
    EXPECT_FLOAT_EQ(Facade().HeightInPixels(), 100.0f);
    EXPECT_EQ(changes, 0) << "a standard banner is the height already published";

    UseSettings(R"({"_banner": {"android": [{"adPlatform": "Admob"}]},
                    "_admob": {"android": {"banner": "admob-banner"}}, "AdaptiveBannerEnabled": true})");
    // Without this the existing standard banner would be shown again. Destroying it makes the next
    // update create a view under the new adaptive setting.
    Facade().CurrentAdapter()->Destroy();
    Facade().UpdateBannerAppearance();
    Elapse(1);
    EXPECT_FLOAT_EQ(Facade().HeightInPixels(), 168.0f) << "an adaptive banner 540 units wide is 84 high";
    EXPECT_EQ(changes, 1);
    Elapse(61); // the adapter's refresh loads the same banner again
    // The three loads are the standard banner, the adaptive one after the Destroy, and the
    // refresh. The last reports 168 pixels again, so nothing is published.
    EXPECT_EQ(dynamic_cast<AdmobBannerAd*>(Facade().CurrentAdapter())->LoadCount(), 3);
    EXPECT_EQ(changes, 1);
}

TEST_F(TRXBannerAdTest, TheAppsResumeReachesTheBannerThatRefreshesItself) {
    UseSettings(R"({"_banner": {"android": [{"adPlatform": "Admob"}]},
                    "_admob": {"android": {"banner": "admob-banner"}}})");
    auto* cover = Owner("Cover");
    Push(Owner("Home"), AdPosition::Bottom, "home");
    Elapse(1);
    auto* admob = dynamic_cast<AdmobBannerAd*>(Facade().CurrentAdapter());
    ASSERT_NE(admob, nullptr);
    Push(cover, AdPosition::Bottom, "", false);
    // The refresh comes due while the cover hides the banner, so it loads nothing and leaves no
    // further refresh planned. Showing the banner again does not plan one either, which leaves
    // that to the resume.
    Elapse(62); // the refresh ends while the banner is hidden
    Pop(cover);
    ASSERT_TRUE(admob->BannerView()->IsVisible());
    EXPECT_EQ(admob->LoadCount(), 1);
    EXPECT_FALSE(admob->IsRefreshPending());
    world().SetAppPaused(true);
    world().SetAppPaused(false);
    EXPECT_TRUE(admob->IsRefreshPending()) << "the resume plans a refresh when none is pending";
    // The load is more than 60 seconds old by now, so the wait is down to its minimum of 1 second
    // and two seconds are enough for the second load.
    Elapse(2);
    EXPECT_EQ(admob->LoadCount(), 2) << "60 seconds after the load, so at least 1 second away";
}

} // namespace
