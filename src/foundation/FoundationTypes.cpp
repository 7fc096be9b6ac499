#include "core/GameTypes.h"

#include "engine/core/Registry.h"
#include "foundation/common/TRXMainThreadDispatcher.h"

void RegisterFoundationTypes() {
    engine::Registry& r = engine::Registry::Instance();
    RerozevavFoundation::Common::TRXMainThreadDispatcher::Register(r);
}
