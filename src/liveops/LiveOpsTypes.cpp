/*
 * Registers the live-ops types with the engine's registry in one fixed sequence. Data records,
 * enums and settings come first, then item handlers and the item manager, then panels, and after
 * them the streak and daily reward managers with their widgets. The calls all go to the same
 * registry instance, and each type describes its own fields in its Register function. A new type
 * belongs after whatever its fields or its base refer to.
 */
#include "liveops/LiveOpsTypes.h"

#include "engine/core/Registry.h"
#include "liveops/dailyreward/DailyRewardDay.h"
#include "liveops/dailyreward/PopupDailyReward.h"
#include "liveops/dailyreward/configs/DailyRewardConfig.h"
#include "liveops/dailyreward/managers/DailyRewardManager.h"
#include "liveops/dailyreward/ui/DailyRewardItemUI.h"
#include "liveops/dailyreward/ui/MilestoneRewardUI.h"
#include "liveops/items/DefaultItemHandler.h"
#include "liveops/items/ItemManager.h"
#include "liveops/items/ItemRegistry.h"
#include "liveops/items/SimpleItemHandlers.h"
#include "liveops/items/TRXItemConfig.h"
#include "liveops/panels/ButtonAnim.h"
#include "liveops/panels/ClaimItem.h"
#include "liveops/panels/GameHelper.h"
#include "liveops/panels/PanelAnim.h"
#include "liveops/panels/PopupClaimItem.h"
#include "liveops/panels/RerozEvavLiveOpsConfig.h"
#include "liveops/panels/TarvoButton.h"
#include "liveops/panels/TarvoGuiManager.h"
#include "liveops/panels/UIPanel.h"
#include "liveops/panels/UiPanelType.h"
#include "liveops/winstreak/DefaultItemHandler.h"
#include "liveops/winstreak/WinStreakConfig.h"
#include "liveops/winstreak/WinStreakManager.h"
#include "liveops/winstreak/WinStreakMilestone.h"
#include "liveops/winstreak/ui/PopupWinStreak.h"
#include "liveops/winstreak/ui/StreakDisplay.h"
#include "liveops/winstreak/ui/StreakDisplayPanel.h"
#include "liveops/winstreak/ui/WinStreakDisplayButtons.h"
#include "liveops/winstreak/ui/WinStreakDisplaySlider.h"
#include "liveops/winstreak/ui/WinStreakMilestoneItem.h"
#include "liveops/winstreak/ui/WinStreakMilestoneUI.h"

void RegisterLiveOpsTypes() {
    using namespace RerozEvavLiveOps;
    // One reference serves the whole sequence, so the types end up in the same registry that
    // RegisterWeaponTypes fills.
    engine::Registry& r = engine::Registry::Instance();
    // Items, enums and settings first: the managers' fields read them.
    Models::BackupItemConfig::Register(r);
    Models::TRXItemConfig::Register(r);
    Models::ItemRegistryEntry::Register(r);
    Models::ItemRegistry::Register(r);
    // The rewards field of a day is a list of TRXItemConfig, which is why that record is
    // registered above.
    Models::DailyRewardDay::Register(r);
    WinStreak::Models::WinStreakMilestone::Register(r);
    WinStreak::Configs::WinStreakConfig::Register(r);
    DailyReward::Configs::RegisterDailyRewardEnums(r);
    DailyReward::Configs::MilestoneReward::Register(r);
    DailyReward::Configs::MilestoneRewardConfig::Register(r);
    DailyReward::Configs::DailyRewardConfig::Register(r);
    Models::DefaultItemHandler::Register(r);
    Models::CoinHandler::Register(r);
    Models::GemHandler::Register(r);
    HammerHandler::Register(r);
    TimeHandler::Register(r);
    // This class shares its short name with Models::DefaultItemHandler; the namespace keeps the
    // two apart, so both lines are needed.
    WinStreak::Managers::DefaultItemHandler::Register(r);
    ItemSystem::ItemManager::Register(r);
    UI::RegisterPanelEnums(r);
    UI::GameHelper::Register(r);
    Config::RerozEvavLiveOpsConfig::Register(r);
    UI::TarvoGuiManager::Register(r);
    // UIPanel has to precede the popups that name it as their base, as PopupDailyReward does
    // through Base<UIPanel>.
    UI::UIPanel::Register(r);
    UI::PopupClaimItem::Register(r);
    UI::PopupWaitToValidate::Register(r);
    // DailyReward::UI and the plain UI used around it are different namespaces, so the longer
    // qualifier cannot be shortened.
    DailyReward::UI::ClaimItem::Register(r);
    UI::PanelAnim::Register(r);
    UI::ButtonAnim::Register(r);
    UI::TarvoButton::Register(r);
    WinStreak::Managers::WinStreakManager::Register(r);
    DailyReward::Managers::DailyRewardManager::Register(r);
    DailyReward::UI::DailyRewardItemUI::Register(r);
    DailyReward::UI::MilestoneRewardUI::Register(r);
    DailyReward::UI::RewardIconUI::Register(r);
    UI::PreviewItem::Register(r);
    // Besides its fields, this call also registers a reset for the popup's static instance.
    UI::PopupDailyReward::Register(r);
    WinStreakMilestoneUI::Register(r);
    WinStreak::UI::WinStreakDisplayButtons::Register(r);
    UI::PopupWinStreakBase::Register(r);
    UI::PopupWinStreakLarge::Register(r);
    UI::PopupWinStreakSmall::Register(r);
    WinStreak::UI::StreakDisplay::Register(r);
    WinStreak::UI::WinStreakMilestoneItem::Register(r);
    WinStreak::UI::StreakDisplayPanel::Register(r);
    WinStreak::UI::WinStreakDisplaySlider::Register(r);
}
