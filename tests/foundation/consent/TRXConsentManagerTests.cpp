/*
 * Drives the consent step from its start to its callback against a scripted consent service. The
 * service answers on its own thread; the manager passes each notice through the main-thread
 * dispatcher, so the callback runs only when frames are stepped, unless the step is skipped and
 * calls back inside the start. A saved flag records a completed step and prevents asking again.
 * Manager, service and saved flag are shared between tests, so the manager is reset around each
 * one.
 */
#include "foundation/consent/TRXConsentManager.h"

#include "foundation/FoundationServicesFixture.h"
#include "foundation/data/TRXData.h"

#include <thread>

using RerozevavFoundation::Consent::TRXConsentManager;
using RerozevavFoundation::Data::TRXData;

namespace {

class TRXConsentManagerTest : public FoundationServicesFixture {
protected:
    void SetUp() override {
        FoundationServicesFixture::SetUp();
        TRXConsentManager::ResetForTests();
        AddDispatcher();
        mainId = std::this_thread::get_id();
    }
    void TearDown() override {
        // The manager may still hold a callback that captures this fixture, so it is dropped
        // before the fixture goes.
        TRXConsentManager::ResetForTests();
        FoundationServicesFixture::TearDown();
    }
    static sdk::ConsentService& Consent() { return sdk::ConsentService::Get(); }

    // Starts the step with a callback that notes where and when it ran.
    void Start() {
        TRXConsentManager::Instance().StartConsentProgress([this] {
            ++finished;
            // Combined with the earlier value, so one call on a wrong thread stays visible even if
            // a later call is right.
            onMainThread = onMainThread && std::this_thread::get_id() == mainId;
            // Read inside the callback to pin the order: the flag has to be saved before the
            // caller is told that the step is over.
            flagWhenFinished = TRXData::PopupConsentShowed();
        });
    }

    std::thread::id mainId;
    int finished = 0;
    bool onMainThread = true;
    bool flagWhenFinished = false;
};

TEST_F(TRXConsentManagerTest, AUserWhoCompletedTheStepIsNotAskedAgain) {
    TRXData::SetPopupConsentShowed(true);
    Start();
    EXPECT_EQ(finished, 1) << "called inside the start";
    EXPECT_EQ(Consent().UpdateCount(), 0);
}

TEST_F(TRXConsentManagerTest, AUserNotEligibleForAdsIsNotAsked) {
    TRXData::SetEligibleToShowAds(false);
    Start();
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(Consent().UpdateCount(), 0);
    // Skipping a user who is not eligible does not count as completing the step, so the flag stays
    // clear.
    EXPECT_FALSE(TRXData::PopupConsentShowed());
}

TEST_F(TRXConsentManagerTest, EveryOutcomeReachesTheCallbackOnTheMainThread) {
    struct Case {
        const char* name;
        sdk::ConsentScenario scenario;
        // True also for a user who declines and when no form is needed: the flag means the step
        // was completed, not that consent was given. Only the two failures leave it clear.
        bool flagSaved;
        int formsShown;
        const char* errorLine; // empty: none
    };
    // Left at its defaults, a scenario requires a form, has the user consent and fails nowhere;
    // the others each change one field.
    sdk::ConsentScenario consents;
    sdk::ConsentScenario declines;
    declines.userChoice = sdk::ConsentChoice::DoNotConsent;
    sdk::ConsentScenario notRequired;
    notRequired.consentRequired = false;
    sdk::ConsentScenario updateFails;
    updateFails.updateFails = true;
    sdk::ConsentScenario loadFails;
    loadFails.formLoadFails = true;
    const Case cases[] = {
        {"the user consents", consents, true, 1, ""},
        {"the user declines", declines, true, 1, ""},
        {"no form is required", notRequired, true, 0, ""},
        {"the update fails", updateFails, false, 0, "consent information update failed"},
        {"the form fails to load", loadFails, false, 0, "consent form failed"},
    };
    for (const Case& c : cases) {
        // Each pass needs a new manager and a cleared flag; a flag saved by the pass before would
        // make the start skip the service and call back at once.
        TRXConsentManager::ResetForTests();
        TRXData::SetPopupConsentShowed(false);
        finished = 0;
        onMainThread = true;
        log.Clear();
        sdk::ConsentScenario scenario = c.scenario;
        scenario.latencyMs = 2; // answers come later, on the service's thread
        Consent().SetScenario(scenario);

        Start();
        EXPECT_EQ(finished, 0) << c.name << ": never inside the start";
        ASSERT_TRUE(SettleUntil([&] { return finished > 0; })) << c.name;
        // Extra frames after the first call give a mistaken second one time to show up in the
        // count.
        SettledFrames(3);
        EXPECT_EQ(finished, 1) << c.name;
        EXPECT_TRUE(onMainThread) << c.name;
        EXPECT_EQ(TRXData::PopupConsentShowed(), c.flagSaved) << c.name;
        EXPECT_EQ(flagWhenFinished, c.flagSaved) << c.name << ": the form notice comes before the finish";
        EXPECT_EQ(Consent().FormsShown(), c.formsShown) << c.name;
        EXPECT_EQ(Consent().LastParameters()->tagForUnderAgeOfConsent, false) << c.name;
        if (*c.errorLine)
            EXPECT_TRUE(log.Contains(c.errorLine, engine::LogLevel::Error)) << c.name;
        else
            EXPECT_EQ(log.Count(engine::LogLevel::Error), 0) << c.name;
    }
}

TEST_F(TRXConsentManagerTest, AFailedStepRunsAgainAtTheNextStartUp) {
    sdk::ConsentScenario offline;
    offline.updateFails = true;
    Consent().SetScenario(offline);
    Start();
    ASSERT_TRUE(SettleUntil([&] { return finished == 1; }));
    // A failure still reaches the callback, so the caller can go on, but it saves no flag and so
    // does not stop a later start from asking.
    EXPECT_FALSE(TRXData::PopupConsentShowed());

    // The next run, with a network.
    TRXConsentManager::ResetForTests();
    Start();
    ASSERT_TRUE(SettleUntil([&] { return finished == 2; }));
    EXPECT_TRUE(TRXData::PopupConsentShowed());
    EXPECT_EQ(Consent().FormsShown(), 1);
}

TEST_F(TRXConsentManagerTest, ASecondStartReplacesTheCallback) {
    int first = 0;
    TRXConsentManager::Instance().StartConsentProgress([&] { ++first; });
    Start();
    ASSERT_TRUE(SettleUntil([&] { return finished > 0; }));
    // Leaves time for a late call of the replaced callback, which must not come.
    SettledFrames(3);
    EXPECT_EQ(first, 0);
    EXPECT_TRUE(TRXData::PopupConsentShowed());
}

TEST_F(TRXConsentManagerTest, NoticesQueuedForADroppedManagerDoNothing) {
    Start();
    // The service answers and the notices wait in the dispatcher; then the manager is dropped.
    WaitForStandIns();
    // The service has finished, yet no frame has run since the start, so its notices are still
    // queued when the manager is reset below.
    ASSERT_EQ(sdk::ConsentService::Get().FormsShown(), 1);
    TRXConsentManager::ResetForTests();
    SettledFrames(3);
    EXPECT_EQ(finished, 0);
}

TEST_F(TRXConsentManagerTest, WithoutADispatcherTheNoticesAreLostAndTheLogSaysSo) {
    // Destroying the root takes the dispatcher with it, so the service's answers have no way to
    // the main thread and the callback is not run.
    world().DestroyNow(root);
    Start();
    WaitForStandIns();
    SettledFrames(3);
    EXPECT_EQ(finished, 0);
    EXPECT_TRUE(log.Contains("no main-thread dispatcher", engine::LogLevel::Error));
}

} // namespace
