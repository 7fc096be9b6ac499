#include "core/GameTypes.h"

#include "engine/core/Registry.h"

void RegisterCoreTypes() {
    [[maybe_unused]] engine::Registry& r = engine::Registry::Instance();
}
