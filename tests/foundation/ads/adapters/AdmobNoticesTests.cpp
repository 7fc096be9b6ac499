/*
 * Checks how notices raised by an ad source reach the game's code: a raise only queues the
 * handler, and the next frame runs it. Stop() unsubscribes and drops queued calls registered with
 * Listen, while those registered with ListenEvenAfterStop still arrive.
 */
#include "foundation/ads/adapters/admob/AdmobNotices.h"

#include "foundation/ads/AdsFixture.h"

#include <memory>
#include <string>
#include <vector>

using RerozevavFoundation::Ads::AdmobNotices;
using Strings = std::vector<std::string>;

namespace {

// What a view of the SDK offers: notices raised wherever the SDK likes.
struct FakeSource {
    engine::SafeEvent<> OnLoaded;
    engine::SafeEvent<int> OnPaid;
};

class AdmobNoticesTest : public AdsFixture {};

TEST_F(AdmobNoticesTest, NoticesRunOnTheNextFrameAndThoseStillOnTheirWayAfterAStopAreDropped) {
    auto source = std::make_shared<FakeSource>();
    Strings heard;
    auto notices = std::make_unique<AdmobNotices>(source);
    notices->Listen(source->OnLoaded, [&] { heard.push_back("loaded"); });
    notices->ListenEvenAfterStop(source->OnPaid,
                                 [&](int value) { heard.push_back("paid " + std::to_string(value)); });

    source->OnLoaded.Raise();
    source->OnPaid.Raise(7);
    EXPECT_EQ(heard, Strings{}) << "handed over, not run in the raise";
    Frames(1);
    EXPECT_EQ(heard, (Strings{"loaded", "paid 7"}));

    source->OnLoaded.Raise();
    source->OnPaid.Raise(8);
    // Both raises are still queued when Stop() runs, so the frame after it separates the two kinds
    // of registration: "loaded" is lost and "paid 8" is heard.
    notices->Stop();
    EXPECT_EQ(source->OnLoaded.Count(), 0u) << "unsubscribed";
    Frames(1);
    EXPECT_EQ(heard, (Strings{"loaded", "paid 7", "paid 8"}))
        << "the late load is dropped, the paid value kept";

    notices.reset();
    std::weak_ptr<FakeSource> weak = source;
    // The test's own reference must go too, or the weak pointer could not expire.
    source.reset();
    EXPECT_TRUE(weak.expired()) << "the source is let go once stopped";
}

} // namespace
