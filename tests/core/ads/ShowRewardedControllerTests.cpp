/*
 * Tests what the player sees after asking for a rewarded video: a toast when there is none, the
 * no-internet popup as well when offline, and no popup after a watched one. Listeners record the
 * placement's events in `seen`, and Shown() appends the popups now active, read from the real
 * screens. One comparison therefore covers both the events and the display.
 */
#include "core/ads/ShowRewardedController.h"

#include "engine/core/Resources.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/web/Web.h"
#include "foundation/ads/AdsFixture.h"
#include "foundation/ads/facades/TRXRewardedAd.h"
#include "screens/popups/PopupNoInternet.h"
#include "screens/popups/PopupText.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace {

class ShowRewardedControllerTest : public AdsFixture {
protected:
    void SetUp() override {
        AdsFixture::SetUp();
        placement = world().CreateObject("PopupLose")->AddComponent<ShowRewardedController>();
        placement->SetPlacement("revive");
        placement->OnRewardedAdsClosed().AddListener(
            [this](bool rewarded) { seen.push_back(rewarded ? "rewarded" : "not rewarded"); });
        // The popups report their appearance; the toast's text is read from the real screen.
        placement->OnRewardedAdsNotAvailable().AddListener([this] { seen.push_back("not available"); });
    }

    // The real popups now showing, in the order they were shown (the later one draws on top).
    std::vector<std::string> Shown() const {
        using Quenworth::Scripts::GameUI::Popup::PopupText;
        // Pairs sort by the canvas order first, so the popup drawn on top comes last. With equal
        // orders the text decides, which keeps the result stable.
        std::vector<std::pair<int, std::string>> shown;
        // The toast's text goes into the entry, so a change of wording in the game or its template
        // fails these tests.
        if (PopupText* toast = PopupText::instance.Get(); toast && toast->Owner().ActiveSelf())
            shown.emplace_back(toast->GetCanvas()->sortingOrder, "toast: " + toast->text->text);
        if (PopupNoInternet* notice = PopupNoInternet::instance.Get(); notice && notice->Owner().ActiveSelf())
            shown.emplace_back(notice->GetCanvas()->sortingOrder, "no-internet popup");
        std::sort(shown.begin(), shown.end());
        // Events come before popups in the result whatever the real sequence was, so the list does
        // not show whether a popup appeared before or after an event.
        std::vector<std::string> names = seen;
        for (auto& [order, name] : shown)
            names.push_back(name);
        return names;
    }

    ShowRewardedController* placement = nullptr;
    std::vector<std::string> seen;
};

TEST_F(ShowRewardedControllerTest, OfflineThePlayerSeesTheToastAndTheNoInternetPopup) {
    engine::Web::SetReachability(engine::NetworkReachability::NotReachable);
    placement->Show();
    EXPECT_EQ(Shown(),
              (std::vector<std::string>{"not available", "toast: Video ads not avaliable\nPlease try again",
                                        "no-internet popup"}));
}

TEST_F(ShowRewardedControllerTest, OnlineWithoutAVideoOnlyTheToastShows) {
    // The network is reachable unless a test changes it, so the no-internet popup must stay away
    // even though the video is missing.
    placement->Show();
    EXPECT_EQ(Shown(), (std::vector<std::string>{"not available",
                                                 "toast: Video ads not avaliable\nPlease try again"}));
}

TEST_F(ShowRewardedControllerTest, WithoutThePopupTemplatesTheMissingPathsAreLoggedAndTheFlowGoesOn) {
    // The root is shared by the whole process, so it is kept here and put back at the end. The
    // checks in between are EXPECT and not ASSERT, which would return early and leave the wrong
    // root to later tests.
    const std::string assets = engine::Resources::Root();
    engine::Resources::SetRoot(dataDir);
    // Without this, a popup template loaded earlier could come from the cache and its missing path
    // would not be noticed.
    engine::Resources::ClearCache();
    engine::Web::SetReachability(engine::NetworkReachability::NotReachable);
    placement->Show();
    // The event still arrives although neither popup could be made, so a missing template does not
    // stop the screen's flow.
    EXPECT_EQ(Shown(), std::vector<std::string>{"not available"});
    EXPECT_TRUE(log.Contains("screen template 'Screens/PopupText' is missing", engine::LogLevel::Error));
    EXPECT_TRUE(
        log.Contains("screen template 'Screens/PopupNoInternet' is missing", engine::LogLevel::Error));
    engine::Resources::SetRoot(assets);
    engine::Resources::ClearCache();
}

TEST_F(ShowRewardedControllerTest, AWatchedVideoShowsNoPopup) {
    SecondNetworkUnit(AdmobRewarded, NoFillSecond());
    auto* facade = root->AddComponent<RerozevavFoundation::Ads::TRXRewardedAd>();
    facade->Init();
    // Show must not be called before the ad has loaded, or the placement would take the "not
    // available" path.
    ASSERT_TRUE(FramesUntil([&] { return facade->IsAdLoaded(); }));
    placement->Show();
    Frames(2);
    // Closing succeeds only if an ad is on the screen, so this also proves that Show opened one.
    // The frames before it let the ad open, those after it let the result reach the listener.
    ASSERT_TRUE(sdk::AdScreen::CloseShowingAd());
    Frames(3);
    // The whole list is compared, so this also rules out the "not available" event and both
    // popups.
    EXPECT_EQ(Shown(), std::vector<std::string>{"rewarded"});
}

} // namespace
