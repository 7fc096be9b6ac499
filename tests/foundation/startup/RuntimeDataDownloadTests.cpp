/*
 * Runs the dynamic-id download against the loopback endpoint and checks what it leaves behind: the
 * ids in the held settings, the stored copy with its time in TRXData, and the analytics event with
 * its outcome. A test picks the answer with Serve, runs Download to its end, then reads these
 * back. Tests of failing transfers or texts first lay down an earlier download, so that
 * "unchanged" can be told from "empty". The last two tests start the sequence themselves, to reach
 * the inner fetch directly or to stop a transfer half way.
 */
#include "foundation/startup/StartupFixture.h"

#include "engine/system/DateTime.h"

#include <memory>
#include <string>
#include <vector>

namespace {

class RuntimeDataDownload : public StartupFixture {
protected:
    void SetUp() override {
        StartupFixture::SetUp();
        host = AddDispatcher();
        UseSettings(R"({"_admob": {"android": {"mrec": "authored-mrec"}}})");
    }

    // Runs the download on the host and waits for its end.
    void Download(const std::string& url, const std::string& key = Key, float timeoutSeconds = 3.0f) {
        const engine::SequenceHandle handle =
            host->StartSequence(Utils::LoadAndXorEncodeRuntimeDataSequence(url, key, timeoutSeconds));
        // RunUntil gives up after 5 s of real time, which leaves room for the default 3 s time-out
        // to end the sequence first. A failed ASSERT leaves just this helper, and the calling test
        // goes on to its own checks.
        ASSERT_TRUE(RunUntil([&] { return !world().GetScheduler().IsSequenceRunning(handle.id); }));
    }

    // A stored copy and time from an earlier run, with its ids in force.
    void StoreEarlierDownload() {
        // Three hours back, so a time rewritten by the download under test cannot look like the
        // kept one.
        earlierTime = engine::DateTime::Now().AddHours(-3);
        TRXData::SetLastSuccessLoadDynamicID(earlierTime);
        TRXData::SetRuntimeDynamicIDs(EarlierIds.stored);
        // The stored copy and the held settings are separate state, so both are set, with the same
        // banner id that EarlierIds holds.
        UseSettings(R"({"_dynamicIds": {"admobBanner": "earlier-banner"}})");
    }
    void ExpectEarlierDownloadKept() {
        EXPECT_EQ(TRXData::RuntimeDynamicIDs(), EarlierIds.stored);
        EXPECT_EQ(TRXData::FormatInvariant(TRXData::LastSuccessLoadDynamicID()),
                  TRXData::FormatInvariant(earlierTime));
        EXPECT_EQ(HeldIds().admobBanner, "earlier-banner");
    }

    RerozevavFoundation::Common::TRXMainThreadDispatcher* host = nullptr;
    engine::DateTime earlierTime;
};

TEST_F(RuntimeDataDownload, ASuccessAppliesTheIdsStoresTheBodyAsDownloadedWithTheTimeAndReportsTrue) {
    Serve(Ids);
    Download(IdsUrl());

    const auto& ids = HeldIds();
    EXPECT_EQ(ids.admobAoa, "dyn-aoa");
    EXPECT_EQ(ids.admobMrec, "dyn-mrec");
    EXPECT_EQ(ids.admobNatives.at("home"), "dyn-native-home");
    EXPECT_EQ(ids.yandexAoa, "dyn-yandex-aoa");
    EXPECT_EQ(TRXData::RuntimeDynamicIDs(), Ids.stored) << "Base64 of the still scrambled body";
    EXPECT_EQ(TRXData::FormatInvariant(TRXData::LastSuccessLoadDynamicID()),
              TRXData::FormatInvariant(engine::DateTime::Now()))
        << "the local time of the download";
    EXPECT_EQ(DownloadEvents(), std::vector<std::string>{"True"});

    const auto requests = loopback.Requests();
    // Stops the test here when nothing was recorded, since the lines below index the first
    // request.
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "GET");
    EXPECT_FALSE(requests[0].headers.contains("secret")) << "a plain GET, without the web client's headers";
}

TEST_F(RuntimeDataDownload, ANewerDownloadReplacesEveryIdOfTheEarlierOne) {
    StoreEarlierDownload();
    // This text holds just the app-open id, so a merge instead of a replacement would leave
    // "earlier-banner" in place.
    Serve(OnlyAoaIds);
    Download(IdsUrl());
    EXPECT_EQ(HeldIds().admobAoa, "only-aoa");
    EXPECT_EQ(HeldIds().admobBanner, "") << "members left out are cleared";
    EXPECT_EQ(TRXData::RuntimeDynamicIDs(), OnlyAoaIds.stored);
}

TEST_F(RuntimeDataDownload, AnErrorStatusReportsFalseAndChangesNothing) {
    StoreEarlierDownload();
    // The body is the valid one from the success test, which leaves the status as the sole reason
    // to refuse it.
    Serve(Ids, 500);
    Download(IdsUrl());
    ExpectEarlierDownloadKept();
    EXPECT_EQ(DownloadEvents(), std::vector<std::string>{"False"});
    EXPECT_TRUE(log.Contains(IdsUrl(), engine::LogLevel::Warning));
}

TEST_F(RuntimeDataDownload, NoServerReportsFalseAndChangesNothing) {
    StoreEarlierDownload();
    // Relies on nothing listening on port 1 of the local machine, so the connection itself fails.
    Download("http://127.0.0.1:1/v1/dynamic-ids");
    ExpectEarlierDownloadKept();
    EXPECT_EQ(DownloadEvents(), std::vector<std::string>{"False"});
}

TEST_F(RuntimeDataDownload, AnAnswerLaterThanTheTimeOutReportsFalse) {
    StoreEarlierDownload();
    // The handler of this path holds its answer until Release, which TearDown calls, so the 0.3 s
    // limit is what ends the transfer.
    Download(loopback.Url("/slow"), Key, 0.3f);
    ExpectEarlierDownloadKept();
    EXPECT_EQ(DownloadEvents(), std::vector<std::string>{"False"});
}

TEST_F(RuntimeDataDownload, ABodyThatDoesNotUnscrambleIntoJsonReportsFalseAndStoresNothing) {
    StoreEarlierDownload();
    // The build's key and the service's differ.
    Serve(Ids);
    Download(IdsUrl(), "another-key");
    ExpectEarlierDownloadKept();
    EXPECT_EQ(DownloadEvents(), std::vector<std::string>{"False"});
    EXPECT_TRUE(log.Contains("dynamic-id text from " + IdsUrl(), engine::LogLevel::Error));
}

TEST_F(RuntimeDataDownload, AMemberOfTheWrongKindAppliesNothingOfTheText) {
    StoreEarlierDownload();
    // The "admob" object in this text is well formed and comes before the bad "yandex" member. If
    // members were applied one by one, "half-banner" would replace the earlier banner.
    Serve(HalfIds);
    Download(IdsUrl());
    ExpectEarlierDownloadKept();
    EXPECT_EQ(DownloadEvents(), std::vector<std::string>{"False"});
}

// One setting left empty per case: with emptyUrl the address is "" and the key is Key, otherwise
// the address is good and the key is "".
struct MissingSetting {
    const char* name;
    bool emptyUrl;
};

class RuntimeDataDownloadWithout : public RuntimeDataDownload,
                                   public ::testing::WithParamInterface<MissingSetting> {};

TEST_P(RuntimeDataDownloadWithout, SendsNoRequestAndReportsNothing) {
    Serve(Ids);
    Download(GetParam().emptyUrl ? "" : IdsUrl(), GetParam().emptyUrl ? Key : "");
    EXPECT_TRUE(loopback.Requests().empty());
    EXPECT_TRUE(DownloadEvents().empty());
    // No earlier copy is laid down in this test, so an empty store shows that nothing was written.
    EXPECT_TRUE(TRXData::RuntimeDynamicIDs().empty());
    EXPECT_FALSE(log.Contains("XorEncodeString")) << "an empty key never reaches the scrambling routine";
}

INSTANTIATE_TEST_SUITE_P(EmptySetting, RuntimeDataDownloadWithout,
                         ::testing::Values(MissingSetting{"Address", true}, MissingSetting{"Key", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RuntimeDataDownload, FetchingWithoutAKeyIsRefusedBeforeAnyRequest) {
    // Calls the fetch directly instead of through the loading sequence, so its own check of the
    // key is what gets tested.
    const engine::SequenceHandle handle = host->StartSequence(Utils::FetchRuntimeData(IdsUrl(), "", 3.0f));
    ASSERT_TRUE(RunUntil([&] { return !world().GetScheduler().IsSequenceRunning(handle.id); }));
    EXPECT_TRUE(loopback.Requests().empty());
    EXPECT_TRUE(DownloadEvents().empty());
    EXPECT_TRUE(log.Contains("no key", engine::LogLevel::Error));
}

TEST_F(RuntimeDataDownload, StoppingTheDownloadAbortsItWithoutAnEvent) {
    const engine::SequenceHandle handle =
        host->StartSequence(Utils::LoadAndXorEncodeRuntimeDataSequence(loopback.Url("/slow"), Key, 3.0f));
    // Waits until the server holds the request, so that the stop hits a transfer under way and not
    // one still to be sent.
    ASSERT_TRUE(loopback.WaitForHeld(1));
    host->StopSequence(handle);
    // Lets the late answer go after the stop; the frames that follow would bring out an event if
    // the sequence still listened.
    loopback.Release();
    SettledFrames(3);
    EXPECT_TRUE(DownloadEvents().empty());
    EXPECT_TRUE(TRXData::RuntimeDynamicIDs().empty());
}

} // namespace
