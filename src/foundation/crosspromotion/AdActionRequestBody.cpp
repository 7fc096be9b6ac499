/*
 * Builds a report in two steps: Create fills a plain record from its caller's arguments and from
 * platform lookups, and ToJson turns that record into one line of text. CreateImpression and
 * CreateClick differ only in the type they hand on. The device texts are read anew for each body,
 * and a value the platform cannot give shortens the text instead of failing the report.
 */
#include "foundation/crosspromotion/AdActionRequestBody.h"

#include "engine/system/AppInfo.h"
#include "sdk/platform/PlatformBridge.h"

#include <nlohmann/json.hpp>

namespace RerozevavFoundation::CrossPromotion {

// All seven members are written even when their text is empty, and adId stays a number, so a click
// on ad 7 begins {"adId":7,"type":"click". The indent of -1 keeps the output free of line breaks.
std::string AdActionRequestBody::ToJson() const {
    // The ordered form keeps the members in the order the service documents.
    const nlohmann::ordered_json json{{"adId", adId},
                                      {"type", type},
                                      {"advertisingId", advertisingId},
                                      {"osVersion", osVersion},
                                      {"appVersion", appVersion},
                                      {"deviceModel", deviceModel},
                                      {"placement", placement}};
    // Texts that are not UTF-8 (a placement typed by hand) are replaced, not thrown on.
    return json.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

AdActionRequestBody AdActionRequestBody::Builder::CreateImpression(int adId, const std::string& advertisingId,
                                                                   const std::string& placement) {
    return Create(IMPRESSION, adId, advertisingId, placement);
}

AdActionRequestBody AdActionRequestBody::Builder::CreateClick(int adId, const std::string& advertisingId,
                                                              const std::string& placement) {
    return Create(CLICK, adId, advertisingId, placement);
}

// The type is copied into a std::string and so must not be null; both callers pass one of the
// builder's constants.
AdActionRequestBody AdActionRequestBody::Builder::Create(const char* type, int adId,
                                                         const std::string& advertisingId,
                                                         const std::string& placement) {
    AdActionRequestBody body;
    body.adId = adId;
    body.type = type;
    body.advertisingId = advertisingId;
    body.osVersion = OperatingSystem();
    body.appVersion = engine::AppInfo::Version();
    body.deviceModel = DeviceModel();
    body.placement = placement;
    return body;
}

std::string AdActionRequestBody::Builder::OperatingSystem() {
    using sdk::PlatformBridge;
    const std::string release =
        PlatformBridge::GetStaticString(PlatformBridge::VersionClass, PlatformBridge::ReleaseField)
            .value_or("");
    const std::optional<int> apiLevel =
        PlatformBridge::GetStaticInt(PlatformBridge::VersionClass, PlatformBridge::ApiLevelField);
    // A missing release is left empty, while a missing API level drops its whole suffix: release
    // 14 without a level gives "Android OS 14".
    std::string text = "Android OS " + release;
    if (apiLevel) text += " / API-" + std::to_string(*apiLevel);
    return text;
}

std::string AdActionRequestBody::Builder::DeviceModel() {
    using sdk::PlatformBridge;
    const std::string manufacturer =
        PlatformBridge::GetStaticString(PlatformBridge::BuildClass, PlatformBridge::ManufacturerField)
            .value_or("");
    const std::string model =
        PlatformBridge::GetStaticString(PlatformBridge::BuildClass, PlatformBridge::ModelField).value_or("");
    // With one part missing the other stands alone, without a stray space; with both missing the
    // result is empty.
    if (manufacturer.empty()) return model;
    if (model.empty()) return manufacturer;
    return manufacturer + " " + model;
}

} // namespace RerozevavFoundation::CrossPromotion
