#pragma once
// The win streak's own catch-all handler, found by the item type id "default": it always handles,
// grants nothing itself and always succeeds.

#include "liveops/items/IItemHandler.h"

namespace RerozEvavLiveOps::WinStreak::Managers {

using RerozEvavLiveOps::Models::ItemClaimResult;
using RerozEvavLiveOps::Models::ItemDisplayInfo;
using RerozEvavLiveOps::Models::TRXItemConfig;

class DefaultItemHandler : public RerozEvavLiveOps::Models::IItemHandler {
public:
    std::string ItemId() const override { return "default"; }
    bool CanHandle(const TRXItemConfig*) const override { return true; }
    bool TryClaimItem(const TRXItemConfig& trxItem, ItemClaimResult& result) override;
    bool IsItemAvailable(const TRXItemConfig&) const override { return true; }
    std::optional<ItemDisplayInfo> GetDisplayInfo(const TRXItemConfig* trxItem) const override;
    std::string DisplayItemAmount(int amount) const override { return "x" + std::to_string(amount); }
    std::string ClassName() const override { return RegisteredName; }

    // The items area registers its own DefaultItemHandler under the plain name.
    static inline const char* RegisteredName = "WinStreakDefaultItemHandler";
    static void Register(engine::Registry& r);
};

} // namespace RerozEvavLiveOps::WinStreak::Managers
