/*
 * Exposes the three press settings to the registry as a record rather than a component.
 */
#include "screens/widgets/ButtonPreset.h"

#include "engine/core/Registry.h"

void ButtonPreset::Register(engine::Registry& r) {
    ENGINE_RECORD(r, ButtonPreset)
        .Field("scaleDown", &ButtonPreset::scaleDown)
        .Field("duration", &ButtonPreset::duration)
        .Field("curve", &ButtonPreset::curve);
}
