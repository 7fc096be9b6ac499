/*
 * Runs the cross-promotion manager against a loopback web service and a cache file on disk. A
 * request for an ad is answered from the list in memory if there is one; otherwise it waits while
 * one download fetches the list, and a failed or unreadable download falls back to the cache. With
 * neither source the requests stay queued, and the next request tries the download again. The
 * later tests cover the impression and click reports and the ad group appended to tracking
 * addresses. The manager is a single shared instance, so a new run is imitated by resetting it.
 */
#include "foundation/crosspromotion/CrossPromotionFixture.h"

#include "foundation/crosspromotion/AdActionRequestBody.h"

#include <nlohmann/json.hpp>

using RerozevavFoundation::CrossPromotion::AdActionRequestBody;

namespace {

// Its id is 3 while the downloaded OneAd has id 7, so the id of an answer tells which source
// served it.
constexpr const char* CachedAds =
    R"([{"id":3,"title":"Cached game","videoUrl":"https://cdn.example.com/v/3.mp4",)"
    R"("trackingUrl":"https://track.example.com/c?id=3","ctaTexts":["Try it"]}])";

class CrossPromotionAdManagerTest : public CrossPromotionFixture {
protected:
    // Asks for an ad; the answers land in `answers`.
    void Request() {
        Manager::Instance().RequestAd([this](const TRXAd& ad) { answers.push_back(ad); });
    }
    std::vector<TRXAd> answers;
};

TEST_F(CrossPromotionAdManagerTest, RequestsWhileTheListDownloadsShareOneDownloadAndAreAllAnswered) {
    // The last argument makes the service hold its answer until Release, which keeps the download
    // open while more requests arrive.
    AnswerAds(200, OneAd, true);
    Request();
    Request();
    // Once the service holds the first request, the third one below is sure to be made during the
    // download.
    ASSERT_TRUE(loopback.WaitForHeld(1));
    Request();
    EXPECT_TRUE(answers.empty());
    loopback.Release();
    ASSERT_TRUE(StepUntilReal([&] { return answers.size() == 3; }));

    EXPECT_EQ(RequestsTo(Manager::ADS_PATH).size(), 1u);
    EXPECT_EQ(Manager::Instance().PendingCount(), 0u);
    EXPECT_EQ(answers[0].id, 7);
    // Later requests are answered at once from the loaded list.
    Request();
    // No frame is stepped in between, so this answer came inside the request itself.
    EXPECT_EQ(answers.size(), 4u);
    EXPECT_EQ(RequestsTo(Manager::ADS_PATH).size(), 1u);
}

TEST_F(CrossPromotionAdManagerTest, AFailedDownloadWithoutCacheLeavesRequestsWaitingAndTheNextOneRetries) {
    AnswerAds(503, R"({"error":"maintenance"})");
    Request();
    ASSERT_TRUE(StepUntilNotLoading());
    EXPECT_TRUE(answers.empty());
    EXPECT_FALSE(Manager::Instance().Ads());
    // The request is kept rather than dropped; the successful retry below answers it together with
    // the new one, which makes two answers.
    EXPECT_EQ(Manager::Instance().PendingCount(), 1u);
    EXPECT_TRUE(log.Contains("/v1/cross-promotion/ads failed (protocol error)", engine::LogLevel::Warning));

    AnswerAds(200, OneAd);
    Request();
    ASSERT_TRUE(StepUntilReal([&] { return answers.size() == 2; }));
    EXPECT_EQ(RequestsTo(Manager::ADS_PATH).size(), 2u);
    EXPECT_EQ(Manager::Instance().PendingCount(), 0u);
}

TEST_F(CrossPromotionAdManagerTest, AFailedDownloadAnswersTheWaitingRequestsFromTheCache) {
    WriteCache(CachedAds);
    AnswerAds(500, "");
    Request();
    Request();
    ASSERT_TRUE(StepUntilReal([&] { return answers.size() == 2; }));
    EXPECT_EQ(answers[0].id, 3);
    EXPECT_EQ(answers[1].title, "Cached game");
    EXPECT_EQ(Manager::Instance().PendingCount(), 0u);
    EXPECT_FALSE(Manager::Instance().IsAdLoading());
    // The failed answer must not overwrite the list that just served.
    EXPECT_EQ(ReadFile(Manager::CacheFilePath()), CachedAds);
}

TEST_F(CrossPromotionAdManagerTest, WithoutAWebClientTheCacheStillServes) {
    WriteCache(CachedAds);
    // Without the root there is no RestClient to start a download with, so the cache answers
    // inside the request and no frames are needed.
    world().DestroyNow(root);
    Request();
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].id, 3);
    EXPECT_TRUE(log.Contains("no RestClient", engine::LogLevel::Error));
}

TEST_F(CrossPromotionAdManagerTest, WithoutAServiceAddressNothingIsSentAndTheCacheServes) {
    WriteCache(CachedAds);
    RerozevavFoundation::Network::RestClient::SetSettings(nullptr);
    Request();
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].id, 3);
    EXPECT_TRUE(log.Contains("name no service address", engine::LogLevel::Error));
    // Gives a request sent by mistake time to go out before the loopback's record is checked.
    StepFrames(2);
    EXPECT_TRUE(loopback.Requests().empty());
}

// Answers that are not a list of ads: a success with one is logged and treated like a failure,
// the cached list is kept as it was and serves.
class UnreadableList : public CrossPromotionAdManagerTest,
                       public ::testing::WithParamInterface<const char*> {};

TEST_P(UnreadableList, IsLoggedAndTheCacheServesUnchanged) {
    WriteCache(CachedAds);
    AnswerAds(200, GetParam());
    Request();
    ASSERT_TRUE(StepUntilReal([&] { return answers.size() == 1; }));
    EXPECT_EQ(answers[0].id, 3);
    EXPECT_FALSE(Manager::Instance().IsAdLoading());
    EXPECT_EQ(ReadFile(Manager::CacheFilePath()), CachedAds);
    // An answer that arrived but cannot be read is logged as an error, while a failed download is
    // only a warning.
    EXPECT_TRUE(log.Contains("/v1/cross-promotion/ads", engine::LogLevel::Error));
}

TEST_P(UnreadableList, WithoutCacheLeavesRequestsWaitingAndTheNextOneRetries) {
    AnswerAds(200, GetParam());
    Request();
    ASSERT_TRUE(StepUntilNotLoading());
    EXPECT_TRUE(answers.empty());
    EXPECT_FALSE(Manager::Instance().Ads());
    // The unreadable answer must not be written to disk, where a later run would pick it up as its
    // fallback.
    EXPECT_FALSE(CacheExists());

    AnswerAds(200, OneAd);
    Request();
    ASSERT_TRUE(StepUntilReal([&] { return answers.size() == 2; }));
    EXPECT_EQ(RequestsTo(Manager::ADS_PATH).size(), 2u);
}

// A list whose one ad is bad counts as unreadable, although a bad ad beside a good one is merely
// skipped. The last value is not valid JSON by itself but would become so if pasted after
// {"array": and closed with a brace, so the answer has to be parsed as it stands.
INSTANTIATE_TEST_SUITE_P(Answers, UnreadableList,
                         ::testing::Values("<html>Bad gateway</html>", "", R"({"id":7})",
                                           R"([{"id":"seven"}])", R"([{"id":7,"ctaTexts":"Play"}])", "[1, 2]",
                                           R"([{"id":7}], "array": [{"id":8}])"));

// An ad whose member its field cannot hold (a number too large for the id, or of the wrong kind) is
// skipped with a line naming the list and the member; the other ads serve.
class BadAdInList : public CrossPromotionAdManagerTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(BadAdInList, IsSkippedWithALogLineAndTheOthersServe) {
    // The bad ad goes first, which is why the log names element [0], and the good one after it has
    // to survive.
    AnswerAds(200, std::string("[") + GetParam() + R"(, {"id":8,"title":"Good"}])");
    Request();
    ASSERT_TRUE(StepUntilReal([&] { return answers.size() == 1; }));
    EXPECT_EQ(answers[0].id, 8);
    ASSERT_TRUE(Manager::Instance().Ads());
    EXPECT_EQ(Manager::Instance().Ads()->size(), 1u);
    EXPECT_TRUE(log.Contains("cross-promotion list from", engine::LogLevel::Error));
    EXPECT_TRUE(log.Contains("field \"[0].id\" must be a whole number", engine::LogLevel::Error));
    EXPECT_TRUE(log.Contains("the element is skipped", engine::LogLevel::Error));
}

// 2147483648 is one more than a 32-bit signed integer can hold. Every value fails on the id, so a
// single expected message fits them all.
INSTANTIATE_TEST_SUITE_P(Ads, BadAdInList,
                         ::testing::Values(R"({"id":1e300,"title":"Huge"})", R"({"id":-1e300})",
                                           R"({"id":2147483648})", R"({"id":7.5})", R"({"id":"seven"})"));

// An empty list counts as loaded, unlike an unreadable one: the waiting request is dropped without
// a call, and the cache is not needed.
TEST_F(CrossPromotionAdManagerTest, AnEmptyListNeverAnswers) {
    AnswerAds(200, "[]");
    Request();
    ASSERT_TRUE(StepUntilReal([] { return Manager::Instance().Ads().has_value(); }));
    Request();
    StepFrames(3);
    EXPECT_TRUE(answers.empty());
    EXPECT_EQ(Manager::Instance().PendingCount(), 0u);
    // A loaded list, even an empty one, is not downloaded again in the same run.
    EXPECT_EQ(RequestsTo(Manager::ADS_PATH).size(), 1u);
}

TEST_F(CrossPromotionAdManagerTest, TheCacheHoldsTheAnswerAsReceivedAndIsReadBackByTheNextRun) {
    // The space before the second object and the null member would not survive parsing and writing
    // the list out again, so equality with the file shows that the received text itself was
    // stored.
    const std::string body = R"([{"id":11,"title":"Ninja Rope","rating":4.5,"ctaTexts":["Go","Install"]},)"
                             R"( {"id":12,"trackingUrl":null}])";
    // An older cache is already there, so the download has to replace it and not just create the
    // file.
    WriteCache(CachedAds);
    AnswerAds(200, body);
    Request();
    ASSERT_TRUE(StepUntilReal([&] { return answers.size() == 1; }));
    EXPECT_EQ(ReadFile(Manager::CacheFilePath()), body);
    EXPECT_FALSE(std::filesystem::exists(Manager::CacheFilePath() + ".tmp"));

    // The next run cannot reach the service.
    Manager::ResetForTests();
    AnswerAds(500, "");
    Request();
    ASSERT_TRUE(StepUntilNotLoading());
    const auto& ads = Manager::Instance().Ads();
    ASSERT_TRUE(ads);
    ASSERT_EQ(ads->size(), 2u);
    EXPECT_EQ((*ads)[0].id, 11);
    EXPECT_EQ((*ads)[0].title, "Ninja Rope");
    EXPECT_EQ((*ads)[0].ctaTexts, (std::vector<std::string>{"Go", "Install"}));
    EXPECT_EQ((*ads)[1].id, 12);
    // A member that is absent and one that is null both end up as empty text.
    EXPECT_EQ((*ads)[1].title, "");
    EXPECT_EQ((*ads)[1].trackingUrl, "");
    EXPECT_TRUE((*ads)[1].ctaTexts.empty());
}

TEST_F(CrossPromotionAdManagerTest, AnUnreadableCacheIsLoggedAndLeftInPlace) {
    WriteCache("{broken");
    AnswerAds(500, "");
    Request();
    ASSERT_TRUE(StepUntilNotLoading());
    EXPECT_TRUE(answers.empty());
    EXPECT_TRUE(log.Contains("cache file " + Manager::CacheFilePath(), engine::LogLevel::Error));
    // The broken text stays on disk as it was; the manager neither deletes nor rewrites it.
    EXPECT_EQ(ReadFile(Manager::CacheFilePath()), "{broken");
}

// The bodies are compared as whole strings, so member order and the absence of spaces are part of
// the contract. The device above gives "Android OS 13 / API-33" from osRelease and apiLevel, and
// deviceModel from manufacturer, a space and model.
TEST_F(CrossPromotionAdManagerTest, ReportsPostTheirBodyCompactlyInMemberOrder) {
    sdk::DeviceScenario device;
    ASSERT_TRUE(sdk::DeviceScenario::FromJson(
        R"({"apiLevel": 33, "osRelease": "13", "manufacturer": "samsung", "model": "SM-A536B"})",
        "test device", device));
    sdk::PlatformBridge::SetDevice(device);
    TRXAd ad;
    ad.id = 7;
    Manager::Instance().ReportImpression(ad, "home");
    // Waiting for the first report before sending the second fixes the order in which the two are
    // recorded.
    ASSERT_TRUE(SettleReports(1));
    Manager::Instance().ReportClick(ad, "level end");
    ASSERT_TRUE(SettleReports(2));

    const auto reports = RequestsTo(Manager::AD_ACTION_PATH);
    EXPECT_EQ(reports[0].method, "POST");
    EXPECT_EQ(reports[0].headers.find("Content-Type")->second, "application/json");
    EXPECT_EQ(reports[0].headers.find("pn")->second, "com.example.webrope");
    EXPECT_EQ(reports[0].body, R"({"adId":7,"type":"impression","advertisingId":")" +
                                   std::string(AdvertisingId) +
                                   R"(","osVersion":"Android OS 13 / API-33","appVersion":"2.4.1",)"
                                   R"("deviceModel":"samsung SM-A536B","placement":"home"})");
    EXPECT_EQ(reports[1].body, R"({"adId":7,"type":"click","advertisingId":")" + std::string(AdvertisingId) +
                                   R"(","osVersion":"Android OS 13 / API-33","appVersion":"2.4.1",)"
                                   R"("deviceModel":"samsung SM-A536B","placement":"level end"})");
}

TEST_F(CrossPromotionAdManagerTest, AUserWhoLimitedAdTrackingIsReportedWithAnEmptyAdvertisingId) {
    sdk::AttributionScenario scenario;
    scenario.limitAdTracking = true;
    sdk::AttributionService::Get().SetScenario(scenario);
    TRXAd ad;
    ad.id = 9;
    Manager::Instance().ReportImpression(ad, "default");
    ASSERT_TRUE(SettleReports(1));
    // The member has to be present and empty: if it were missing, the lookup would give null,
    // which does not equal the empty string.
    EXPECT_EQ(nlohmann::json::parse(ReportBodies()[0])["advertisingId"], "");
}

TEST_F(CrossPromotionAdManagerTest, ReportsAnsweredWithAnErrorChangeNothing) {
    RerozevavFoundation::Network::RestClient::SetSettings(
        FixedRestSettings::Make(std::nullopt, loopback.Url("/missing")));
    TRXAd ad;
    ad.id = 9;
    Manager::Instance().ReportImpression(ad, "default");
    // The condition is never true, so this steps for the full time and lets the failed report run
    // to its end.
    StepUntilReal([] { return false; }, 0.3);
    // A report that was still waiting or retrying would show up here as a running sequence.
    EXPECT_EQ(world().GetScheduler().RunningSequenceCount(), 0);
    EXPECT_FALSE(log.Contains("CrossPromotionAdManager", engine::LogLevel::Error));
}

struct TrackingCase {
    const char* trackingUrl;
    int id;
    const char* placement;
    const char* expected;
};

// GoogleTest finds this overload through the type's namespace and uses it to describe a failing
// case by its placement.
void PrintTo(const TrackingCase& c, std::ostream* os) {
    *os << "placement '" << c.placement << "'";
}

class ContextTrackingUrl : public CrossPromotionAdManagerTest,
                           public ::testing::WithParamInterface<TrackingCase> {};

// The ad group is id, application id and placement joined by semicolons and then escaped as one
// value: 7;com.example.webrope;default becomes 7%3Bcom.example.webrope%3Bdefault. It is joined on
// with '&', and each address here already has a query for it to extend.
TEST_P(ContextTrackingUrl, AppendsTheEscapedAdGroup) {
    TRXAd ad;
    ad.id = GetParam().id;
    ad.trackingUrl = GetParam().trackingUrl;
    EXPECT_EQ(Manager::GetContextTrackingUrl(ad, GetParam().placement), GetParam().expected);
}

// A raw '&', '=' or '#' in a placement would split or cut the query, so they become %26, %3D and
// %23. A space becomes %20 and not '+', a negative id keeps its minus sign, and an accented letter
// is escaped byte by byte from its UTF-8 form.
INSTANTIATE_TEST_SUITE_P(
    Placements, ContextTrackingUrl,
    ::testing::Values(
        TrackingCase{"https://t.example/c?id=7", 7, "default",
                     "https://t.example/c?id=7&adgroup=7%3Bcom.example.webrope%3Bdefault"},
        TrackingCase{"https://t.example/c?id=7", 7, "home screen",
                     "https://t.example/c?id=7&adgroup=7%3Bcom.example.webrope%3Bhome%20screen"},
        TrackingCase{"https://t.example/c?x=1", -2, "a&b=c#d",
                     "https://t.example/c?x=1&adgroup=-2%3Bcom.example.webrope%3Ba%26b%3Dc%23d"},
        TrackingCase{"https://t.example/c?x=1", 0, "caf\xC3\xA9",
                     "https://t.example/c?x=1&adgroup=0%3Bcom.example.webrope%3Bcaf%C3%A9"}));

// By default nlohmann::json throws when it writes out text that is not UTF-8, so one bad placement
// could lose a report. The byte 0xFF has to come out as U+FFFD, which is EF BF BD in UTF-8, with
// the text around it unchanged.
TEST(AdActionRequestBodyBuilder, TextsThatAreNotUtf8AreReplacedInsteadOfThrown) {
    AdActionRequestBody body;
    body.placement = "bad \xFF byte";
    const auto json = nlohmann::json::parse(body.ToJson());
    EXPECT_EQ(json["placement"], "bad \xEF\xBF\xBD byte");
}

} // namespace
