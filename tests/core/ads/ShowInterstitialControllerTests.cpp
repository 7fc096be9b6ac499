/*
 * Tests when an interstitial placement may show and what happens when it may not. The decision
 * combines the foundation's own gate with start-up rules that read the open count, the level, the
 * start time and two remote values, all of it static state that a test sets before asking. A
 * refused Show still reports that it finished, and adds the no-internet popup only when the
 * network is unreachable.
 */
#include "core/ads/ShowInterstitialController.h"

#include "core/data/GameData.h"
#include "core/data/SystemData.h"
#include "core/remoteconfig/RemoteConfigManager.h"
#include "engine/core/SceneObject.h"
#include "engine/web/Web.h"
#include "foundation/FoundationServicesFixture.h"
#include "foundation/data/TRXData.h"
#include "screens/popups/PopupNoInternet.h"
#include "screens/popups/PopupText.h"

#include <string>

namespace {

class ShowInterstitialControllerTest : public FoundationServicesFixture {
protected:
    void SetUp() override {
        FoundationServicesFixture::SetUp();
        placement = world().CreateObject("PopupWin")->AddComponent<ShowInterstitialController>();
        placement->SetPlacement("level_end");
    }
    // Sets both remote values in one call, so a row of the table leaves neither over from the row
    // before.
    static void RemoteValues(std::int64_t minimumLevel, std::int64_t delay) {
        FirebaseManager::Instance().InitializeFirebaseRemoteConfig(
            {{RemoteConfigManager::MINIMUM_LEVEL_SHOW_INTER_FIRST_OPEN, minimumLevel},
             {RemoteConfigManager::DELAY_SHOW_INTER_FROM_SECOND_TIME_OPEN_GAME, delay}});
    }

    // The real popups from their templates, when they were made and are showing.
    static bool NoInternetShowing() {
        // The instance is empty until the popup is first made, and a popup that was made may be
        // hidden again, so both conditions are needed.
        return PopupNoInternet::instance && PopupNoInternet::instance->Owner().ActiveSelf();
    }
    static bool ToastShowing() {
        using Quenworth::Scripts::GameUI::Popup::PopupText;
        return PopupText::instance && PopupText::instance->Owner().ActiveSelf();
    }

    ShowInterstitialController* placement = nullptr;
};

TEST_F(ShowInterstitialControllerTest, TheStartUpRulesGateTheFirstAndLaterOpens) {
    struct Case {
        const char* name;
        int countAppOpen;
        int level;
        std::int64_t minimumLevel;
        std::int64_t delay;
        double secondsSinceStart;
        bool allowed;
    };
    // The open count picks the rule: the first open looks only at the level, later opens only at
    // the delay. The level limit is inclusive, as level 3 passes a minimum of 3. The delay is not:
    // with 60, an elapsed time of 60 s is refused and 61 s passes.
    const Case cases[] = {
        {"first open below the minimum level", 1, 2, 3, 0, 5, false},
        {"first open at the minimum level", 1, 3, 3, 0, 5, true},
        {"first open ignores the later-open delay", 1, 5, 0, 60, 5, true},
        {"second open inside the delay", 2, 5, 0, 60, 45, false},
        {"second open at the delay", 2, 5, 0, 60, 60, false},
        {"second open past the delay", 2, 5, 0, 60, 61, true},
        {"later opens ignore the minimum level", 7, 1, 3, 0, 5, true},
        {"defaults add nothing", 2, 1, 0, 0, 1, true},
    };
    for (const Case& c : cases) {
        SystemData::SetCountAppOpen(c.countAppOpen);
        SystemData::SetLevel(c.level);
        RemoteValues(c.minimumLevel, c.delay);
        // The start is set back from the present, so the elapsed time equals the row's value only
        // if the check follows at once. The row that sits exactly on the delay depends on this.
        GameData::SetTimeStartGame(engine::DateTime::Now().AddSeconds(-c.secondsSinceStart));
        EXPECT_EQ(placement->ShouldShowInterstitial(), c.allowed) << c.name;
    }
}

TEST_F(ShowInterstitialControllerTest, TheFoundationsGateComesFirst) {
    // First open at level 10 satisfies the game's own rules, so the refusal must come from the
    // foundation: 30 s since the first open is less than its 60 s.
    SystemData::SetCountAppOpen(1);
    SystemData::SetLevel(10);
    RerozevavFoundation::Data::TRXData::SetIsFirstOpen(true);
    RerozevavFoundation::Data::TRXData::SetFirstOpenDate(engine::DateTime::Now().AddSeconds(-30));
    EXPECT_FALSE(placement->ShouldShowInterstitial()) << "the first-open delay of 60 s";
}

TEST_F(ShowInterstitialControllerTest, ARefusalShowsTheNoInternetPopupOnlyWhileOffline) {
    // Counts how often the flow was allowed to go on. It must rise by one for each Show, refused
    // or not, or the screen would wait forever.
    int finished = 0;
    placement->OnFinished().AddListener([&] { ++finished; });
    placement->Show();
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(NoInternetShowing()) << "refused while online: no popup";

    engine::Web::SetReachability(engine::NetworkReachability::NotReachable);
    placement->Show();
    EXPECT_EQ(finished, 2);
    EXPECT_TRUE(NoInternetShowing());
    // A refused interstitial does not bring up the "not available" toast, unlike a rewarded video
    // the player asked for.
    EXPECT_FALSE(ToastShowing());
}

} // namespace
