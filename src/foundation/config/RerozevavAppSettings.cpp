/*
 * Turns the authored settings and the scrambled texts into values the ads and web code can use.
 * Ids from a download and from the stored copy go through the same ParseAdSettings, which replaces
 * the dynamic ids as a whole or leaves them alone. Placement lookups then try those ids before the
 * authored ones. The methods that change ids are not const, so they cannot be called through the
 * pointer to const settings that AppSettings() hands out; they need a modifiable copy.
 */
#include "foundation/config/RerozevavAppSettings.h"

#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/system/DateTime.h"
#include "foundation/common/RerozevavConstants.h"
#include "foundation/config/RerozevavAppSettingUtils.h"
#include "foundation/data/TRXData.h"
#include "foundation/util/Base64.h"

#include <filesystem>

namespace RerozevavFoundation::Config {

using Data::TRXData;

// Built at start-up by joining strings, so another file's static initialiser must not rely on it
// being ready.
const std::string RerozevavAppSettings::REROZEVAV_CONFIGURATION_ASSET_PATH =
    std::string(RerozevavConstants::REROZEVAV_RESOURCES_PATH) + std::filesystem::path::preferred_separator +
    "RerozevavAppSettings.asset";

// The nested types are registered before the record whose fields hold them. The names given here,
// leading underscores included, are what identifies the fields in the registry, so renaming a
// member does not require changing its text name.
void RerozevavAppSettings::Register(engine::Registry& registry) {
    AdjustConfig::Register(registry);
    Ads::Base::DynamicIdsConfig::Register(registry);
    AdFormatMediationConfig::Register(registry);
    AdmobConfig::Register(registry);
    MaxConfig::Register(registry);
    YandexConfig::Register(registry);
    ENGINE_RECORD(registry, RerozevavAppSettings)
        .Field("AndroidAppSecret", &RerozevavAppSettings::AndroidAppSecret)
        .Field("IOSAppSecret", &RerozevavAppSettings::IOSAppSecret)
        .Field("_dynamicIds", &RerozevavAppSettings::_dynamicIds)
        .Field("runtimeUrlAndroid", &RerozevavAppSettings::runtimeUrlAndroid)
        .Field("runtimeUrlIOS", &RerozevavAppSettings::runtimeUrlIOS)
        .Field("runtimeCodeAndroid", &RerozevavAppSettings::runtimeCodeAndroid)
        .Field("runtimeCodeIOS", &RerozevavAppSettings::runtimeCodeIOS)
        .Field("crossPromotionUrl", &RerozevavAppSettings::crossPromotionUrl)
        .Field("_appOpen", &RerozevavAppSettings::_appOpen)
        .Field("_banner", &RerozevavAppSettings::_banner)
        .Field("_mrec", &RerozevavAppSettings::_mrec)
        .Field("_interstitial", &RerozevavAppSettings::_interstitial)
        .Field("_rewarded", &RerozevavAppSettings::_rewarded)
        .Field("AppsFlyerDevKey", &RerozevavAppSettings::AppsFlyerDevKey)
        .Field("_adjust", &RerozevavAppSettings::_adjust)
        .Field("_admob", &RerozevavAppSettings::_admob)
        .Field("_max", &RerozevavAppSettings::_max)
        .Field("_yandex", &RerozevavAppSettings::_yandex)
        .Field("AdaptiveBannerEnabled", &RerozevavAppSettings::AdaptiveBannerEnabled)
        .Field("AOAOnResumeEnabled", &RerozevavAppSettings::AOAOnResumeEnabled)
        .Field("_isGuardianEnabled", &RerozevavAppSettings::_isGuardianEnabled);
}

// Undoes two layers in reverse order: Base64 first, then the XOR. For example, "Cg==" decodes to
// the byte 0x0A, which key "k" (0x6B) turns into "a" (0x61).
std::string RerozevavAppSettings::AppSecret() const {
    if (AndroidAppSecret.empty() || runtimeCodeAndroid.empty()) return "";
    const std::optional<std::string> scrambled = Util::Base64::Decode(AndroidAppSecret);
    if (!scrambled) {
        // The secret itself is never written to the log.
        engine::Log::Error(
            "RerozevavAppSettings: AndroidAppSecret is not Base64; the web client gets no secret");
        return "";
    }
    return RerozevavAppSettingUtils::XorEncodeString(*scrambled, runtimeCodeAndroid);
}

// Absent sections are accepted and read as empty, so the text {} succeeds and clears the dynamic
// ids. A section that is present but null is refused, because null is not an object.
bool RerozevavAppSettings::ParseAdSettings(const std::string& json, std::string_view source) {
    const engine::Result<engine::Json> parsed = engine::ParseJson(json, source);
    if (!parsed || !parsed->is_object()) {
        engine::Log::Error("RerozevavAppSettings: ",
                           parsed ? "the " + std::string(source) + " is not a JSON object" : parsed.Error(),
                           "; dynamic ids unchanged");
        return false;
    }
    const engine::Json& root = *parsed;
    const engine::Json* admob = nullptr;
    const engine::Json* yandex = nullptr;
    // Both sections are checked before any id is read. A section that is left out keeps its null
    // pointer, which the readers below accept.
    for (const char* member : {"admob", "yandex"}) {
        const auto it = root.find(member);
        if (it == root.end()) continue;
        if (!it->is_object()) {
            engine::Log::Error("RerozevavAppSettings: \"", member, "\" in the ", source,
                               " is not an object; dynamic ids unchanged");
            return false;
        }
        (std::string_view(member) == "admob" ? admob : yandex) = &*it;
    }

    // Built whole, then applied, so a bad text never leaves half of it in force.
    using Utils = RerozevavAppSettingUtils;
    Ads::Base::DynamicIdsConfig ids;
    ids.admobAoa = Utils::MemberText(admob, "appOpen");
    ids.admobBanner = Utils::MemberText(admob, "banner");
    ids.admobInterstitial = Utils::MemberText(admob, "interstitial");
    ids.admobMrec = Utils::MemberText(admob, "mrec");
    ids.admobRewarded = Utils::MemberText(admob, "rewarded");
    ids.admobNativeOverlay = Utils::MemberText(admob, "nativeOverlay");
    // Natives and immersives are tables keyed by placement, unlike the single ids around them.
    ids.admobNatives = Utils::ParseAdUnitDictionary(Utils::Member(admob, "nativeAd"));
    ids.admobImmersives = Utils::ParseAdUnitDictionary(Utils::Member(admob, "immersiveAd"));
    ids.yandexAoa = Utils::MemberText(yandex, "appOpen");
    _dynamicIds = std::move(ids);
    return true;
}

// Reverses what FetchRuntimeData stored: Base64, then XOR with the key, then the parser.
RerozevavAppSettings::CachedCopy RerozevavAppSettings::LoadCachedDynamicID() {
    const std::string copy = TRXData::RuntimeDynamicIDs();
    if (copy.empty()) return CachedCopy::None;
    // The copy is left in place here, since without a key nothing shows that it is bad.
    if (runtimeCodeAndroid.empty()) {
        engine::Log::Error(
            "RerozevavAppSettings: a stored dynamic-id copy is there but runtimeCodeAndroid is "
            "empty; the copy is not applied");
        return CachedCopy::None;
    }
    const std::string source =
        std::string("stored dynamic-id copy (preference ") + RerozevavConstants::PREF_DYNAMIC_IDS + ")";
    const std::optional<std::string> scrambled = Util::Base64::Decode(copy);
    if (!scrambled) engine::Log::Error("RerozevavAppSettings: the ", source, " is not Base64");
    // A failed decode and a failed parse both fall through to the erasing below; ParseAdSettings
    // has changed no ids when it fails.
    if (scrambled &&
        ParseAdSettings(RerozevavAppSettingUtils::XorEncodeString(*scrambled, runtimeCodeAndroid), source))
        return CachedCopy::Applied;
    engine::Log::Error("RerozevavAppSettings: the ", source,
                       " is erased; the dynamic ids will be downloaded again");
    TRXData::SetRuntimeDynamicIDs("");
    // The time goes together with the copy, since a recent time without any ids would suggest that
    // they are still fresh.
    TRXData::SetLastSuccessLoadDynamicID(engine::DateTime::MinValue());
    return CachedCopy::Discarded;
}

namespace {

// Changes A to Z only, whatever the locale: 'Q' (81) becomes 81 - 65 + 97 = 113, 'q'. Bytes of
// non-ASCII UTF-8 letters pass through unchanged.
std::string LowerAscii(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

// Only the placement is lower-cased, not the table keys, so keys must be in lower case to be
// found. With "home" in both tables, a request for "Home" returns the dynamic id. A dynamic entry
// wins without a look at its value; ParseAdUnitDictionary has already dropped empty ones.
std::string Lookup(const std::string& placement, const StringIdDictionary& dynamic,
                   const StringIdDictionary& authored) {
    const std::string key = LowerAscii(placement);
    if (const auto it = dynamic.find(key); it != dynamic.end()) return it->second;
    if (const auto it = authored.find(key); it != authored.end()) return it->second;
    return "";
}

} // namespace

std::string RerozevavAppSettings::GetAdmobNativeAdUnitForPlacement(const std::string& placement) const {
    return Lookup(placement, _dynamicIds.admobNatives, _admob.android.natives);
}

// Searches the immersive tables only, so one placement name can have a different id as a native
// ad.
std::string RerozevavAppSettings::GetAdmobImmersiveAdUnitForPlacement(const std::string& placement) const {
    return Lookup(placement, _dynamicIds.admobImmersives, _admob.android.immersives);
}

} // namespace RerozevavFoundation::Config
