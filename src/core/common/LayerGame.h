#pragma once
// Physics layer masks of the game's named layers, one bit each; combine with | and invert with ~
// to leave layers out of a query. Read from the engine's layer names at each call, so they follow
// the physics settings whenever those are loaded (0 while a layer has no number).

#include <cstdint>

namespace GameResources::Scripts::Common {

class LayerGame {
public:
    static int Piece();
    static int Enemy();
    static int Player();
    static int Default();
};

} // namespace GameResources::Scripts::Common
