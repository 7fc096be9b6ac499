// The settings, no-internet, rating and toast popups from their templates, played through the pointer.

#include "screens/ScreenTestWorld.h"

#include "core/data/GameData.h"
#include "engine/system/AppInfo.h"
#include "engine/ui/Text.h"
#include "engine/web/Web.h"
#include "screens/popups/PopupNoInternet.h"
#include "screens/popups/PopupRate.h"
#include "screens/popups/PopupSetting.h"
#include "screens/popups/PopupText.h"
#include "screens/review/InAppReviewService.h"
#include "screens/widgets/ToggleUI.h"
#include "sdk/store/StoreReviewService.h"

#include <chrono>
#include <string>
#include <thread>
#include <vector>

using Quenworth::Scripts::GameUI::Popup::PopupRate;
using Quenworth::Scripts::GameUI::Popup::PopupText;

namespace {

// Each test opens a popup through its Setup(), taps it by node path and checks what that left in
// GameData, in the recorded links and in the counters of the review service. SetUp resets that
// service, fixes the package id and swaps the URL opener for a recorder; TearDown undoes all of
// it. The service is a singleton that answers outside the frame loop, so a test has to call
// SettleReview before it trusts a count. Popups fade out over time, which is why seconds are
// stepped between a closing tap and the check that the object is inactive.
class SmallPopupsTest : public ScreenTestWorld {
protected:
    void SetUp() override {
        ScreenTestWorld::SetUp();
        sdk::StoreReviewService::Get().Reset();
        engine::AppInfo::SetPackageId("com.example.webrope");
        // The lambda holds `this`, so it must not outlive the fixture; TearDown clears it first.
        // Returning true reports the page as opened.
        engine::Web::SetUrlOpener([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
    }
    void TearDown() override {
        engine::Web::SetUrlOpener(nullptr);
        sdk::StoreReviewService::Get().Reset();
        ScreenTestWorld::TearDown();
        engine::AppInfo::Reset();
    }
    void TapOn(BaseBox* box, const std::string& path) { Tap(CenterOf(box, path)); }
    // Frames until the review stand-in finished what it was asked, then a few more.
    void SettleReview() {
        // Waiting ends the request and the frame lets the game see its answer, which may start the
        // next request, such as a sheet after a ticket; hence several rounds. A failed ASSERT
        // leaves only this helper, not the calling test.
        for (int i = 0; i < 5; ++i) {
            ASSERT_TRUE(sdk::StoreReviewService::Get().WaitIdle());
            StepFrames(1);
        }
    }

    // Addresses in the order they were opened; tests compare the whole list, so an extra or
    // swapped page fails too.
    std::vector<std::string> opened;
};

TEST_F(SmallPopupsTest, TheSettingsSwitchesShowTheSavedSettingsEachTimeThePopupOpens) {
    struct Case {
        bool sound, vibration;
    };
    // Every round changes at least one setting from the round before, so a switch that kept its
    // last look would be caught.
    for (const Case& c : {Case{false, true}, Case{true, false}, Case{false, false}, Case{true, true}}) {
        SCOPED_TRACE(testing::Message() << "sound " << c.sound << ", vibration " << c.vibration);
        GameData::SetSoundOn(c.sound);
        GameData::SetVibrationOn(c.vibration);
        PopupSetting* popup = PopupSetting::Setup();
        ASSERT_NE(popup, nullptr);
        ShowAndSettle(popup);
        EXPECT_EQ(popup->soundToggle->isOn, c.sound);
        EXPECT_EQ(popup->vibrationToggle->isOn, c.vibration);
        // The knob sits where the state says.
        auto* knob = Find<engine::RectTransform>(popup, "Panel/Sound/Switch/Knob");
        // The first case has sound off, so the knob must be at -50; the second has it on, at 50.
        EXPECT_FLOAT_EQ(knob->AnchoredPosition().x, c.sound ? 50.0f : -50.0f);
        CloseAndSettle(popup);
    }
}

TEST_F(SmallPopupsTest, TappingTheSwitchesStoresSoundAndVibrationAndTheMusicSwitchNothing) {
    PopupSetting* popup = PopupSetting::Setup();
    ShowAndSettle(popup);
    // No setting is written beforehand: that one tap turns sound off relies on sound and vibration
    // being on by default.
    TapOn(popup, "Panel/Sound/Switch");
    StepSeconds(0.3f);
    EXPECT_FALSE(GameData::SoundOn());
    TapOn(popup, "Panel/Vibration/Switch");
    StepSeconds(0.3f);
    EXPECT_FALSE(GameData::VibrationOn());
    // The music switch flips its own state, and both saved settings are read again to show that it
    // touched neither.
    TapOn(popup, "Panel/Music/Switch");
    StepSeconds(0.3f);
    EXPECT_FALSE(popup->musicToggle->isOn);
    EXPECT_FALSE(GameData::SoundOn());
    EXPECT_FALSE(GameData::VibrationOn());
    TapOn(popup, "Panel/Sound/Switch");
    StepSeconds(0.3f);
    EXPECT_TRUE(GameData::SoundOn());
    // Closed, the switches are no longer heard.
    CloseAndSettle(popup);
    // A closed popup gets no pointer, so the switch is flipped directly. Were its listener still
    // attached, the stored sound would turn from true to false.
    popup->soundToggle->OnClickSwitch();
    EXPECT_TRUE(GameData::SoundOn());
}

TEST_F(SmallPopupsTest, TheLinksOpenTheConfiguredPagesAndTheCrossCloses) {
    PopupSetting* popup = PopupSetting::Setup();
    ShowAndSettle(popup);
    TapOn(popup, "Panel/TermsButton");
    TapOn(popup, "Panel/PrivacyButton");
    EXPECT_EQ(opened, (std::vector<std::string>{"https://webrope.example.test/terms-of-use",
                                                "https://webrope.example.test/privacy-policy"}));
    TapOn(popup, "Panel/CloseButton");
    StepSeconds(0.5f);
    EXPECT_FALSE(popup->Owner().ActiveSelf());
}

TEST_F(SmallPopupsTest, TheNoInternetNoticeClosesWithItsButton) {
    PopupNoInternet* popup = PopupNoInternet::Setup();
    ASSERT_NE(popup, nullptr);
    ShowAndSettle(popup);
    // The search is case-sensitive and looks for one word, so the rest of the message may be
    // reworded.
    EXPECT_NE(Find<engine::Text>(popup, "Panel/Message")->text.find("internet"), std::string::npos);
    TapOn(popup, "Panel/OkButton");
    StepSeconds(0.5f);
    EXPECT_FALSE(popup->Owner().ActiveSelf());
}

TEST_F(SmallPopupsTest, OnlyFiveStarsReachTheInAppReviewAndEveryRatingMarksThePlayer) {
    // One run of the popup: its review controller asks for one ticket, used by the five-star rating.
    for (int stars = 1; stars <= 5; ++stars) {
        SCOPED_TRACE(testing::Message() << stars << " stars");
        GameData::SetRate(false);
        PopupRate* popup = PopupRate::Setup();
        ASSERT_NE(popup, nullptr);
        ShowAndSettle(popup);
        // The ticket is in hand before the rating is submitted, so the five-star round has no
        // reason to fall back to the store page.
        SettleReview();
        // Nothing to submit before a star is chosen.
        TapOn(popup, "Panel/SubmitButton");
        EXPECT_FALSE(GameData::Rate());
        TapOn(popup, "Panel/Stars/Star" + std::to_string(stars));
        EXPECT_EQ(popup->rate, stars);
        // Stars light up from the left to the chosen one: a rating of 3 lights indices 0, 1 and 2
        // and leaves 3 and 4 dark.
        for (int j = 0; j < 5; ++j)
            EXPECT_EQ(popup->imagesStar[j]->sprite, j < stars ? popup->starLight : popup->starDark) << j;
        TapOn(popup, "Panel/SubmitButton");
        SettleReview();
        StepSeconds(0.5f);
        EXPECT_TRUE(GameData::Rate());
        EXPECT_FALSE(popup->Owner().ActiveSelf());
        EXPECT_EQ(sdk::StoreReviewService::Get().SheetsShown(), stars == 5 ? 1 : 0);
        EXPECT_TRUE(sdk::StoreReviewService::Get().StorePagesOpened().empty());
        EXPECT_EQ(sdk::StoreReviewService::Get().TicketRequests(), 1);
    }
}

TEST_F(SmallPopupsTest, ClosingTheRatingWithoutSubmittingLeavesThePlayerUnrated) {
    PopupRate* popup = PopupRate::Setup();
    ShowAndSettle(popup);
    // Five stars is the one rating that could bring up a sheet, so closing after this choice
    // proves that submitting is what counts.
    TapOn(popup, "Panel/Stars/Star5");
    TapOn(popup, "Panel/CloseButton");
    SettleReview();
    StepSeconds(0.5f);
    EXPECT_FALSE(popup->Owner().ActiveSelf());
    EXPECT_FALSE(GameData::Rate());
    EXPECT_EQ(sdk::StoreReviewService::Get().SheetsShown(), 0);
}

TEST_F(SmallPopupsTest, AReviewWaitsForTheTicketAndWithoutOneTheStorePageOpens) {
    // `sheets` and `storePages` are the expected counts; in every case exactly one of them is 1,
    // since the store page replaces a sheet that could not be shown.
    struct Case {
        const char* name;
        bool requestFails, launchFails;
        int sheets;
        size_t storePages;
    };
    for (const Case& c : {Case{"slow ticket", false, false, 1, 0}, Case{"no ticket", true, false, 0, 1},
                          Case{"sheet fails", false, true, 0, 1}}) {
        SCOPED_TRACE(c.name);
        // The counters start again from zero, so each case can expect absolute numbers.
        sdk::StoreReviewService::Get().Reset();
        sdk::StoreReviewScenario scenario;
        scenario.latencyMs = 200;
        scenario.requestFails = c.requestFails;
        scenario.launchFails = c.launchFails;
        sdk::StoreReviewService::Get().SetScenario(scenario);
        InAppReviewService* service = InAppReviewService::Instance();
        service->Initialize();
        // The review is asked for while the ticket is still on its way, so the service has to
        // remember it and go on when the answer comes.
        service->StartReview();
        StepFrames(2);
        EXPECT_TRUE(service->IsRequesting());
        EXPECT_EQ(sdk::StoreReviewService::Get().SheetsShown(), 0);
        SettleReview();
        // The latency runs in real time, which stepping frames does not advance; 250 ms outlasts
        // the 200 ms set above. The second settle then handles what the answer set off.
        std::this_thread::sleep_for(std::chrono::milliseconds(250));
        SettleReview();
        EXPECT_EQ(sdk::StoreReviewService::Get().SheetsShown(), c.sheets);
        EXPECT_FALSE(service->HasTicket()) << "a ticket is used once";
        auto pages = sdk::StoreReviewService::Get().StorePagesOpened();
        // An ASSERT, because the page is indexed below. Its address carries the package id given
        // in SetUp.
        ASSERT_EQ(pages.size(), c.storePages);
        if (!pages.empty()) {
            EXPECT_EQ(pages[0], "market://details?id=com.example.webrope");
        }
    }
}

TEST_F(SmallPopupsTest, TheToastShowsItsMessageForTwoSecondsAndANewerOneForItsOwnTwo) {
    PopupText* toast = PopupText::Setup();
    ASSERT_NE(toast, nullptr);
    // SetText hands back the toast itself, which allows the chained Show() further down.
    EXPECT_EQ(toast->SetText("Not enough money"), toast);
    toast->Show();
    StepSeconds(0.5f);
    EXPECT_EQ(toast->text->text, "Not enough money");
    EXPECT_FLOAT_EQ(toast->bg->color.a, 0.4f);
    StepSeconds(1.0f); // 1.5 s: a newer message
    // Setup() has to return the same toast again, as the later checks go on reading the first
    // pointer. The first message would have closed it at 2.0 s.
    PopupText::Setup()->SetText("Video ads not avaliable\nPlease try again")->Show();
    StepSeconds(1.0f); // 2.5 s: the first one's close is over
    EXPECT_TRUE(toast->Owner().ActiveSelf());
    EXPECT_EQ(toast->text->text, "Video ads not avaliable\nPlease try again");
    EXPECT_FLOAT_EQ(toast->text->color.a, 1.0f);
    // Shown at 1.5 s, the second message stays until 3.5 s, which leaves 0.3 s for the fade.
    StepSeconds(1.3f); // 3.8 s: its two seconds and the fade are over
    EXPECT_FALSE(toast->Owner().ActiveSelf());
}

TEST_F(SmallPopupsTest, AMissingTemplateIsLoggedWithItsPathAndNothingIsShown) {
    const std::string saved = engine::Resources::Root();
    // The data folder holds no such templates, and the cache is emptied so that one loaded earlier
    // cannot answer instead.
    engine::Resources::SetRoot(dataDir);
    engine::Resources::ClearCache();
    GameData::SetRate(true);
    EXPECT_EQ(PopupText::Setup(), nullptr);
    EXPECT_EQ(PopupRate::Setup(), nullptr);
    EXPECT_TRUE(log.Contains("screen template 'Screens/PopupText' is missing", engine::LogLevel::Error));
    EXPECT_TRUE(log.Contains("screen template 'Screens/PopupRate' is missing", engine::LogLevel::Error));
    EXPECT_TRUE(GameData::Rate());
    // The checks above are all EXPECTs, so the root is put back even when one fails; an ASSERT
    // would return early and leave the wrong root to later tests.
    engine::Resources::SetRoot(saved);
    engine::Resources::ClearCache();
}

} // namespace
