/*
 * Checks that a native overlay placement pushes an appearance onto the facade's stack when its
 * screen is enabled and pops it when disabled, and that its height estimate follows the screen
 * density. Placement() builds the screen inactive, fills in the fields and only then activates it,
 * so the facade must already exist when the stack is to be inspected.
 */
#include "foundation/ads/controllers/BaseShowNativeOverlayController.h"

#include "OnScreenPlacementFixture.h"
#include "engine/system/Screen.h"

using RerozevavFoundation::Ads::AdPosition;
using RerozevavFoundation::Ads::NativeOverlaySize;
using RerozevavFoundation::Ads::Impl::BaseShowNativeOverlayController;

namespace {

class TestOverlay : public BaseShowNativeOverlayController {
public:
    // Read while the placement is being enabled, so it has to be set before the screen is
    // activated.
    bool wanted = true;
    bool ShouldShowNativeOverlay() const override { return wanted; }
    // Qualified: inside the placement the name is its NativeOverlaySize property.
    void Set(AdPosition position, RerozevavFoundation::Ads::NativeOverlaySize size) {
        _position = position;
        _size = size;
        _placement = "home_native";
    }
};

class BaseShowNativeOverlayControllerTest : public OnScreenPlacementFixture {
protected:
    void TearDown() override {
        OnScreenPlacementFixture::TearDown();
        // Screen settings are static, so the density set by one test would otherwise carry into
        // the next.
        engine::Screen::Reset();
    }
    TestOverlay* Placement(NativeOverlaySize size, bool wanted = true) {
        engine::SceneObject* screen = Screen("HomeCanvas");
        auto* overlay = screen->AddComponent<TestOverlay>();
        overlay->Set(AdPosition::Bottom, size);
        overlay->wanted = wanted;
        // Activation comes last because enabling pushes the look from the fields set above.
        screen->SetActive(true);
        return overlay;
    }
};

TEST_F(BaseShowNativeOverlayControllerTest, AnEnabledPlacementPushesItsLookAndADisabledOnePops) {
    NativeOverlay();
    TestOverlay* overlay = Placement(NativeOverlaySize::Medium);
    const auto* top = NativeOverlay().AdAppearances().Top();
    ASSERT_TRUE(top);
    EXPECT_EQ(top->position, AdPosition::Bottom);
    EXPECT_EQ(top->size, NativeOverlaySize::Medium);
    EXPECT_EQ(top->ctaBackgroundColor, (engine::Color{0.29f, 0.76f, 0.17f, 1.0f}));
    EXPECT_EQ(top->ctaTextColor, engine::Color::White());
    EXPECT_TRUE(top->isShown);
    EXPECT_EQ(top->placement, "home_native");
    overlay->Owner().SetActive(false);
    EXPECT_TRUE(NativeOverlay().AdAppearances().Empty());
}

TEST_F(BaseShowNativeOverlayControllerTest, APlacementThatDoesNotWantTheOverlayPushesAHidingAppearance) {
    NativeOverlay();
    TestOverlay* overlay = Placement(NativeOverlaySize::Small, false);
    EXPECT_FALSE(overlay->ActualShowOnEnabled());
    ASSERT_TRUE(NativeOverlay().AdAppearances().Top());
    // An unwanted overlay still gets a stack entry, with isShown false; the push is not skipped.
    EXPECT_FALSE(NativeOverlay().AdAppearances().Top()->isShown);
}

TEST_F(BaseShowNativeOverlayControllerTest, TheEstimatedHeightIsTheDeviceScaleTimesTheTemplateHeight) {
    engine::Screen::SetDpi(420); // scale 2.625
    // 420 / 160 gives 2.625. The medium template is 400 units high, so 400 * 2.625 = 1050; the
    // small one is 100, so 262.5 becomes 262.
    EXPECT_EQ(Placement(NativeOverlaySize::Medium)->EstimatedHeight(), 1050);
    EXPECT_EQ(Placement(NativeOverlaySize::Small)->EstimatedHeight(), 262) << "262.5, truncated";
}

} // namespace
