/*
 * Runs the consent service through scripted scenarios and checks the status, whether ads may be
 * requested and how many forms were shown. The service answers on a thread other than the test's,
 * so a test hands it the callback of an Answer and blocks in Wait until that callback has run. The
 * service is one shared object, so the fixture resets it around a test and the loops reset it
 * again for each case. Within a case the order matters: reset, set the scenario, update, then ask
 * for the form, because a form asked for before an update ends in an error.
 */
#include "sdk/consent/ConsentService.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>

using sdk::ConsentErrorCode;
using sdk::ConsentScenario;
using sdk::ConsentService;
using sdk::ConsentStatus;

namespace {

// One callback's outcome, waited for from the test's thread.
class Answer {
public:
    // The lambda captures this Answer by pointer, so the object has to stay alive until the
    // callback has run. The tests see to that by calling Wait before the Answer goes out of scope.
    ConsentService::Callback Callback() {
        return [this](std::optional<sdk::ConsentFormError> error) {
            // One lock covers the three writes, so a waiter that sees _done also sees the error
            // and the thread id that belong to it.
            std::lock_guard lock(_mutex);
            _error = error;
            _thread = std::this_thread::get_id();
            _done = true;
            _changed.notify_all();
        };
    }
    // The error it ended with; fails the test when it never ends.
    std::optional<sdk::ConsentFormError> Wait() {
        std::unique_lock lock(_mutex);
        // The predicate lets an answer that came before the wait count at once, and it ignores
        // spurious wake-ups. A timeout records a failure without ending the test, and the value
        // returned is then still empty, as it is after a success.
        EXPECT_TRUE(_changed.wait_for(lock, std::chrono::seconds(10), [this] { return _done; }));
        return _error;
    }
    // Meaningful once Wait has returned. Until the callback runs, this is the default id, which
    // stands for no thread.
    std::thread::id Thread() {
        std::lock_guard lock(_mutex);
        return _thread;
    }

private:
    std::mutex _mutex;
    std::condition_variable _changed;
    bool _done = false;
    std::optional<sdk::ConsentFormError> _error;
    std::thread::id _thread;
};

class ConsentServiceTest : public ::testing::Test {
protected:
    // The scenario, the status and the form count live in the shared service, so what one test
    // leaves behind would otherwise decide the outcome of the next.
    void SetUp() override { Service().Reset(); }
    void TearDown() override { Service().Reset(); }
    static ConsentService& Service() { return ConsentService::Get(); }

    // Turns the asynchronous update into a blocking call. An empty result means success, which is
    // why tests write ASSERT_FALSE(Update()).
    static std::optional<sdk::ConsentFormError> Update(sdk::ConsentRequestParameters parameters = {}) {
        Answer answer;
        Service().RequestConsentInfoUpdate(parameters, answer.Callback());
        return answer.Wait();
    }
    // Blocks until the form request has ended. The result is also empty when no form was needed,
    // so tests read FormsShown to tell a shown form from a skipped one.
    static std::optional<sdk::ConsentFormError> LoadAndShow() {
        Answer answer;
        Service().LoadAndShowConsentFormIfRequired(answer.Callback());
        return answer.Wait();
    }
};

TEST_F(ConsentServiceTest, CallbacksArriveOnTheServicesOwnThread) {
    Answer answer;
    Service().RequestConsentInfoUpdate({}, answer.Callback());
    // Has to come before the thread checks, because the callback is what stores the thread id.
    EXPECT_FALSE(answer.Wait());
    EXPECT_NE(answer.Thread(), std::this_thread::get_id());
    // A default id also differs from the test's own id, so the check above would pass even if no
    // id had been stored.
    EXPECT_NE(answer.Thread(), std::thread::id());
}

TEST_F(ConsentServiceTest, RequiredConsentShowsTheFormAndKeepsTheUsersChoice) {
    for (const auto choice : {sdk::ConsentChoice::Consent, sdk::ConsentChoice::DoNotConsent}) {
        // SetUp resets once per test, but this body runs once per choice. Without a reset here,
        // the second pass would start from the first pass's Obtained status instead of Unknown.
        Service().Reset();
        ConsentScenario scenario;
        scenario.userChoice = choice;
        Service().SetScenario(scenario);
        EXPECT_EQ(Service().GetConsentStatus(), ConsentStatus::Unknown);
        EXPECT_FALSE(Service().CanRequestAds());
        ASSERT_FALSE(Update());
        // The update just finds out that consent is needed. It takes the form below to move the
        // status on to Obtained.
        EXPECT_EQ(Service().GetConsentStatus(), ConsentStatus::Required);
        EXPECT_TRUE(Service().IsConsentFormAvailable());
        ASSERT_FALSE(LoadAndShow());
        EXPECT_EQ(Service().FormsShown(), 1);
        EXPECT_EQ(Service().GetConsentStatus(), ConsentStatus::Obtained);
        // Obtained means that the user has answered, not that they agreed: ads may be requested
        // after either choice, and the choice itself shows in PersonalizedAdsConsented.
        EXPECT_TRUE(Service().CanRequestAds());
        EXPECT_EQ(Service().PersonalizedAdsConsented(), choice == sdk::ConsentChoice::Consent);

        // Asked again in the same install: the answer stands and no form is shown.
        ASSERT_FALSE(Update());
        EXPECT_EQ(Service().GetConsentStatus(), ConsentStatus::Obtained);
        ASSERT_FALSE(LoadAndShow());
        EXPECT_EQ(Service().FormsShown(), 1);
    }
}

TEST_F(ConsentServiceTest, WhereConsentIsNotRequiredNoFormIsShown) {
    struct Case {
        bool consentRequired;
        sdk::DebugGeography geography;
        bool underAge;
    };
    // Each row has its own reason for needing no consent: the scenario does not require it, the
    // debug geography overrides a scenario that does, or the user is tagged as under age.
    const Case cases[] = {
        {false, sdk::DebugGeography::Disabled, false},
        {true, sdk::DebugGeography::NotEEA, false},
        {true, sdk::DebugGeography::Disabled, true},
    };
    for (const Case& c : cases) {
        Service().Reset();
        ConsentScenario scenario;
        scenario.consentRequired = c.consentRequired;
        Service().SetScenario(scenario);
        sdk::ConsentRequestParameters parameters;
        parameters.debugSettings.geography = c.geography;
        parameters.tagForUnderAgeOfConsent = c.underAge;
        ASSERT_FALSE(Update(parameters));
        EXPECT_EQ(Service().GetConsentStatus(), ConsentStatus::NotRequired);
        EXPECT_TRUE(Service().CanRequestAds());
        // Asking for a form that is not needed ends without an error, so callers can make this
        // call after any successful update.
        EXPECT_FALSE(LoadAndShow());
        EXPECT_EQ(Service().FormsShown(), 0);
    }
}

TEST_F(ConsentServiceTest, DebugGeographyInTheRegionAsksForConsentAnywhere) {
    ConsentScenario scenario;
    // The scenario alone would give NotRequired. The debug geography set below wins over it, the
    // reverse of the NotEEA row in the test above.
    scenario.consentRequired = false;
    Service().SetScenario(scenario);
    sdk::ConsentRequestParameters parameters;
    parameters.debugSettings.geography = sdk::DebugGeography::EEA;
    ASSERT_FALSE(Update(parameters));
    EXPECT_EQ(Service().GetConsentStatus(), ConsentStatus::Required);
    EXPECT_EQ(Service().LastParameters()->debugSettings.geography, sdk::DebugGeography::EEA);
}

TEST_F(ConsentServiceTest, FailuresEndWithAnErrorAndLeaveTheStatus) {
    struct Case {
        const char* name;
        ConsentScenario scenario;
        // Tells which call must fail. True means the update itself; false means the update has to
        // succeed and the form request then fails.
        bool failsAtUpdate;
        ConsentErrorCode code;
    };
    ConsentScenario updateFails;
    updateFails.updateFails = true;
    ConsentScenario loadFails;
    loadFails.formLoadFails = true;
    ConsentScenario noForm;
    // A form that does not exist is reported as Internal, whereas a form that could not be loaded
    // is reported as Internet.
    noForm.formAvailable = false;
    const Case cases[] = {
        {"update error", updateFails, true, ConsentErrorCode::Internet},
        {"form load failure", loadFails, false, ConsentErrorCode::Internet},
        {"no form published", noForm, false, ConsentErrorCode::Internal},
    };
    for (const Case& c : cases) {
        Service().Reset();
        Service().SetScenario(c.scenario);
        const auto updateError = Update();
        ASSERT_EQ(updateError.has_value(), c.failsAtUpdate) << c.name;
        // When the update was the failing step, its error is the one examined and no form is
        // requested.
        const auto error = c.failsAtUpdate ? updateError : LoadAndShow();
        ASSERT_TRUE(error) << c.name;
        EXPECT_EQ(error->code, c.code) << c.name;
        EXPECT_FALSE(error->message.empty()) << c.name;
        // The rows reach this point by different routes, one after a failed update and two after a
        // successful one, so the check just rules out Obtained instead of naming one status.
        EXPECT_NE(Service().GetConsentStatus(), ConsentStatus::Obtained) << c.name;
        EXPECT_FALSE(Service().CanRequestAds()) << c.name;
        EXPECT_EQ(Service().FormsShown(), 0) << c.name;
    }
}

TEST_F(ConsentServiceTest, FormBeforeAnyUpdateIsAnInvalidOperation) {
    // SetUp has just reset the service, so no update stands behind this request.
    const auto error = LoadAndShow();
    ASSERT_TRUE(error);
    EXPECT_EQ(error->code, ConsentErrorCode::InvalidOperation);
}

TEST_F(ConsentServiceTest, SecondFormWhileOneShowsIsRefused) {
    ConsentScenario scenario;
    // With 30 ms per step, both loads answer after about 30 ms while the first form stays up until
    // about 60 ms, so the second request finds it still showing.
    scenario.latencyMs = 30;
    Service().SetScenario(scenario);
    ASSERT_FALSE(Update());
    Answer first, second;
    // Both loads answer before the user dismisses the first form, which takes another latency.
    Service().LoadAndShowConsentFormIfRequired(first.Callback());
    Service().LoadAndShowConsentFormIfRequired(second.Callback());
    EXPECT_FALSE(first.Wait());
    const auto error = second.Wait();
    ASSERT_TRUE(error);
    EXPECT_EQ(error->code, ConsentErrorCode::InvalidOperation);
    // The refused request does not add to the count.
    EXPECT_EQ(Service().FormsShown(), 1);
}

TEST_F(ConsentServiceTest, PrivacyOptionsFormOnlyWhenTheServiceAsksForIt) {
    ConsentScenario scenario;
    scenario.privacyOptionsRequired = true;
    Service().SetScenario(scenario);
    ASSERT_FALSE(Update());
    EXPECT_EQ(Service().GetPrivacyOptionsRequirementStatus(), sdk::PrivacyOptionsRequirementStatus::Required);
    Answer options;
    Service().ShowPrivacyOptionsForm(options.Callback());
    EXPECT_FALSE(options.Wait());

    // Goes back to a scenario without the privacy options requirement. The update that follows
    // succeeds, so the refusal comes from the missing requirement and not from a missing update.
    Service().Reset();
    ASSERT_FALSE(Update());
    Answer refused;
    Service().ShowPrivacyOptionsForm(refused.Callback());
    const auto error = refused.Wait();
    ASSERT_TRUE(error);
    EXPECT_EQ(error->code, ConsentErrorCode::InvalidOperation);
}

} // namespace
