#include "core/GameTypes.h"

#include "engine/core/Registry.h"
#include "foundation/common/TRXMainThreadDispatcher.h"
#include "foundation/config/RerozevavAppSettings.h"
#include "foundation/update/InAppUpdateController.h"

void RegisterFoundationTypes() {
    engine::Registry& r = engine::Registry::Instance();
    RerozevavFoundation::Common::TRXMainThreadDispatcher::Register(r);
    RerozevavFoundation::Config::RerozevavAppSettings::Register(r);
    RerozevavFoundation::InAppUpdate::InAppUpdateController::Register(r);
}
