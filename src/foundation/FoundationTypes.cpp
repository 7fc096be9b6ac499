#include "core/GameTypes.h"

#include "engine/core/Registry.h"

void RegisterFoundationTypes() {
    [[maybe_unused]] engine::Registry& r = engine::Registry::Instance();
}
