/*
 * Registers both lists by name; PopupLevelSpecial::Show walks each in its stored order.
 */
#include "screens/special/DataLevelSpecial.h"

#include "engine/core/Registry.h"

void DataLevelSpecial::Register(engine::Registry& r) {
    ENGINE_RECORD(r, DataLevelSpecial)
        .Field("LevelSpecials", &DataLevelSpecial::LevelSpecials)
        .Field("RewardLevelSpecials", &DataLevelSpecial::RewardLevelSpecials);
}
