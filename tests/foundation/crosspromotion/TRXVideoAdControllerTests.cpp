/*
 * The tests build the ad panel from its template, let it fetch an ad through the shared manager,
 * and check both what it shows and what it reports. Creating a panel is not enough to start a
 * download: it asks only after frames have been stepped. Tests that need a panel caught in
 * mid-wait hold the server's answer, act, then release it. Presses and activation changes go
 * straight to the objects, and the effects are read from the labels, the video player, the opened
 * addresses and the recorded reports.
 */
#include "foundation/crosspromotion/CrossPromotionFixture.h"

#include "engine/core/Registry.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/VideoPlayer.h"
#include "foundation/crosspromotion/TRXVideoAdController.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <set>

using RerozevavFoundation::CrossPromotion::TRXVideoAdController;

namespace {

constexpr const char* PanelTemplate = "CrossPromotion/TRXVideoAdController";

class TRXVideoAdControllerTest : public CrossPromotionFixture {
protected:
    // Creates the panel in the test world without stepping a frame, so a caller can still set its
    // placement before it asks for an ad. A failed instantiation is recorded as a test failure and
    // returns null.
    TRXVideoAdController* MakePanel() {
        engine::SceneObject* object = world().Instantiate(*LoadTemplate(PanelTemplate));
        EXPECT_TRUE(object);
        return object ? object->GetComponent<TRXVideoAdController>() : nullptr;
    }
    static engine::VideoPlayer& Video(TRXVideoAdController* panel) {
        return *panel->GetTransform().Find("Panel/Video")->Owner().GetComponent<engine::VideoPlayer>();
    }
    static engine::Text& Label(TRXVideoAdController* panel, const char* path) {
        return *panel->GetTransform().Find(path)->Owner().GetComponent<engine::Text>();
    }
    // Calls the button's press directly, so no frame or pointer input is needed and the effect can
    // be checked on the next line.
    static void Tap(TRXVideoAdController* panel) {
        panel->GetTransform().Find("Panel/CtaButton")->Owner().GetComponent<engine::Button>()->Press();
    }
    // Authors the panel's placement as a scene would.
    static void SetPlacement(TRXVideoAdController* panel, const std::string& placement) {
        // The field is reached by name through the registry, which works on untyped object memory,
        // so the test can set it as loaded data would.
        void* self = panel;
        const engine::FieldInfo* field =
            engine::Registry::Instance().Find<TRXVideoAdController>()->FindField("_placement", self);
        engine::ReadContext context;
        // A fatal assertion needs a function returning void, and it leaves only this helper; the
        // calling test would carry on.
        ASSERT_TRUE(field->read(self, engine::Json(placement), context));
    }
    // Frames until the list download reached the server, which holds its answer.
    bool StepUntilHeld() {
        // One held request is enough, because panels waiting at the same time share a download.
        return StepUntilReal([this] { return loopback.HeldCount() >= 1; });
    }
    bool StepUntilAd(TRXVideoAdController* panel) {
        return StepUntilReal([panel] { return panel->VideoLoaded(); });
    }
    // Takes the standard ad, changes only its tracking address and wraps it in an array again,
    // since the server answers with a list.
    static std::string AdWithTracking(const std::string& trackingUrl) {
        nlohmann::json ad = nlohmann::json::parse(OneAd)[0];
        ad["trackingUrl"] = trackingUrl;
        return nlohmann::json::array({ad}).dump();
    }
    // Gives the types in order of arrival, so comparisons check order as well as number. A report
    // without a text type makes the conversion throw and fails the test.
    std::vector<std::string> ReportTypes() const {
        std::vector<std::string> types;
        for (const auto& body : ReportBodies())
            types.push_back(nlohmann::json::parse(body)["type"]);
        return types;
    }
};

// Holding the answer keeps both panels in the waiting list at once. The list then counts 2 while
// the server has seen one request, and each panel still sends its own impression.
TEST_F(TRXVideoAdControllerTest, TwoPanelsAskingBeforeTheDownloadEndsShareItAndBothShowTheAd) {
    AnswerAds(200, OneAd, true);
    TRXVideoAdController* first = MakePanel();
    TRXVideoAdController* second = MakePanel();
    ASSERT_TRUE(StepUntilHeld());
    // Reaching the server proves only that one panel has asked; the extra frames let the other
    // join the list.
    StepFrames(2);
    EXPECT_EQ(Manager::Instance().PendingCount(), 2u);
    EXPECT_FALSE(first->VideoLoaded());
    loopback.Release();
    ASSERT_TRUE(StepUntilReal([&] { return first->VideoLoaded() && second->VideoLoaded(); }));

    EXPECT_EQ(RequestsTo(Manager::ADS_PATH).size(), 1u);
    for (TRXVideoAdController* panel : {first, second}) {
        EXPECT_EQ(panel->Ad()->id, 7);
        EXPECT_EQ(Video(panel).url, "https://cdn.example.com/v/7.mp4");
        EXPECT_TRUE(Video(panel).IsPlaying());
        EXPECT_EQ(Label(panel, "Panel/Title").text, "Rope Hero");
        EXPECT_EQ(Label(panel, "Panel/CtaButton/CtaText").text, "Play now");
    }
    ASSERT_TRUE(SettleReports(2));
    EXPECT_EQ(ReportTypes(), (std::vector<std::string>{"impression", "impression"}));
}

// After the first frame nothing is pending or loading; the second frame starts the download.
TEST_F(TRXVideoAdControllerTest, TheRequestWaitsOneFrameAfterTheStart) {
    MakePanel();
    StepFrames(1);
    EXPECT_EQ(Manager::Instance().PendingCount(), 0u);
    EXPECT_FALSE(Manager::Instance().IsAdLoading());
    StepFrames(1);
    EXPECT_TRUE(Manager::Instance().IsAdLoading());
}

// Disabling stops the video and enabling resumes it, both at once and without a frame. The second
// SettleReports(1) checks the total, so a repeated impression would make it 2 and fail.
TEST_F(TRXVideoAdControllerTest, OnePanelReportsOneImpressionAcrossDisableAndEnable) {
    TRXVideoAdController* panel = MakePanel();
    ASSERT_TRUE(StepUntilAd(panel));
    ASSERT_TRUE(SettleReports(1));

    panel->Owner().SetActive(false);
    EXPECT_FALSE(panel->IsPresenting());
    EXPECT_FALSE(Video(panel).IsPlaying());
    StepFrames(2);
    panel->Owner().SetActive(true);
    EXPECT_TRUE(panel->IsPresenting());
    EXPECT_TRUE(Video(panel).IsPlaying());
    ASSERT_TRUE(SettleReports(1));
    const auto body = nlohmann::json::parse(ReportBodies()[0]);
    EXPECT_EQ(body["adId"], 7);
    EXPECT_EQ(body["placement"], "default");
}

// Hiding the panel does not cancel its wait: the ad still arrives and is stored, but neither
// playback nor the impression happens until the panel is shown.
TEST_F(TRXVideoAdControllerTest, APanelHiddenWhenItsAdArrivesReportsOnlyOnceShown) {
    AnswerAds(200, OneAd, true);
    TRXVideoAdController* panel = MakePanel();
    ASSERT_TRUE(StepUntilHeld());
    panel->Owner().SetActive(false);
    loopback.Release();
    // The request is known to be held at this point, so no longer loading means that it has ended,
    // not that it has yet to begin.
    ASSERT_TRUE(StepUntilReal([] { return !Manager::Instance().IsAdLoading(); }));

    EXPECT_TRUE(panel->VideoLoaded());
    EXPECT_FALSE(Video(panel).IsPlaying());
    EXPECT_TRUE(SettleReports(0));
    panel->Owner().SetActive(true);
    EXPECT_TRUE(Video(panel).IsPlaying());
    EXPECT_TRUE(SettleReports(1));
}

// The ad group is the ad id, package id and placement joined by semicolons, then percent-encoded:
// "7;com.example.webrope;level end" becomes "7%3Bcom.example.webrope%3Blevel%20end". It is joined
// with "&" because the tracking address already has a query.
TEST_F(TRXVideoAdControllerTest, ATapReportsAClickAndOpensTheTrackingAddressWithItsAdGroup) {
    TRXVideoAdController* panel = MakePanel();
    SetPlacement(panel, "level end");
    ASSERT_TRUE(StepUntilAd(panel));
    ASSERT_TRUE(SettleReports(1));
    Tap(panel);

    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], "https://track.example.com/c?id=7&adgroup=7%3Bcom.example.webrope%3Blevel%20end");
    ASSERT_TRUE(SettleReports(2));
    EXPECT_EQ(ReportTypes(), (std::vector<std::string>{"impression", "click"}));
    EXPECT_EQ(nlohmann::json::parse(ReportBodies()[1])["placement"], "level end");

    // Each tap is one more click.
    Tap(panel);
    EXPECT_EQ(opened.size(), 2u);
    EXPECT_TRUE(SettleReports(3));
}

// The first tap comes before any frame, so there is no ad yet; the second meets an ad whose
// tracking address is empty. The single report at the end is the impression.
TEST_F(TRXVideoAdControllerTest, ATapBeforeTheAdOrOnAnAdWithoutTrackingAddressDoesNothing) {
    AnswerAds(200, AdWithTracking(""));
    TRXVideoAdController* panel = MakePanel();
    Tap(panel);
    ASSERT_TRUE(StepUntilAd(panel));
    Tap(panel);
    EXPECT_TRUE(opened.empty());
    EXPECT_TRUE(SettleReports(1));
    EXPECT_EQ(ReportTypes(), (std::vector<std::string>{"impression"}));
}

// Runs the test below once for each address in the list that follows.
class RefusedTrackingAddress : public TRXVideoAdControllerTest,
                               public ::testing::WithParamInterface<const char*> {};

// The ad is still shown and counted as an impression; only the tap is refused, with an error that
// names the ad's id.
TEST_P(RefusedTrackingAddress, IsLoggedAndNeitherReportedNorOpened) {
    AnswerAds(200, AdWithTracking(GetParam()));
    TRXVideoAdController* panel = MakePanel();
    ASSERT_TRUE(StepUntilAd(panel));
    Tap(panel);
    EXPECT_TRUE(opened.empty());
    EXPECT_TRUE(
        log.Contains("cross-promotion ad 7 is not an http or https address", engine::LogLevel::Error));
    EXPECT_TRUE(SettleReports(1));
    EXPECT_EQ(ReportTypes(), (std::vector<std::string>{"impression"}));
}

// Covers other schemes, an address with no scheme at all, and an https address that contains a
// space, so a check of the prefix alone would not pass.
INSTANTIATE_TEST_SUITE_P(Addresses, RefusedTrackingAddress,
                         ::testing::Values("javascript:alert(1)", "file:///data/data/app/prefs.xml",
                                           "market://details?id=com.example.ropehero",
                                           "intent://x#Intent;end", "ftp://files.example.com/x",
                                           "track.example.com/c?id=7", "https://track.example.com/c?id=7 x"));

// Destroy takes effect with the next frame, after which the waiting list drops from 2 to 1.
// Releasing the answer must then serve the surviving panel alone, hence one report.
TEST_F(TRXVideoAdControllerTest, APanelDestroyedWhileWaitingIsForgotten) {
    AnswerAds(200, OneAd, true);
    TRXVideoAdController* panel = MakePanel();
    TRXVideoAdController* other = MakePanel();
    ASSERT_TRUE(StepUntilHeld());
    StepFrames(2);
    ASSERT_EQ(Manager::Instance().PendingCount(), 2u);
    world().Destroy(&panel->Owner());
    StepFrames(1);
    EXPECT_EQ(Manager::Instance().PendingCount(), 1u);
    loopback.Release();
    ASSERT_TRUE(StepUntilAd(other));
    EXPECT_TRUE(SettleReports(1));
}

// Each panel picks its own text. Were the picks independent and equally likely, twelve panels
// would all agree about once in 3^11 = 177147 runs, so seeing more than one text is a dependable
// check.
TEST_F(TRXVideoAdControllerTest, TheCallToActionTextIsOneOfTheAdsTexts) {
    AnswerAds(200, R"([{"id":5,"title":"T","trackingUrl":"https://t.example/c?i=5",)"
                   R"("ctaTexts":["Install","Play free","Get it"]}])");
    const std::vector<std::string> texts{"Install", "Play free", "Get it"};
    std::set<std::string> seen;
    std::vector<TRXVideoAdController*> panels;
    for (int i = 0; i < 12; ++i)
        panels.push_back(MakePanel());
    // Only the last panel is awaited, yet every label is read next, so this counts on the earlier
    // panels being served no later than it.
    ASSERT_TRUE(StepUntilReal([&] { return panels.back()->VideoLoaded(); }));
    for (TRXVideoAdController* panel : panels) {
        const std::string cta = Label(panel, "Panel/CtaButton/CtaText").text;
        EXPECT_NE(std::find(texts.begin(), texts.end(), cta), texts.end()) << cta;
        seen.insert(cta);
    }
    EXPECT_GT(seen.size(), 1u);
}

// The answer has no texts, so "Play now" can only come from the template. The ad has no video
// address either, and VideoLoaded still turns true.
TEST_F(TRXVideoAdControllerTest, AnAdWithoutCallToActionTextsKeepsTheAuthoredText) {
    AnswerAds(200, R"([{"id":5,"title":"T"}])");
    TRXVideoAdController* panel = MakePanel();
    ASSERT_TRUE(StepUntilAd(panel));
    EXPECT_EQ(Label(panel, "Panel/CtaButton/CtaText").text, "Play now");
    EXPECT_EQ(Label(panel, "Panel/Title").text, "T");
}

} // namespace
