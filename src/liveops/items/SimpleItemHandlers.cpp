/*
 * Grants simple rewards in a fixed order: the handler's own Grant, then a success result with its
 * ClaimMessage. No availability check or backup search takes place.
 */
#include "liveops/items/SimpleItemHandlers.h"

#include "engine/prefs/Prefs.h"

namespace RerozEvavLiveOps::Models {

bool SimpleItemHandler::TryClaimItem(const TRXItemConfig& trxItem, ItemClaimResult& result) {
    Grant(trxItem);
    result = ItemClaimResult(true, ClaimMessage(), trxItem);
    return true;
}

// Owned is passed as true for every item, so the ownership progress is always 1.0.
std::optional<ItemDisplayInfo> SimpleItemHandler::GetDisplayInfo(const TRXItemConfig* trxItem) const {
    if (!trxItem) return std::nullopt;
    return ItemDisplayInfo(trxItem->DisplayName(), trxItem->Description(), std::to_string(trxItem->amount),
                           true);
}

void GemHandler::Grant(const TRXItemConfig& trxItem) {
    // Each write is committed at once.
    engine::Prefs::SetInt(GemsKey, engine::Prefs::GetInt(GemsKey, 0) + trxItem.amount);
}

void CoinHandler::Register(engine::Registry& r) {
    REGISTER_ITEM_HANDLER(r, CoinHandler);
}

void GemHandler::Register(engine::Registry& r) {
    REGISTER_ITEM_HANDLER(r, GemHandler);
}

} // namespace RerozEvavLiveOps::Models

// The registration macro names its helper by full path, so it also works outside the namespace.
void HammerHandler::Register(engine::Registry& r) {
    REGISTER_ITEM_HANDLER(r, HammerHandler);
}

void TimeHandler::Register(engine::Registry& r) {
    REGISTER_ITEM_HANDLER(r, TimeHandler);
}
