// The game's placements as screens author them: placement names and events in a template, the
// interstitial's Show bound to a button.

#include "core/ads/ShowAoaController.h"
#include "core/ads/ShowHideBannerController.h"
#include "core/ads/ShowInterstitialController.h"
#include "core/ads/ShowMrecController.h"
#include "core/ads/ShowRewardedController.h"
#include "engine/core/Registry.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/ui/Button.h"
#include "engine/web/Web.h"
#include "foundation/FoundationServicesFixture.h"

#include <memory>
#include <string>
#include <vector>

namespace {

// Stands in for a screen's reward and flow handlers.
class FlowRecorder final : public engine::Component {
public:
    void OnRewardFinish(bool success) { calls.push_back(success ? "reward true" : "reward false"); }
    void NotAvailable() { calls.push_back("not available"); }
    void GoOn() { calls.push_back("go on"); }
    void Opened() { calls.push_back("opened"); }
    // Holds the handler calls in order. The tests compare the whole list, so a missing, repeated
    // or misplaced call fails them.
    std::vector<std::string> calls;
};

// A "$ref" is resolved from the root of the template, not from the object that holds it: "." in a
// child's event reaches the FlowRecorder on "PopupWin", and "Next" names a child of that root. The
// component and method strings must match the names registered in SetUp or by the game.
const char* Screen = R"({
  "name": "PopupWin",
  "components": [{"type": "FlowRecorder"}],
  "children": [
    {"name": "Rewarded", "components": [
      {"type": "ShowRewardedController", "_placement": "win_x5",
       "_onRewardedAdsNotAvailable": [{"target": {"$ref": "."}, "component": "FlowRecorder", "method": "NotAvailable"}],
       "_onRewardedAdsClosed": [{"target": {"$ref": "."}, "component": "FlowRecorder", "method": "OnRewardFinish"}]}
    ]},
    {"name": "Next", "components": [
      {"type": "ShowInterstitialController", "_placement": "next_level", "_showAdBreakPanel": false,
       "_onFinished": [{"target": {"$ref": "."}, "component": "FlowRecorder", "method": "GoOn"}]},
      {"type": "Button", "onClick": [{"target": {"$ref": "Next"}, "component": "ShowInterstitialController",
                                      "method": "Show"}]}
    ]},
    {"name": "Ads", "components": [
      {"type": "ShowHideBannerController", "_position": "Top", "_placement": "win_banner"},
      {"type": "ShowMrecController", "_position": "Top", "_placement": "win_mrec", "_neighboringPadding": 16}
    ]},
    {"name": "AppOpen", "components": [
      {"type": "ShowAoaController", "_placement": "resume",
       "_onAdClosed": [{"target": {"$ref": "."}, "component": "FlowRecorder", "method": "Opened"}]}
    ]}
  ]
})";

class AuthoredPlacementsTest : public FoundationServicesFixture {
protected:
    void SetUp() override {
        FoundationServicesFixture::SetUp();
        // Registration comes before Instantiate, because the template refers to this type and its
        // methods only by these strings.
        engine::Registry::Instance()
            .Component<FlowRecorder>("FlowRecorder")
            .Method("OnRewardFinish", &FlowRecorder::OnRewardFinish)
            .Method("NotAvailable", &FlowRecorder::NotAvailable)
            .Method("GoOn", &FlowRecorder::GoOn)
            .Method("Opened", &FlowRecorder::Opened);
        const engine::Template screenTemplate("test PopupWin", engine::Json::parse(Screen));
        screen = world().Instantiate(screenTemplate);
        ASSERT_NE(screen, nullptr);
        recorder = screen->GetComponent<FlowRecorder>();
    }
    // Fetches a component of a direct child by type. The child must exist, since the result of
    // Find is used at once; a component of another type on the same child is reached by changing
    // T, as with the two placements on "Ads".
    template <typename T> T* Placement(const char* child) {
        return screen->transform.Find(child)->Owner().GetComponent<T>();
    }

    engine::SceneObject* screen = nullptr;
    FlowRecorder* recorder = nullptr;
};

TEST_F(AuthoredPlacementsTest, AuthoredNamesAndEventsArriveAndReachTheScreensHandlers) {
    // Checked before a placement is used, so it covers the loading of the template alone and not
    // what the calls below may log.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning) + log.Count(engine::LogLevel::Error), 0);
    EXPECT_EQ(Placement<ShowRewardedController>("Rewarded")->Placement(), "win_x5");
    EXPECT_EQ(Placement<ShowInterstitialController>("Next")->Placement(), "next_level");
    EXPECT_EQ(Placement<ShowAoaController>("AppOpen")->Placement(), "resume");

    // With no ad to show, the not-available event runs and the closed event does not, so no reward
    // result is recorded.
    Placement<ShowRewardedController>("Rewarded")->Show();
    // Invoking the click instead of calling Show tests two bindings in a row: the button reaches
    // the interstitial placement, and its finished event reaches GoOn.
    Placement<engine::Button>("Next")->onClick.Invoke();
    // The closed event runs although no ad was opened, so a flow that waits for it is not held up.
    Placement<ShowAoaController>("AppOpen")->ShowIfAvailable();
    EXPECT_EQ(recorder->calls, (std::vector<std::string>{"not available", "go on", "opened"}))
        << "no ad anywhere: each flow goes on at once";
}

TEST_F(AuthoredPlacementsTest, AuthoredBannerAndMrecPlacementsOnOneObjectSitTogether) {
    // Both placements sit on the object "Ads", where the MREC placement has to take the banner at
    // the same edge into account.
    auto* banner = Placement<ShowHideBannerController>("Ads");
    EXPECT_EQ(banner->Position(), RerozevavFoundation::Ads::AdPosition::Top);
    EXPECT_EQ(banner->Placement(), "win_banner");
    EXPECT_TRUE(banner->ShowOnEnabled()) << "shown on enabling unless authored otherwise";
    // Without facades the banner and the MREC count as 0 px: the MREC sits the padding below the top.
    const auto point = Placement<ShowMrecController>("Ads")->NextToBannerPosition();
    // The position is optional, so it is tested before it is read. Here y is 0 + 16, the authored
    // "_neighboringPadding".
    ASSERT_TRUE(point.has_value());
    EXPECT_EQ(point->y, 16);
}

TEST_F(AuthoredPlacementsTest, TheClosedEventPassesTheRewardFlagToABindingWithoutArgument) {
    // The authored binding gives only a target, component and method, so the flag must come from
    // Invoke. Both values are sent, because a fixed argument would still pass with one of them.
    Placement<ShowRewardedController>("Rewarded")->OnRewardedAdsClosed().Invoke(true);
    Placement<ShowRewardedController>("Rewarded")->OnRewardedAdsClosed().Invoke(false);
    EXPECT_EQ(recorder->calls, (std::vector<std::string>{"reward true", "reward false"}));
}

} // namespace
