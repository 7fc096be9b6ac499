/*
 * Ties each field of TRXAd to its name in the service's JSON; changing a name here breaks the
 * match with lists already cached as well.
 */
#include "foundation/crosspromotion/TRXAd.h"

#include "engine/core/Registry.h"

namespace RerozevavFoundation::CrossPromotion {

void TRXAd::Register(engine::Registry& registry) {
    ENGINE_RECORD(registry, TRXAd)
        .Field("id", &TRXAd::id)
        .Field("title", &TRXAd::title)
        .Field("videoUrl", &TRXAd::videoUrl)
        .Field("trackingUrl", &TRXAd::trackingUrl)
        .Field("packageBundle", &TRXAd::packageBundle)
        .Field("ctaTexts", &TRXAd::ctaTexts);
}

} // namespace RerozevavFoundation::CrossPromotion
