/*
 * Checks the native overlay facade, whose appearances carry a template size and colours besides
 * the position. It has a single second-network adapter, made on the first push, so there is no
 * other network to turn to after a failed load. The top appearance moves, restyles or hides the ad
 * already loaded, and the rendered height is published when an ad loads. The last test covers the
 * icon audio facade, which has no adapter and so nothing to show.
 */
#include "foundation/ads/facades/TRXNativeOverlayAd.h"

#include "engine/system/Screen.h"
#include "foundation/ads/OnScreenAdsFixture.h"
#include "foundation/ads/adapters/admob/AdmobNativeOverlayAd.h"
#include "foundation/ads/facades/TRXIconAudioAd.h"

#include <memory>
#include <string>

using namespace RerozevavFoundation::Ads;

namespace {

class TRXNativeOverlayAdTest : public OnScreenAdsFixture {
protected:
    static constexpr engine::Color Green{0.29f, 0.76f, 0.17f, 1.0f};

    TRXNativeOverlayAd& Facade() {
        if (!_facade) _facade = root->AddComponent<TRXNativeOverlayAd>();
        return *_facade;
    }
    void Push(engine::SceneObject* owner, AdPosition position, NativeOverlaySize size,
              const std::string& placement, bool show = true) {
        Facade().PushAdAppearance(owner, position, size, Green, engine::Color::White(), show, placement);
    }
    // Null means that no adapter exists yet, that it is of another type, or that it holds no ad,
    // so tests check for null before using the result. Facade() must have been called first, as
    // _facade is used directly.
    std::shared_ptr<sdk::SecondNetworkNativeOverlayAd> Ad() const {
        auto* adapter = dynamic_cast<AdmobNativeOverlayAd*>(_facade->CurrentAdapter());
        return adapter ? adapter->NativeOverlayAd() : nullptr;
    }

private:
    TRXNativeOverlayAd* _facade = nullptr;
};

TEST_F(TRXNativeOverlayAdTest, OneSecondNetworkAdapterIsMadeOnFirstUseWhateverTheSettings) {
    // These settings name an ad unit but no list of networks, and the adapter is made all the
    // same.
    UseSettings(R"({"_admob": {"android": {"nativeOverlay": "admob-native"}}})");
    EXPECT_EQ(Facade().CurrentAdapter(), nullptr);
    // Even a push that does not show makes the adapter; the load waits for an appearance that does
    // show.
    Push(Owner("Home"), AdPosition::Bottom, NativeOverlaySize::Small, "home", false);
    ASSERT_NE(Facade().CurrentAdapter(), nullptr);
    EXPECT_EQ(Facade().CurrentAdapter()->AdPlatform(), AdPlatform::Admob);
    Elapse(1);
    EXPECT_EQ(Ad(), nullptr) << "an appearance that does not show loads nothing";
}

TEST_F(TRXNativeOverlayAdTest, TheOverlayFollowsTheTopAppearanceAndItsLook) {
    auto* home = Owner("Home");
    auto* shop = Owner("Shop");
    Push(home, AdPosition::Bottom, NativeOverlaySize::Small, "home");
    Elapse(1);
    ASSERT_NE(Ad(), nullptr);
    EXPECT_EQ(Ad()->Position(), sdk::SecondNetworkAdPosition::Bottom);
    EXPECT_EQ(Ad()->Style().templateId, "small");
    // No time passes between this push and the checks, so the loaded ad is moved and restyled in
    // place instead of being loaded again.
    Push(shop, AdPosition::Top, NativeOverlaySize::Medium, "shop");
    EXPECT_EQ(Ad()->Position(), sdk::SecondNetworkAdPosition::Top);
    EXPECT_EQ(Ad()->Style().templateId, "medium");
    Push(Owner("Cover"), AdPosition::Top, NativeOverlaySize::Medium, "cover", false);
    EXPECT_FALSE(Ad()->IsVisible());
    // The pop takes the owner's entry out of the middle of the stack, leaving home and the cover,
    // and the cover on top keeps the overlay hidden.
    Facade().PopAdAppearance(shop); // not the top one: the cover stays
    EXPECT_FALSE(Ad()->IsVisible());
    EXPECT_EQ(Facade().AdAppearances().Count(), 2u);
}

TEST_F(TRXNativeOverlayAdTest, TheHeightOfTheRenderedTemplateIsPublishedWhenAnAdLoads) {
    engine::Screen::SetDpi(320); // scale 2
    int changes = 0;
    Facade().OnHeightInPixelsChanged.Add([&] { ++changes; });
    // There is no height before the first load, unlike the banner and MREC facades, which start
    // from a standard size. The medium template then gives 800 pixels, which is 400 units at scale
    // 2.
    EXPECT_FLOAT_EQ(Facade().HeightInPixels(), 0.0f);
    auto* home = Owner("Home");
    Push(home, AdPosition::Bottom, NativeOverlaySize::Medium, "home");
    Elapse(1);
    EXPECT_FLOAT_EQ(Facade().HeightInPixels(), 800.0f);
    EXPECT_EQ(changes, 1);
    // The pop hides the ad but keeps it, so the push that follows shows the same one and no load
    // occurs that could publish a height.
    Facade().PopAdAppearance(home);
    Push(home, AdPosition::Bottom, NativeOverlaySize::Medium, "home");
    Elapse(1);
    EXPECT_EQ(changes, 1) << "the same ad shown again loads nothing";
}

TEST_F(TRXNativeOverlayAdTest, ALoadFailureIsLeftToTheAdapterWhichLoadsOnTheNextShow) {
    sdk::SecondNetworkUnitScenario unit;
    unit.failFirstLoads = 1;
    SecondNetworkUnit("admob-native", unit);
    auto* home = Owner("Home");
    Push(home, AdPosition::Bottom, NativeOverlaySize::Small, "home");
    Elapse(1);
    // The adapter does not try again by itself within this second; the next show is what starts
    // the second load, which succeeds.
    EXPECT_EQ(Ad(), nullptr);
    Facade().PopAdAppearance(home);
    Push(home, AdPosition::Bottom, NativeOverlaySize::Small, "home");
    Elapse(1);
    ASSERT_NE(Ad(), nullptr);
    EXPECT_TRUE(Ad()->IsVisible());
}

TEST_F(TRXNativeOverlayAdTest, TheIconAudioFacadeHasNothingToShowInThisBuild) {
    auto* icon = root->AddComponent<TRXIconAudioAd>();
    EXPECT_FALSE(icon->IsLoaded());
    // Show and the link with null transforms must be harmless both before Init and without an
    // adapter, and the second Init must leave the facade initialised as it was.
    icon->Show();
    icon->LinkToRectTransform(AdPosition::Top, nullptr, nullptr);
    icon->Init();
    icon->Init();
    EXPECT_TRUE(icon->IsInitialized());
    EXPECT_FALSE(icon->IsLoaded());
    EXPECT_EQ(icon->CurrentAdapter(), nullptr);
    icon->Show();
    EXPECT_EQ(TRXIconAudioAd::Instance(), icon);
}

} // namespace
