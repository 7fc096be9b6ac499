#pragma once
// Panel ids of the live-ops layer and the kinds (layers) that their names map onto.

#include <string>

namespace engine {
class Registry;
}

namespace RerozEvavLiveOps::UI {

enum class UiPanelType {
    None = 0,
    PopupDailyReward = 1,
    PopupClaimItem = 2,
    PopupWaitToValidate = 3,
    PopupWinStreakLarge = 4,
    PopupWinStreakSmall = 5,
    SdkPlaceHolder = 6,
};

enum class PanelType { None = 0, Screen = 1, Popup = 2, Notification = 3, Loading = 4 };

// The enumerator's name as registered (the number for a value without one).
std::string UiPanelTypeName(UiPanelType id);
std::string PanelTypeName(PanelType kind);

void RegisterPanelEnums(engine::Registry& r);

} // namespace RerozEvavLiveOps::UI
