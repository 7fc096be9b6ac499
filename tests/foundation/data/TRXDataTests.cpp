/*
 * The tests check the stored form of each setting as well as its value, because saved data must
 * stay readable from one run to the next. They write through the class and read the raw
 * preference, or plant a raw preference and read it through the class. Two date formats are in
 * play: the first-open date is kept as Unix seconds and follows the zone, while the last-download
 * date is kept as wall-clock text and does not. The last test turns to remote-config values, which
 * come from registered defaults.
 */
#include "foundation/data/TRXData.h"

#include "engine/core/StaticState.h"
#include "engine/prefs/Prefs.h"
#include "engine/system/AppInfo.h"
#include "foundation/analytics/FirebaseManager.h"
#include "support/TestWorld.h"

using engine::DateTime;
using engine::DateTimeKind;
using engine::Prefs;
using RerozevavFoundation::Data::TRXData;
using RerozevavFoundation::Firebase::FirebaseManager;

namespace {

class TRXDataTest : public TestWorld {};

// With nothing stored, ad eligibility is the one flag that starts true. An unset date reads as the
// minimum value, so callers can compare it without a separate check for absence.
TEST_F(TRXDataTest, FreshInstall) {
    EXPECT_TRUE(TRXData::EligibleToShowAds());
    EXPECT_FALSE(TRXData::PopupConsentShowed());
    EXPECT_FALSE(TRXData::IsUserDeniedNotificationPermission());
    EXPECT_FALSE(TRXData::IsVPNFlagged());
    EXPECT_EQ(TRXData::FirstOpenDate(), DateTime::MinValue());
    EXPECT_EQ(TRXData::LastSuccessLoadDynamicID(), DateTime::MinValue());
    EXPECT_EQ(TRXData::RuntimeDynamicIDs(), "");
    EXPECT_FALSE(TRXData::IsFirstOpen());
}

// The stored number is compared with 1, not tested for being non-zero, so 2 and -1 read as false.
// This holds for eligibility too: its true default applies only while the key is absent.
TEST_F(TRXDataTest, FlagsAreTrueOnlyWhenTheStoredIntIsOne) {
    const char* keys[] = {"trx_eligible_to_show_ads", "trx_consent_popup_showed",
                          "trx_is_user_denied_notification_permission", "trx_is_vpn_flagged"};
    // Paired with the keys above by position, so both arrays must stay in the same order.
    bool (*const getters[])() = {TRXData::EligibleToShowAds, TRXData::PopupConsentShowed,
                                 TRXData::IsUserDeniedNotificationPermission, TRXData::IsVPNFlagged};
    for (int i = 0; i < 4; ++i) {
        // Naming the pair type in the first element lets the remaining braces be read as the same
        // type.
        for (const auto& [stored, expected] : {std::pair{1, true}, {2, false}, {0, false}, {-1, false}}) {
            Prefs::SetInt(keys[i], stored);
            EXPECT_EQ(getters[i](), expected) << keys[i] << " = " << stored;
        }
    }
}

TEST_F(TRXDataTest, SettersStoreOneOrZero) {
    TRXData::SetEligibleToShowAds(false);
    TRXData::SetPopupConsentShowed(true);
    TRXData::SetIsVPNFlagged(true);
    // The fallback of 7 tells a stored 0 from a key that was never written.
    EXPECT_EQ(Prefs::GetInt("trx_eligible_to_show_ads", 7), 0);
    EXPECT_EQ(Prefs::GetInt("trx_consent_popup_showed"), 1);
    EXPECT_EQ(Prefs::GetInt("trx_is_vpn_flagged"), 1);
    EXPECT_FALSE(TRXData::EligibleToShowAds());
}

TEST_F(TRXDataTest, FirstOpenDateIsTheSameInstantAfterAZoneChange) {
    // 23:30 on 2 March in a zone seven hours ahead is 16:30 UTC.
    TRXData::SetFirstOpenDate(DateTime(2026, 3, 2, 23, 30, 0, 0, DateTimeKind::Local));
    EXPECT_EQ(Prefs::GetString("trx_first_open_date"), "1772469000");
    // Moves the device from seven hours ahead of UTC to five behind, twelve hours in all, so the
    // same instant now reads 11:30 instead of 23:30.
    wallClock().SetUtcOffsetSeconds(-5 * 3600);
    const DateTime read = TRXData::FirstOpenDate();
    EXPECT_EQ(read.Kind(), DateTimeKind::Local);
    EXPECT_EQ(read, DateTime(2026, 3, 2, 11, 30, 0));
}

// The 900 milliseconds are cut off, not rounded, which would have given 1772469001. Both dates
// name the same instant, so both store the same number.
TEST_F(TRXDataTest, DateWritingDropsFractionsAndReadsUtcAndUnspecifiedByTheirKind) {
    TRXData::SetDateTime("k_utc", DateTime(2026, 3, 2, 16, 30, 0, 900, DateTimeKind::Utc));
    EXPECT_EQ(Prefs::GetString("k_utc"), "1772469000");
    // An unspecified value is the device's wall-clock time.
    TRXData::SetDateTime("k_unspecified", DateTime(2026, 3, 2, 23, 30, 0));
    EXPECT_EQ(Prefs::GetString("k_unspecified"), "1772469000");
}

// The texts are a word, the format of the other date setting, a number with a trailing letter, and
// a number too large for 64 bits. Each must give the minimum date and an error naming the key.
TEST_F(TRXDataTest, UnreadableFirstOpenDateIsTheMinimumAndIsKept) {
    for (const char* text : {"yesterday", "12/20/2026 04:47:50", "1772469000x", "99999999999999999999"}) {
        Prefs::SetString("trx_first_open_date", text);
        // Clearing the log for each text makes every one produce its own error instead of passing
        // on an earlier one.
        log.Clear();
        EXPECT_EQ(TRXData::FirstOpenDate(), DateTime::MinValue()) << text;
        EXPECT_TRUE(log.Contains("trx_first_open_date", engine::LogLevel::Error)) << text;
        EXPECT_EQ(Prefs::GetString("trx_first_open_date"), text) << "reading never overwrites the saved text";
    }
    // An empty text counts as not set: the caller's default comes back.
    Prefs::SetString("trx_first_open_date", "");
    EXPECT_EQ(TRXData::GetDateTime("trx_first_open_date", DateTime(2000, 1, 1)), DateTime(2000, 1, 1));
}

// The text is month/day/year with a 24-hour time and no fraction, so the 300 milliseconds are
// lost. It carries no zone, so a change of offset leaves the date as it was.
TEST_F(TRXDataTest, LastSuccessLoadDynamicIdRoundTripsInTheInvariantForm) {
    const DateTime downloaded(2026, 12, 20, 4, 47, 50, 300, DateTimeKind::Local);
    TRXData::SetLastSuccessLoadDynamicID(downloaded);
    EXPECT_EQ(Prefs::GetString("trx_last_success_load_dynamic_id"), "12/20/2026 04:47:50");
    EXPECT_EQ(TRXData::LastSuccessLoadDynamicID(), DateTime(2026, 12, 20, 4, 47, 50));
    wallClock().SetUtcOffsetSeconds(3600);
    EXPECT_EQ(TRXData::LastSuccessLoadDynamicID(), DateTime(2026, 12, 20, 4, 47, 50)) << "a wall-clock text";
}

TEST_F(TRXDataTest, LastSuccessLoadDynamicIdParsing) {
    // Leading zeros are optional when reading, and 29 February is accepted in 2024, a leap year.
    const std::pair<const char*, DateTime> readable[] = {
        {"01/02/2026 00:00:00", DateTime(2026, 1, 2)},
        {"1/2/2026 3:04:05", DateTime(2026, 1, 2, 3, 4, 5)},
        {"02/29/2024 23:59:59", DateTime(2024, 2, 29, 23, 59, 59)},
    };
    for (const auto& [text, expected] : readable) {
        Prefs::SetString("trx_last_success_load_dynamic_id", text);
        EXPECT_EQ(TRXData::GetLastSuccessLoadDynamicID(), expected) << text;
    }
    // Refused are year-first order, a month of 20, 29 February in a year without one, a date
    // without a time, trailing text and a two-digit year. Each gives the minimum date, the same as
    // never having downloaded.
    for (const char* text : {"2026-12-20 04:47:50", "20/12/2026 04:47:50", "02/29/2026 00:00:00",
                             "12/20/2026", "12/20/2026 04:47:50 PM", "12/20/26 04:47:50", "garbage"}) {
        Prefs::SetString("trx_last_success_load_dynamic_id", text);
        EXPECT_EQ(TRXData::GetLastSuccessLoadDynamicID(), DateTime::MinValue()) << text;
    }
}

// The text is stored and returned unchanged; neither call tries to interpret it.
TEST_F(TRXDataTest, RuntimeDynamicIdsAreKeptAsGiven) {
    TRXData::SetRuntimeDynamicIDs("eyJhZG1vYiI6e319");
    EXPECT_EQ(Prefs::GetString("trx_DynamicIds"), "eyJhZG1vYiI6e319");
    EXPECT_EQ(TRXData::RuntimeDynamicIDs(), "eyJhZG1vYiI6e319");
}

// The flag is held in memory and never written to the preferences, so resetting static state, as a
// new run would, brings it back to false.
TEST_F(TRXDataTest, IsFirstOpenLivesOnlyForTheRun) {
    TRXData::SetIsFirstOpen(true);
    EXPECT_TRUE(TRXData::IsFirstOpen());
    EXPECT_FALSE(Prefs::HasKey("trx_is_first_open"));
    engine::StaticState::ResetAll();
    EXPECT_FALSE(TRXData::IsFirstOpen());
}

TEST_F(TRXDataTest, RemoteConfigGettersAnswerTheRegisteredDefaultsBeforeAnyFetch) {
    // Version is state shared by the whole process, so it is saved here and restored on the last
    // line for the tests that follow.
    const std::string version = engine::AppInfo::Version();
    // Set before the reset, because the default for the latest version is the app's own version.
    engine::AppInfo::SetVersion("1.4.2");
    FirebaseManager::ResetForTests();
    EXPECT_EQ(TRXData::LatestVersion(), "1.4.2");
    EXPECT_EQ(TRXData::CollapsibleBannerAutoRefreshInterval(), 60);
    EXPECT_TRUE(TRXData::NativeAdsEnabled());
    EXPECT_TRUE(TRXData::AdmobAoaEnabled());
    EXPECT_FALSE(TRXData::YandexAoaEnabled());
    EXPECT_TRUE(TRXData::AdmobBackupEnabled());
    EXPECT_EQ(TRXData::AdmobInterstitialEcpm(), 100);
    EXPECT_EQ(TRXData::AdmobRewardedEcpm(), 100);
    EXPECT_EQ(TRXData::InterstitialDelayAtFirstOpenInSeconds(), 60);
    EXPECT_EQ(TRXData::InterstitialIntervalInSeconds(), 15);
    EXPECT_EQ(TRXData::NativeOverlayRefreshInterval(), 60);

    // No fetch takes place: passing a default at initialization is enough to turn the built-in 15
    // into 25.
    FirebaseManager::Instance().InitializeFirebaseRemoteConfig(
        {{"trx_interstitial_interval_in_seconds", 25}});
    EXPECT_EQ(TRXData::InterstitialIntervalInSeconds(), 25) << "the game's default wins";
    FirebaseManager::ResetForTests();
    engine::AppInfo::SetVersion(version);
}

} // namespace
