#include "foundation/crosspromotion/TRXAd.h"

namespace RerozevavFoundation::CrossPromotion {

namespace {
// A null member reads as absent, the way the service leaves out what it does not know.
template <typename T> void ReadMember(const nlohmann::json& json, const char* name, T& out) {
    const auto it = json.find(name);
    if (it != json.end() && !it->is_null()) it->get_to(out);
}
} // namespace

void from_json(const nlohmann::json& json, TRXAd& ad) {
    // Throws the library's type error for anything but an object, as get_to does for a bad member.
    (void)json.get_ref<const nlohmann::json::object_t&>();
    ReadMember(json, "id", ad.id);
    ReadMember(json, "title", ad.title);
    ReadMember(json, "videoUrl", ad.videoUrl);
    ReadMember(json, "trackingUrl", ad.trackingUrl);
    ReadMember(json, "packageBundle", ad.packageBundle);
    ReadMember(json, "ctaTexts", ad.ctaTexts);
}

void to_json(nlohmann::json& json, const TRXAd& ad) {
    json = nlohmann::json{{"id", ad.id},
                          {"title", ad.title},
                          {"videoUrl", ad.videoUrl},
                          {"trackingUrl", ad.trackingUrl},
                          {"packageBundle", ad.packageBundle},
                          {"ctaTexts", ad.ctaTexts}};
}

} // namespace RerozevavFoundation::CrossPromotion
