/*
 * Exposes the radius to the registry, so it can be set as data.
 */
#include "gameplay/enemies/FeelPlayer.h"

#include "engine/core/Registry.h"

void FeelPlayer::Register(engine::Registry& r) {
    ENGINE_COMPONENT(r, FeelPlayer).Field("radius", &FeelPlayer::radius);
}
