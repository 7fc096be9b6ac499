#pragma once
// One promoted app as the cross-promotion service lists it. Members missing from the service's
// object keep their defaults and members this record lacks are ignored; a member of the wrong type
// makes the whole list unreadable.

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace RerozevavFoundation::CrossPromotion {

struct TRXAd {
    int id = 0;
    std::string title;
    std::string videoUrl;
    std::string trackingUrl;
    std::string packageBundle; // the promoted app's package; not read
    std::vector<std::string> ctaTexts;
};

void from_json(const nlohmann::json& json, TRXAd& ad);
void to_json(nlohmann::json& json, const TRXAd& ad);

} // namespace RerozevavFoundation::CrossPromotion
