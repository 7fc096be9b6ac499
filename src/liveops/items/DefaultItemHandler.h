#pragma once
// The handler that takes any valid item: consumables are granted as they are; an owned
// non-consumable is replaced by its first available backup (the item's own, then the registry's).
// Ownership and the grant itself are steps a derived handler overrides.

#include "liveops/items/IItemHandler.h"

namespace RerozEvavLiveOps::Models {

class DefaultItemHandler : public IItemHandler {
public:
    std::string ItemId() const override { return ""; }
    std::string DisplayItemAmount(int amount) const override { return "x" + std::to_string(amount); }
    bool CanHandle(const TRXItemConfig* trxItem) const override { return trxItem && trxItem->IsValid(); }
    bool TryClaimItem(const TRXItemConfig& trxItem, ItemClaimResult& result) override;
    virtual std::optional<TRXItemConfig> GetBackupItemFromRegistry(const TRXItemConfig& mainTrxItem) const;
    virtual bool ProcessItemClaim(const TRXItemConfig& trxItem);
    bool IsItemAvailable(const TRXItemConfig& trxItem) const override;
    virtual bool CheckItemOwnership(const TRXItemConfig& trxItem) const;
    std::optional<ItemDisplayInfo> GetDisplayInfo(const TRXItemConfig* trxItem) const override;
    virtual std::string FormatItemName(const TRXItemConfig& trxItem) const;
    virtual std::string FormatItemDescription(const TRXItemConfig& trxItem) const;
    virtual std::string FormatItemAmount(const TRXItemConfig& trxItem) const;
    void MigrateItem() {}
    std::string ClassName() const override { return "DefaultItemHandler"; }

    static void Register(engine::Registry& r);
};

// Amounts as the reward texts write them: "" up to 0, the number below 1000, then one decimal with
// "K" or (above 999999) "M", "." as the separator.
std::string FormatCompactAmount(int amount);

} // namespace RerozEvavLiveOps::Models
