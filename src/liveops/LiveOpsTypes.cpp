#include "liveops/LiveOpsTypes.h"

#include "engine/core/Registry.h"
#include "liveops/panels/ButtonAnim.h"
#include "liveops/panels/GameHelper.h"
#include "liveops/panels/PanelAnim.h"
#include "liveops/panels/RerozEvavLiveOpsConfig.h"
#include "liveops/panels/TarvoButton.h"
#include "liveops/panels/TarvoGuiManager.h"
#include "liveops/panels/UIPanel.h"
#include "liveops/panels/UiPanelType.h"

void RegisterLiveOpsTypes() {
    using namespace RerozEvavLiveOps;
    engine::Registry& r = engine::Registry::Instance();
    // Enums and settings first: the manager's fields read them.
    UI::RegisterPanelEnums(r);
    UI::GameHelper::Register(r);
    Config::RerozEvavLiveOpsConfig::Register(r);
    UI::TarvoGuiManager::Register(r);
    UI::UIPanel::Register(r);
    UI::PanelAnim::Register(r);
    UI::ButtonAnim::Register(r);
    UI::TarvoButton::Register(r);
}
