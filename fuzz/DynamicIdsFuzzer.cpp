// The dynamic-id text, as downloaded and as stored: ids that read write back to a text that reads the
// same ids, and the stored copy (Base64 of the scrambled text) applies exactly what the text gives.

#include "FuzzSupport.h"

#include "foundation/config/RerozevavAppSettingUtils.h"
#include "foundation/config/RerozevavAppSettings.h"
#include "foundation/data/TRXData.h"
#include "foundation/util/Base64.h"

#include <nlohmann/json.hpp>

#include <string>

using RerozevavFoundation::Ads::Base::DynamicIdsConfig;
using RerozevavFoundation::Config::RerozevavAppSettings;
using RerozevavFoundation::Config::RerozevavAppSettingUtils;

namespace {
bool SameIds(const DynamicIdsConfig& a, const DynamicIdsConfig& b) {
    return a.admobAoa == b.admobAoa && a.admobBanner == b.admobBanner &&
           a.admobInterstitial == b.admobInterstitial && a.admobMrec == b.admobMrec &&
           a.admobRewarded == b.admobRewarded && a.admobNativeOverlay == b.admobNativeOverlay &&
           a.admobNatives == b.admobNatives && a.admobImmersives == b.admobImmersives &&
           a.yandexAoa == b.yandexAoa;
}

std::string Written(const DynamicIdsConfig& ids) {
    return nlohmann::json{{"admob",
                           {{"appOpen", ids.admobAoa},
                            {"banner", ids.admobBanner},
                            {"interstitial", ids.admobInterstitial},
                            {"mrec", ids.admobMrec},
                            {"rewarded", ids.admobRewarded},
                            {"nativeOverlay", ids.admobNativeOverlay},
                            {"nativeAd", ids.admobNatives},
                            {"immersiveAd", ids.admobImmersives}}},
                          {"yandex", {{"appOpen", ids.yandexAoa}}}}
        .dump();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::SetUpOnce();
    const std::string text(fuzz::Text(data, size));

    RerozevavAppSettings downloaded;
    if (!downloaded.ParseAdSettings(text, "fuzz input")) return 0;
    const std::string written = Written(downloaded.DynamicIds());
    RerozevavAppSettings again;
    fuzz::Check(again.ParseAdSettings(written, "written ids"), "written ids read", written);
    fuzz::Check(SameIds(again.DynamicIds(), downloaded.DynamicIds()), "read, write, read gives the same ids",
                written);

    // The stored copy: Base64 of the text scrambled with the key, as a download stores it.
    RerozevavAppSettings stored;
    stored.runtimeCodeAndroid = "fuzz key";
    const std::string scrambled = RerozevavAppSettingUtils::XorEncodeString(text, stored.runtimeCodeAndroid);
    // Text that is not clean UTF-8 comes back with U+FFFD in it; only clean text must give the same ids.
    if (RerozevavAppSettingUtils::XorEncodeString(scrambled, stored.runtimeCodeAndroid) != text) return 0;
    RerozevavFoundation::Data::TRXData::SetRuntimeDynamicIDs(
        RerozevavFoundation::Util::Base64::Encode(scrambled));
    fuzz::Check(stored.LoadCachedDynamicID() == RerozevavAppSettings::CachedCopy::Applied,
                "a stored copy of ids that read is applied", written);
    fuzz::Check(SameIds(stored.DynamicIds(), downloaded.DynamicIds()), "the stored copy gives the same ids",
                written);
    return 0;
}
