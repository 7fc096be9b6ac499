/*
 * Turns typed values into preference integers and strings and back, and answers a group of
 * settings from the remote configuration. Flags go through GetBool and SetBool. Dates take one of
 * two text forms: Unix seconds through GetDateTime and SetDateTime, or a calendar text through
 * FormatInvariant and ParseInvariant. A key must keep to one form, since neither reader accepts
 * what the other writes. The remote getters hold no state here and pass on what FirebaseManager
 * answers at the moment of the call.
 */
#include "foundation/data/TRXData.h"

#include "engine/core/Log.h"
#include "engine/core/StaticState.h"
#include "engine/prefs/Prefs.h"
#include "foundation/analytics/FirebaseManager.h"
#include "foundation/common/RerozevavConstants.h"

#include <charconv>
#include <cmath>

namespace RerozevavFoundation::Data {

using C = RerozevavConstants;
using Firebase::FirebaseManager;

bool TRXData::s_isFirstOpen = false;

namespace {

// Reads minDigits to maxDigits decimal digits at pos.
bool ReadNumber(const std::string& text, std::size_t& pos, int minDigits, int maxDigits, int& out) {
    // Stops at maxDigits even if more digits follow, so the surplus is left for the next Expect or
    // the end-of-text test to reject. With limits 1 and 2, "123/" reads 12 and leaves pos at the
    // 3, where '/' is expected. On failure pos and out may already have changed. The callers ask
    // for at most four digits, so the sum cannot overflow an int.
    const std::size_t start = pos;
    out = 0;
    while (pos < text.size() && pos - start < static_cast<std::size_t>(maxDigits) && text[pos] >= '0' &&
           text[pos] <= '9')
        out = out * 10 + (text[pos++] - '0');
    return pos - start >= static_cast<std::size_t>(minDigits);
}

// Steps over one fixed character; on a mismatch or at the end of the text pos stays where it was.
bool Expect(const std::string& text, std::size_t& pos, char c) {
    if (pos >= text.size() || text[pos] != c) return false;
    ++pos;
    return true;
}

} // namespace

bool TRXData::GetBool(const std::string& key) {
    return engine::Prefs::GetInt(key, 0) == 1;
}

void TRXData::SetBool(const std::string& key, bool value) {
    engine::Prefs::SetInt(key, value ? 1 : 0);
}

// Reads the store directly because GetBool takes an absent key as 0, which would turn ads off for
// a user with nothing saved. The setter can share SetBool, as the stored form is the same.
bool TRXData::EligibleToShowAds() {
    return engine::Prefs::GetInt(C::PREF_TRX_ELIGIBLE_TO_SHOW_ADS, 1) == 1;
}
void TRXData::SetEligibleToShowAds(bool value) {
    SetBool(C::PREF_TRX_ELIGIBLE_TO_SHOW_ADS, value);
}
bool TRXData::PopupConsentShowed() {
    return GetBool(C::PREF_TRX_CONSENT_POPUP_SHOWED);
}
void TRXData::SetPopupConsentShowed(bool value) {
    SetBool(C::PREF_TRX_CONSENT_POPUP_SHOWED, value);
}
bool TRXData::IsUserDeniedNotificationPermission() {
    return GetBool(C::PREF_TRX_IS_USER_DENIED_NOTIFICATION_PERMISSION);
}
void TRXData::SetIsUserDeniedNotificationPermission(bool value) {
    SetBool(C::PREF_TRX_IS_USER_DENIED_NOTIFICATION_PERMISSION, value);
}
bool TRXData::IsVPNFlagged() {
    return GetBool(C::PREF_TRX_IS_VPN_FLAGGED);
}
void TRXData::SetIsVPNFlagged(bool value) {
    SetBool(C::PREF_TRX_IS_VPN_FLAGGED, value);
}

engine::DateTime TRXData::FirstOpenDate() {
    return GetDateTime(C::PREF_TRX_FIRST_OPEN_DATE, engine::DateTime::MinValue());
}
void TRXData::SetFirstOpenDate(const engine::DateTime& value) {
    SetDateTime(C::PREF_TRX_FIRST_OPEN_DATE, value);
}

engine::DateTime TRXData::LastSuccessLoadDynamicID() {
    return GetLastSuccessLoadDynamicID();
}
// Writes the calendar fields as they stand, with no conversion to UTC as in SetDateTime. The text
// names no zone, so a reader can't tell which one was meant.
void TRXData::SetLastSuccessLoadDynamicID(const engine::DateTime& value) {
    engine::Prefs::SetString(C::LAST_SUCCESS_LOAD_DYNAMIC_ID, FormatInvariant(value));
}

engine::DateTime TRXData::GetLastSuccessLoadDynamicID() {
    const std::string text = engine::Prefs::GetString(C::LAST_SUCCESS_LOAD_DYNAMIC_ID, "");
    engine::DateTime value = engine::DateTime::MinValue();
    // Empty text is the normal state before the first success and is not logged. ParseInvariant
    // leaves value alone on failure, so broken text also ends as the minimum date.
    if (!text.empty() && !ParseInvariant(text, value))
        engine::Log::Error("Preference ", C::LAST_SUCCESS_LOAD_DYNAMIC_ID, " holds an unreadable date \"",
                           text, "\"; read as never");
    return value;
}

std::string TRXData::RuntimeDynamicIDs() {
    return engine::Prefs::GetString(C::PREF_DYNAMIC_IDS, "");
}
void TRXData::SetRuntimeDynamicIDs(const std::string& value) {
    engine::Prefs::SetString(C::PREF_DYNAMIC_IDS, value);
}

bool TRXData::IsFirstOpen() {
    return s_isFirstOpen;
}
// The static's initializer runs once, on the first call, so the reset is registered a single time
// however often the flag is set. Until then the flag still has its initial false and needs no
// reset.
void TRXData::SetIsFirstOpen(bool value) {
    // A flag of the run: each test world starts without it.
    static const bool registered =
        (engine::StaticState::AddReset("RerozevavFoundation.TRXData", [] { s_isFirstOpen = false; }), true);
    (void)registered;
    s_isFirstOpen = value;
}

// A missing value becomes empty text, which AppVersion::Parse refuses, so the update check then
// treats the app as not older.
std::string TRXData::LatestVersion() {
    return FirebaseManager::Instance().GetRCStringValue(C::RC_TRX_LATEST_VERSION).value_or("");
}
// This and the other numeric getters return the configured number unchecked; a caller that can't
// use zero or a negative value must test for it.
std::int64_t TRXData::CollapsibleBannerAutoRefreshInterval() {
    return FirebaseManager::Instance().GetRCLongValue(C::RC_COLLAPSIBLE_BANNER_AUTO_REFRESH_INTERVAL);
}
bool TRXData::NativeAdsEnabled() {
    return FirebaseManager::Instance().GetRCBoolValue(C::RC_TRX_NATIVE_ADS_ENABLED);
}
bool TRXData::AdmobAoaEnabled() {
    return FirebaseManager::Instance().GetRCBoolValue(C::RC_TRX_ADMOB_AOA_ENABLED);
}
bool TRXData::YandexAoaEnabled() {
    return FirebaseManager::Instance().GetRCBoolValue(C::RC_TRX_YANDEX_AOA_ENABLED);
}
bool TRXData::AdmobBackupEnabled() {
    return FirebaseManager::Instance().GetRCBoolValue(C::RC_TRX_ADMOB_BACKUP_ENABLED);
}
std::int64_t TRXData::AdmobInterstitialEcpm() {
    return FirebaseManager::Instance().GetRCLongValue(C::RC_TRX_ADMOB_INTERSTITIAL_ECPM);
}
std::int64_t TRXData::AdmobRewardedEcpm() {
    return FirebaseManager::Instance().GetRCLongValue(C::RC_TRX_ADMOB_REWARDED_ECPM);
}
std::int64_t TRXData::InterstitialDelayAtFirstOpenInSeconds() {
    return FirebaseManager::Instance().GetRCLongValue(C::RC_TRX_INTERSTITIAL_DELAY_AT_FIRST_OPEN_IN_SECONDS);
}
std::int64_t TRXData::InterstitialIntervalInSeconds() {
    return FirebaseManager::Instance().GetRCLongValue(C::RC_TRX_INTERSTITIAL_INTERVAL_IN_SECONDS);
}
std::int64_t TRXData::NativeOverlayRefreshInterval() {
    return FirebaseManager::Instance().GetRCLongValue(C::RC_TRX_NATIVE_OVERLAY_REFRESH_INTERVAL);
}

// The default covers only an absent or empty value. Text that is present but unreadable gives the
// minimum date instead, whatever default was passed.
engine::DateTime TRXData::GetDateTime(const std::string& key, const engine::DateTime& defaultValue) {
    const std::string text = engine::Prefs::GetString(key, "");
    if (text.empty()) return defaultValue;
    std::int64_t seconds = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), seconds);
    // Both tests are needed: ec reports text with no number or one beyond 64 bits, while end shows
    // a number followed by something else. "12x" parses as 12 without an error but stops before
    // the x. A leading minus is accepted, for dates before 1970.
    if (ec != std::errc() || end != text.data() + text.size()) {
        engine::Log::Error("Preference ", key, " holds \"", text, "\", not Unix seconds; read as never");
        return engine::DateTime::MinValue();
    }
    return engine::DateTime::FromUnixSeconds(static_cast<double>(seconds), engine::DateTimeKind::Utc)
        .ToLocalTime();
}

// Stores the instant rather than the wall-clock reading, so a date saved in one time zone and read
// in another still marks the same moment.
void TRXData::SetDateTime(const std::string& key, const engine::DateTime& value) {
    // An unspecified value is a local wall-clock time, like a local one.
    const engine::DateTime instant = value.Kind() == engine::DateTimeKind::Unspecified
                                         ? value.WithKind(engine::DateTimeKind::Local)
                                         : value;
    // Rounds down on both sides of 1970, where a plain cast would round toward zero: -0.5 is
    // stored as -1, and 1.9 as 1. A value read back can therefore be up to a second earlier than
    // the one saved.
    const auto seconds = static_cast<std::int64_t>(std::floor(instant.ToUnixSeconds()));
    engine::Prefs::SetString(key, std::to_string(seconds));
}

// Month first, and fractions of a second are dropped. ParseInvariant must accept whatever this
// writes, so the two change together.
std::string TRXData::FormatInvariant(const engine::DateTime& value) {
    return value.ToString("MM/dd/yyyy HH:mm:ss");
}

// More lenient than FormatInvariant: month, day and time parts may have one digit, but the year
// needs four. "1/2/2024 3:04:05" reads as January 2, 2024, 03:04:05.
bool TRXData::ParseInvariant(const std::string& text, engine::DateTime& out) {
    std::size_t pos = 0;
    int month = 0, day = 0, year = 0, hour = 0, minute = 0, second = 0;
    // The && chain runs left to right and stops at the first mismatch, which is what lets the
    // calls share pos. The last test refuses trailing text.
    const bool shaped =
        ReadNumber(text, pos, 1, 2, month) && Expect(text, pos, '/') && ReadNumber(text, pos, 1, 2, day) &&
        Expect(text, pos, '/') && ReadNumber(text, pos, 4, 4, year) && Expect(text, pos, ' ') &&
        ReadNumber(text, pos, 1, 2, hour) && Expect(text, pos, ':') && ReadNumber(text, pos, 1, 2, minute) &&
        Expect(text, pos, ':') && ReadNumber(text, pos, 1, 2, second) && pos == text.size();
    // The shape limits only the number of digits, so "13/40/2024 00:00:00" gets this far. The
    // range test comes before the DateTime is built and before out is touched.
    if (!shaped || !engine::DateTime::IsValid(year, month, day, hour, minute, second)) return false;
    out = engine::DateTime(year, month, day, hour, minute, second);
    return true;
}

} // namespace RerozevavFoundation::Data
