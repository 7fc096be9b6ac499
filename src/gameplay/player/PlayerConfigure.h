#pragma once
// Authored corner offsets of the character: per corner and landing surface, the offset that moves
// the body off that corner; its length is the probe distance.

#include "engine/math/Math.h"
#include "gameplay/player/Corner.h"
#include "gameplay/player/PlaneDirection.h"

#include <map>

namespace engine {
class Registry;
}

struct PlayerConfigure {
    std::map<Corner, std::map<PlaneDirection, engine::Vec3>> cornerOffSet;

    static void Register(engine::Registry& r);
};
