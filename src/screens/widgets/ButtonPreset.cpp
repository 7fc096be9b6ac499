#include "screens/widgets/ButtonPreset.h"

#include "engine/core/Registry.h"

void ButtonPreset::Register(engine::Registry& r) {
    r.Record<ButtonPreset>("ButtonPreset")
        .Field("scaleDown", &ButtonPreset::scaleDown)
        .Field("duration", &ButtonPreset::duration)
        .Field("curve", &ButtonPreset::curve);
}
