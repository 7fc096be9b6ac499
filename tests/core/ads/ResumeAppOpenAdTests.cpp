// The return from the background asks the canvas controller's app-open placement for an ad.

#include "core/ads/ShowAoaController.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "foundation/ads/AdsFixture.h"
#include "foundation/ads/facades/TRXAppOpenAd.h"
#include "screens/framework/CanvasController.h"

namespace {

// The controller's "aoaPauseGame" refers to the child by name and ends up pointing at the
// ShowAoaController on it. That link is what the resume uses to find its placement.
const char* CanvasJson = R"({
  "name": "Canvas Controller",
  "components": [{"type": "CanvasController", "aoaPauseGame": {"$ref": "AoaPauseGame"}}],
  "children": [{"name": "AoaPauseGame", "components": [{"type": "ShowAoaController", "_placement": "resume"}]}]
})";

class ResumeAppOpenAdTest : public AdsFixture {
protected:
    void SetUp() override {
        AdsFixture::SetUp();
        // Both units are configured before Init, so the facade finds them in place when it starts.
        SecondNetworkUnit(AdmobAoa, NoFillSecond());
        ThirdNetworkUnit(YandexAoa, NoFillThird());
        facade = root->AddComponent<RerozevavFoundation::Ads::TRXAppOpenAd>();
        facade->Init();
    }
    CanvasController* MakeCanvas(const char* json) {
        const engine::Template canvasTemplate("test canvas", engine::Json::parse(json));
        return world().Instantiate(canvasTemplate)->GetComponent<CanvasController>();
    }
    // Plays a stay in the background without waiting. The clock has to move between the two calls,
    // because the length of the pause is measured from it; the frame afterwards lets the resume
    // take effect.
    void Sleep(double seconds) {
        world().SetAppPaused(true);
        wallClock().Advance(seconds);
        world().SetAppPaused(false);
        Frames(1);
    }

    RerozevavFoundation::Ads::TRXAppOpenAd* facade = nullptr;
};

TEST_F(ResumeAppOpenAdTest, ALongerPauseThanTenSecondsShowsTheAuthoredPlacementsAd) {
    CanvasController* canvas = MakeCanvas(CanvasJson);
    ASSERT_NE(canvas->aoaPauseGame.Get(), nullptr);
    // The ad must be loaded first. Otherwise the missing ad after 9 s would prove nothing about
    // the time limit.
    ASSERT_TRUE(FramesUntil([&] { return facade->IsAdLoaded(); }));
    // The two pauses lie on either side of the ten-second limit: 9 s shows nothing, 11 s shows the
    // ad.
    Sleep(9);
    EXPECT_FALSE(sdk::AdScreen::IsShowing());
    Sleep(11);
    // Sleep has already run one frame; this second one gives the ad time to appear.
    Frames(1);
    ASSERT_TRUE(sdk::AdScreen::IsShowing());
    EXPECT_EQ(sdk::AdScreen::Showing()->format, "app_open");
    EXPECT_EQ(sdk::AdScreen::Showing()->placement, "resume");
}

TEST_F(ResumeAppOpenAdTest, WithoutAnAuthoredPlacementTheResumeIsLogged) {
    MakeCanvas(R"({"name": "Canvas Controller", "components": [{"type": "CanvasController"}]})");
    ASSERT_TRUE(FramesUntil([&] { return facade->IsAdLoaded(); }));
    // The ad is loaded and 11 s is long enough, so the absent placement is the only reason left
    // for showing nothing.
    Sleep(11);
    EXPECT_TRUE(log.Contains("no placement (aoaPauseGame) is set"));
    EXPECT_FALSE(sdk::AdScreen::IsShowing());
}

} // namespace
