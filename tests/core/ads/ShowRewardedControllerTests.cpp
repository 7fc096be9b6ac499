#include "core/ads/ShowRewardedController.h"

#include "core/ads/AdPlacementPopups.h"
#include "engine/core/SceneObject.h"
#include "engine/web/Web.h"
#include "foundation/ads/AdsFixture.h"
#include "foundation/ads/facades/TRXRewardedAd.h"

#include <string>
#include <vector>

namespace {

class ShowRewardedControllerTest : public AdsFixture {
protected:
    void SetUp() override {
        AdsFixture::SetUp();
        placement = world().CreateObject("PopupLose")->AddComponent<ShowRewardedController>();
        placement->SetPlacement("revive");
        placement->OnRewardedAdsNotAvailable().AddListener([this] { seen.push_back("not available"); });
        placement->OnRewardedAdsClosed().AddListener(
            [this](bool rewarded) { seen.push_back(rewarded ? "rewarded" : "not rewarded"); });
        AdPlacementPopups::OnNoInternetRequested.Add([this] { seen.push_back("no-internet popup"); });
        AdPlacementPopups::OnToastRequested.Add(
            [this](std::string text) { seen.push_back("toast: " + text); });
    }

    ShowRewardedController* placement = nullptr;
    std::vector<std::string> seen;
};

TEST_F(ShowRewardedControllerTest, OfflineThePlayerSeesTheToastAndTheNoInternetPopup) {
    engine::Web::SetReachability(engine::NetworkReachability::NotReachable);
    placement->Show();
    EXPECT_EQ(seen,
              (std::vector<std::string>{"not available", "toast: Video ads not avaliable\nPlease try again",
                                        "no-internet popup"}));
}

TEST_F(ShowRewardedControllerTest, OnlineWithoutAVideoOnlyTheToastShows) {
    placement->Show();
    EXPECT_EQ(seen, (std::vector<std::string>{"not available",
                                              "toast: Video ads not avaliable\nPlease try again"}));
}

TEST_F(ShowRewardedControllerTest, AWatchedVideoShowsNoPopup) {
    SecondNetworkUnit(AdmobRewarded, NoFillSecond());
    auto* facade = root->AddComponent<RerozevavFoundation::Ads::TRXRewardedAd>();
    facade->Init();
    ASSERT_TRUE(FramesUntil([&] { return facade->IsAdLoaded(); }));
    placement->Show();
    Frames(2);
    ASSERT_TRUE(sdk::AdScreen::CloseShowingAd());
    Frames(3);
    EXPECT_EQ(seen, std::vector<std::string>{"rewarded"});
}

} // namespace
