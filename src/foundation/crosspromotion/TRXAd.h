#pragma once
// One promoted app as the cross-promotion service lists it. Members missing from the service's
// object (or sent as null) keep their defaults and members this record lacks are ignored; a record
// with a member of the wrong type, or a number its field cannot hold, is skipped.

#include <string>
#include <vector>

namespace engine {
class Registry;
}

namespace RerozevavFoundation::CrossPromotion {

struct TRXAd {
    int id = 0;
    std::string title;
    std::string videoUrl;
    std::string trackingUrl;
    std::string packageBundle; // the promoted app's package; not read
    std::vector<std::string> ctaTexts;

    static void Register(engine::Registry& registry);
};

} // namespace RerozevavFoundation::CrossPromotion
