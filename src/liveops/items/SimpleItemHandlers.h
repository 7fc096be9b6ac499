#pragma once
// The handlers that grant by succeeding: coins, gems (which add to the saved "Gems" count) and the
// game's own hammer and time rewards. Each always handles, and its items are always available.

#include "liveops/items/IItemHandler.h"

namespace RerozEvavLiveOps::Models {

// What the simple handlers share: always handle, always available, the item's own texts.
class SimpleItemHandler : public IItemHandler {
public:
    bool CanHandle(const TRXItemConfig*) const override { return true; }
    bool TryClaimItem(const TRXItemConfig& trxItem, ItemClaimResult& result) override;
    bool IsItemAvailable(const TRXItemConfig&) const override { return true; }
    std::optional<ItemDisplayInfo> GetDisplayInfo(const TRXItemConfig* trxItem) const override;
    std::string DisplayItemAmount(int amount) const override { return "x" + std::to_string(amount); }

protected:
    virtual const char* ClaimMessage() const { return "Item claimed successfully"; }
    virtual void Grant(const TRXItemConfig&) {}
};

class CoinHandler : public SimpleItemHandler {
public:
    std::string ItemId() const override { return "Coin"; }
    std::string ClassName() const override { return "CoinHandler"; }
    void MigrateItem() {}
    static void Register(engine::Registry& r);

protected:
    const char* ClaimMessage() const override { return "Coin claimed successfully"; }
};

class GemHandler : public SimpleItemHandler {
public:
    static inline const char* GemsKey = "Gems";
    std::string ItemId() const override { return ""; }
    std::string ClassName() const override { return "GemHandler"; }
    static void Register(engine::Registry& r);

protected:
    const char* ClaimMessage() const override { return "Gems added successfully"; }
    void Grant(const TRXItemConfig& trxItem) override;
};

} // namespace RerozEvavLiveOps::Models

// The game's handlers, found only through the registry.
class HammerHandler : public RerozEvavLiveOps::Models::SimpleItemHandler {
public:
    std::string ItemId() const override { return "Hammer"; }
    std::string ClassName() const override { return "HammerHandler"; }
    static void Register(engine::Registry& r);
};

class TimeHandler : public RerozEvavLiveOps::Models::SimpleItemHandler {
public:
    std::string ItemId() const override { return "time"; }
    std::string ClassName() const override { return "TimeHandler"; }
    std::string DisplayItemAmount(int amount) const override { return "+" + std::to_string(amount) + "s"; }
    static void Register(engine::Registry& r);
};
