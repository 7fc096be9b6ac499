#pragma once
// The foundation's saved values, read from and written to the preferences store at once (nothing
// is cached), one flag of the run, and typed getters of the foundation's remote-config keys.
// Booleans are stored as 1 or 0 and read as true only when 1. Main thread only.

#include "engine/system/DateTime.h"

#include <cstdint>
#include <string>

namespace RerozevavFoundation::Data {

class TRXData {
public:
    // Absent counts as true.
    static bool EligibleToShowAds();
    static void SetEligibleToShowAds(bool value);
    static bool PopupConsentShowed();
    static void SetPopupConsentShowed(bool value);
    static bool IsUserDeniedNotificationPermission();
    static void SetIsUserDeniedNotificationPermission(bool value);
    static bool IsVPNFlagged();
    static void SetIsVPNFlagged(bool value);

    // Saved as decimal Unix seconds, read back as local time; absent or unreadable: the minimum date.
    static engine::DateTime FirstOpenDate();
    static void SetFirstOpenDate(const engine::DateTime& value);
    // Saved as "MM/dd/yyyy HH:mm:ss"; absent, empty or unreadable: the minimum date.
    static engine::DateTime LastSuccessLoadDynamicID();
    static void SetLastSuccessLoadDynamicID(const engine::DateTime& value);
    static engine::DateTime GetLastSuccessLoadDynamicID();
    // The downloaded dynamic-id text as saved (still scrambled); absent: empty.
    static std::string RuntimeDynamicIDs();
    static void SetRuntimeDynamicIDs(const std::string& value);

    // Not saved: true only in the run that stamped the first-open date.
    static bool IsFirstOpen();
    static void SetIsFirstOpen(bool value);

    // Remote configuration, answered from the registered defaults until the remote values are ready.
    static std::string LatestVersion();
    static std::int64_t CollapsibleBannerAutoRefreshInterval();
    static bool NativeAdsEnabled();
    static bool AdmobAoaEnabled();
    static bool YandexAoaEnabled();
    static bool AdmobBackupEnabled();
    static std::int64_t AdmobInterstitialEcpm();
    static std::int64_t AdmobRewardedEcpm();
    static std::int64_t InterstitialDelayAtFirstOpenInSeconds();
    static std::int64_t InterstitialIntervalInSeconds();
    static std::int64_t NativeOverlayRefreshInterval();

    // Unix seconds as decimal text. Local and unspecified values are taken in the device's zone.
    static engine::DateTime GetDateTime(const std::string& key, const engine::DateTime& defaultValue);
    static void SetDateTime(const std::string& key, const engine::DateTime& value);
    static bool GetBool(const std::string& key);
    static void SetBool(const std::string& key, bool value);

    // The text form of LastSuccessLoadDynamicID, and its parser (false leaves `out` alone).
    static std::string FormatInvariant(const engine::DateTime& value);
    static bool ParseInvariant(const std::string& text, engine::DateTime& out);

private:
    static bool s_isFirstOpen;
};

} // namespace RerozevavFoundation::Data
