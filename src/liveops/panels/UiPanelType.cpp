/*
 * Turns panel enum values into their registered names, which the manager uses both in its logs and
 * to choose a panel's layer.
 */
#include "liveops/panels/UiPanelType.h"

#include "engine/core/Registry.h"

#include <typeindex>

namespace RerozEvavLiveOps::UI {

namespace {
template <typename E> std::string NameOf(E value) {
    // Falls back to the number when the enum or value is not registered: 2 gives "PopupClaimItem"
    // once registered, but "2" before.
    if (const auto* names = engine::Registry::Instance().EnumNames(typeid(E)))
        for (const auto& [name, number] : *names)
            if (number == static_cast<int>(value)) return name;
    return std::to_string(static_cast<int>(value));
}
} // namespace

std::string UiPanelTypeName(UiPanelType id) {
    return NameOf(id);
}

std::string PanelTypeName(PanelType kind) {
    return NameOf(kind);
}

void RegisterPanelEnums(engine::Registry& r) {
    // An id added to the enum must be listed here too, or the layer lookup receives its number.
    ENGINE_ENUM(r, UiPanelType, None, PopupDailyReward, PopupClaimItem, PopupWaitToValidate,
                PopupWinStreakLarge, PopupWinStreakSmall, SdkPlaceHolder);
    ENGINE_ENUM(r, PanelType, None, Screen, Popup, Notification, Loading);
}

} // namespace RerozEvavLiveOps::UI
