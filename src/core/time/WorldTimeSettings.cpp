/*
 * Registers the service address and the request timeout, the latter with a range of 0.1 to 120
 * seconds.
 */
#include "core/time/WorldTimeSettings.h"

#include "engine/core/Registry.h"

void WorldTimeSettings::Register(engine::Registry& r) {
    ENGINE_RECORD(r, WorldTimeSettings)
        .Field("apiUrl", &WorldTimeSettings::apiUrl)
        .Field("timeoutSeconds", &WorldTimeSettings::timeoutSeconds, 0.1f, 120.0f);
}
