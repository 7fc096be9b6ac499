/*
 * Consists only of compile-time C strings, read through the class name with no instance and no
 * state. Renaming a constant affects only the code that uses it, but editing the text of a key
 * changes which stored or remote value is found. The members are plain pointers, so compare them
 * by content, for instance through std::string, and not with ==.
 */
#pragma once
// The foundation's shared constant texts: preference and remote-configuration keys, ad-format and
// network names, the revenue currency and where the settings asset lives.

namespace RerozevavFoundation {

class RerozevavConstants {
public:
    static constexpr const char* REROZEVAV_RESOURCES_PATH = "Assets/RerozevavFoundation/Resources";
    // MMPManager's error messages spell this name out by hand, so a rename has to reach them too.
    static constexpr const char* REROZEVAV_APP_SETTINGS_NAME = "RerozevavAppSettings";

    // A real text and not an empty string or null, so a test for no network must compare with it.
    static constexpr const char* AD_NETWORK_NAME_NONE = "none";
    static constexpr const char* AD_NETWORK_NAME_ADMOB = "admob";
    static constexpr const char* AD_NETWORK_NAME_ODEEO = "odeeo";

    static constexpr const char* MREC_AD_IMPRESSION_EVENT_NAME = "mrec_impressions";
    static constexpr const char* BANNER_AD_IMPRESSION_EVENT_NAME = "banner_impressions";
    static constexpr const char* INTERSTITIAL_AD_IMPRESSION_EVENT_NAME = "interstitial_impressions";
    static constexpr const char* REWARDED_AD_IMPRESSION_EVENT_NAME = "rewarded_impressions";
    static constexpr const char* APP_OPEN_AD_IMPRESSION_EVENT_NAME = "app_open_impressions";
    static constexpr const char* NATIVE_IMPRESSION_EVENT_NAME = "native_impressions";

    // Values already saved on a device stay under the old text if one of these changes, and would
    // then read as never set.
    static constexpr const char* PREF_TRX_ELIGIBLE_TO_SHOW_ADS = "trx_eligible_to_show_ads";
    static constexpr const char* PREF_TRX_CONSENT_POPUP_SHOWED = "trx_consent_popup_showed";
    static constexpr const char* PREF_TRX_IS_USER_DENIED_NOTIFICATION_PERMISSION =
        "trx_is_user_denied_notification_permission";
    static constexpr const char* PREF_TRX_IS_VPN_FLAGGED = "trx_is_vpn_flagged";
    static constexpr const char* PREF_TRX_FIRST_OPEN_DATE = "trx_first_open_date";
    // Keeps its mixed case on purpose of matching: a lower-case spelling would be a different key.
    static constexpr const char* PREF_DYNAMIC_IDS = "trx_DynamicIds";
    static constexpr const char* LAST_SUCCESS_LOAD_DYNAMIC_ID = "trx_last_success_load_dynamic_id";

    // Remote keys must match the defaults table exactly, as it is a map searched by the whole
    // text. This one has no "trx_" prefix, unlike the keys below it.
    static constexpr const char* RC_COLLAPSIBLE_BANNER_AUTO_REFRESH_INTERVAL =
        "collapsible_banner_auto_refresh_interval";
    static constexpr const char* RC_TRX_LATEST_VERSION = "trx_latest_version";
    static constexpr const char* RC_TRX_NATIVE_ADS_ENABLED = "trx_native_ads_enabled";
    static constexpr const char* RC_TRX_ADMOB_AOA_ENABLED = "trx_admob_aoa_enabled";
    static constexpr const char* RC_TRX_YANDEX_AOA_ENABLED = "trx_yandex_aoa_enabled";
    static constexpr const char* RC_TRX_ADMOB_BACKUP_ENABLED = "trx_admob_backup_enabled";
    static constexpr const char* RC_TRX_INTERSTITIAL_DELAY_AT_FIRST_OPEN_IN_SECONDS =
        "trx_interstitial_delay_at_first_open_in_seconds";
    static constexpr const char* RC_TRX_INTERSTITIAL_INTERVAL_IN_SECONDS =
        "trx_interstitial_interval_in_seconds";
    static constexpr const char* RC_TRX_NATIVE_OVERLAY_REFRESH_INTERVAL =
        "trx_native_overlay_refresh_interval";
    // This text and the next contain "android", which the constants' names leave out, so the key
    // cannot be worked out from the name.
    static constexpr const char* RC_TRX_ADMOB_INTERSTITIAL_ECPM = "trx_android_admob_interstitial_ecpm";
    static constexpr const char* RC_TRX_ADMOB_REWARDED_ECPM = "trx_android_admob_rewarded_ecpm";

    // MMPManager defines the same text separately as AD_REVENUE_CURRENCY_CODE; changing one does
    // not change the other.
    static constexpr const char* CURRENCY_USD = "USD";

    static constexpr const char* AD_FORMAT_BANNER = "banner";
    static constexpr const char* AD_FORMAT_INTERSTITIAL = "interstitial";
    static constexpr const char* AD_FORMAT_REWARDED = "rewarded";
    static constexpr const char* AD_FORMAT_APP_OPEN = "app_open";
    static constexpr const char* AD_FORMAT_MREC = "mrec";
    static constexpr const char* AD_FORMAT_NATIVE_OVERLAY = "native_overlay";
};

} // namespace RerozevavFoundation
