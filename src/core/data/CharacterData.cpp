#include "core/data/CharacterData.h"

#include "engine/core/Registry.h"

void CharacterData::Register(engine::Registry& r) {
    r.Record<CharacterData>("CharacterData")
        .Field("unlocked", &CharacterData::unlocked)
        .Field("countAdsWatched", &CharacterData::countAdsWatched);
}
