/*
 * Checks the MREC facade, which keeps a stack of appearances and shows the top one through its
 * current adapter. An appearance holds either a named position or a point, and both must survive a
 * pop and a switch to the next network. A failed load moves to the next adapter only while the
 * MREC is meant to be visible. The size tests follow the pixel height from the adapter's view to
 * the facade, which publishes growth only. Load failures from mediation are used only after
 * MaxManagerReady has been called.
 */
#include "foundation/ads/facades/TRXMrecAd.h"

#include "engine/system/Screen.h"
#include "foundation/ads/OnScreenAdsFixture.h"
#include "foundation/ads/adapters/admob/AdmobMrecAd.h"
#include "foundation/ads/adapters/max/MaxManager.h"

#include <memory>
#include <string>

using namespace RerozevavFoundation::Ads;

namespace {

class TRXMrecAdTest : public OnScreenAdsFixture {
protected:
    TRXMrecAd& Facade() {
        if (!_facade) _facade = root->AddComponent<TRXMrecAd>();
        return *_facade;
    }
    void Pop(engine::SceneObject* owner, bool shouldShow = true) {
        Facade().PopMrecAppearanceSilently(owner, shouldShow);
        Facade().UpdateMrecAppearance();
    }
    // An MREC does not start the mediation SDK itself.
    static void MaxManagerReady() { MaxManager::Instance().Init(); }
    static sdk::MediationMrecFormat& MaxMrecs() { return sdk::MediationSdk::Get().Mrecs(); }
    // Relies on Facade() having been called and on a push having built a list of two adapters;
    // at(1) throws on a shorter list.
    AdmobMrecAd* Admob() const { return dynamic_cast<AdmobMrecAd*>(_facade->AdAdapters().at(1).get()); }

private:
    TRXMrecAd* _facade = nullptr;
};

TEST_F(TRXMrecAdTest, TheMrecFollowsTheTopAppearanceAtAPositionOrAPointWithItsPlacement) {
    auto* home = Owner("Home");
    auto* shop = Owner("Shop");
    // The point reaches the layout unchanged as x 20 and y 40. TopLeft then gives y 0, so finding
    // 40 again after the pop proves that the stack kept the point itself.
    Facade().PushMrecAppearance(home, AdPoint{20, 40}, true, true, "home");
    EXPECT_EQ(MaxMrecs().GetLayout(MaxMrec).x, 20.0f);
    EXPECT_EQ(MaxMrecs().GetLayout(MaxMrec).y, 40.0f);
    EXPECT_EQ(MaxMrecs().Placement(MaxMrec), "home");
    Facade().PushMrecAppearance(shop, AdPosition::TopLeft, true, true, "shop");
    EXPECT_EQ(MaxMrecs().GetLayout(MaxMrec).y, 0.0f);
    EXPECT_EQ(MaxMrecs().Placement(MaxMrec), "shop");
    EXPECT_EQ(Facade().CurrentPlacement(), "shop");
    Pop(shop);
    EXPECT_EQ(MaxMrecs().GetLayout(MaxMrec).y, 40.0f) << "back at the point";
    EXPECT_EQ(MaxMrecs().Placement(MaxMrec), "home");
    EXPECT_TRUE(MaxMrecs().IsVisible(MaxMrec));
    Facade().PushMrecAppearance(shop, AdPosition::TopLeft, true, false, "shop");
    EXPECT_FALSE(MaxMrecs().IsVisible(MaxMrec)) << "the facade-wide flag refuses";
    Facade().ClearMrecAppearance();
    EXPECT_TRUE(Facade().MrecAppearances().Empty());
    EXPECT_FALSE(Facade().IsShowing());
}

TEST_F(TRXMrecAdTest, AShownMrecThatFailsToLoadGivesWayToTheNextNetworkAtTheSamePoint) {
    MaxManagerReady();
    MediationUnit(MaxMrec, NoFillMediation());
    Facade().PushMrecAppearance(Owner("Home"), AdPoint{20, 40}, true, true, "home");
    // One second covers the failed load and the switch. The next adapter is given the stored
    // point, so its view stands at 20, 40 and not at a default position.
    Elapse(1);
    EXPECT_FALSE(MaxMrecs().Exists(MaxMrec));
    ASSERT_EQ(Facade().CurrentAdapter(), Admob());
    ASSERT_NE(Admob()->MrecBannerView(), nullptr);
    EXPECT_EQ(Admob()->MrecBannerView()->X(), 20);
    EXPECT_EQ(Admob()->MrecBannerView()->Y(), 40);
    EXPECT_TRUE(Admob()->MrecBannerView()->IsVisible());
}

// A switch shows the next adapter, so a failure that arrives after hiding must not cause one. Both
// ways of hiding are tried: a top appearance that does not show, and an empty stack.
TEST_F(TRXMrecAdTest, AfterTheMrecIsHiddenALoadFailureDoesNotBringItBack) {
    MaxManagerReady();
    MediationUnit(MaxMrec, NoFillMediation());
    struct Case {
        const char* name;
        bool clear; // else a covering appearance that does not show
    };
    for (const Case c : {Case{"not shown on top", false}, Case{"empty stack", true}}) {
        SCOPED_TRACE(c.name);
        auto* owner = Owner(c.name);
        auto* facade = owner->AddComponent<TRXMrecAd>();
        // The load starts with this visible appearance, and the hiding follows before any time
        // passes, so the failure is certain to find the MREC hidden.
        facade->PushMrecAppearance(Owner("Home"), AdPosition::Bottom, true, true, "home");
        if (c.clear)
            facade->ClearMrecAppearance();
        else
            facade->PushMrecAppearance(Owner("Cover"), AdPosition::Bottom, false, true, "cover");
        EXPECT_FALSE(MaxMrecs().IsVisible(MaxMrec));
        int failures = 0;
        facade->AdAdapters()[0]->OnAdLoadFailed().Add([&](IMrecAdAdapter*) { ++failures; });
        ASSERT_TRUE(ElapseUntilHolds([&] { return failures == 1; }));
        // Leaves time for a wrong switch to show itself before the adapter is compared.
        Elapse(0.5);
        EXPECT_EQ(facade->CurrentAdapter(), facade->AdAdapters()[0].get());
        EXPECT_FALSE(MaxMrecs().IsVisible(MaxMrec));
        auto* admob = dynamic_cast<AdmobMrecAd*>(facade->AdAdapters()[1].get());
        EXPECT_EQ(admob->MrecBannerView(), nullptr) << "the second network was never asked";
        // The second case uses the same unit in the shared SDK, so the first case's MREC must be
        // gone before another facade is made.
        facade->AdAdapters()[0]->Destroy();
        world().Destroy(owner);
        Frames(1);
    }
}

TEST_F(TRXMrecAdTest, TheSizeStartsAt300By250UnitsAndTheHeightOnlyGrows) {
    engine::Screen::SetSize(1080, 1920);
    engine::Screen::SetDpi(420); // scale 2.625
    UseSettings(
        R"({"_mrec": {"android": [{"adPlatform": "Admob"}]}, "_admob": {"android": {"mrec": "admob-mrec"}}})");
    int changes = 0;
    Facade().OnHeightInPixelsChanged.Add([&] { ++changes; });
    // At 420 dpi the scale is 420 / 160 = 2.625, so 300 by 250 units are 787.5 by 656.25 pixels,
    // known before any adapter exists.
    EXPECT_FLOAT_EQ(Facade().WidthInPixels(), 787.5f);
    EXPECT_FLOAT_EQ(Facade().HeightInPixels(), 656.25f);
    struct Case {
        float dpi;
        float reportedHeight;
        float height;
        int changes;
    };
    // The adapter measures its view at the density of the moment it is made.
    const Case cases[] = {{420.0f, 656.25f, 656.25f, 0}, // as before: no change
                          {384.0f, 600.0f, 656.25f, 0},  // smaller: kept
                          {448.0f, 700.0f, 700.0f, 1}};  // larger: taken and published
    auto* home = Owner("Home");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reportedHeight);
        // The density has to be set before the push, because the push makes the view that is
        // measured.
        engine::Screen::SetDpi(c.dpi);
        Facade().PushMrecAppearance(home, AdPosition::CenterLeft, true, true, "home");
        Elapse(1);
        ASSERT_FLOAT_EQ(Facade().CurrentAdapter()->HeightInPixels(), c.reportedHeight);
        EXPECT_FLOAT_EQ(Facade().HeightInPixels(), c.height);
        // Unlike the height, the width follows the current density in both directions: 720 pixels
        // at 384 dpi, then 840 at 448.
        EXPECT_FLOAT_EQ(Facade().WidthInPixels(), c.dpi / 160.0f * 300.0f);
        EXPECT_EQ(changes, c.changes);
        Facade().PopMrecAppearance(home, true);
        // The pop only hides the view. Destroying it makes the next push create and measure a new
        // one.
        Facade().CurrentAdapter()->Destroy();
    }
}

} // namespace
