/*
 * Builds each layer mask by name through one helper, so the lookup and the conversion stand in a
 * single place.
 */
#include "core/common/LayerGame.h"

#include "engine/core/Layers.h"

namespace GameResources::Scripts::Common {

namespace {
// Converts the engine's mask to int. A layer numbered 3 gives 1 << 3 = 8.
int MaskOf(const char* name) {
    return static_cast<int>(engine::Layers::GetMask({name}));
}
} // namespace

int LayerGame::Piece() {
    return MaskOf("Piece");
}
int LayerGame::Enemy() {
    return MaskOf("Enemy");
}
int LayerGame::Player() {
    return MaskOf("Player");
}
int LayerGame::Default() {
    return MaskOf("Default");
}

} // namespace GameResources::Scripts::Common
