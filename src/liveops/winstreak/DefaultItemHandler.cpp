/*
 * Accepts any item by filling the caller's result with a success, and enters the class in the
 * engine registry and the item handler types.
 */
#include "liveops/winstreak/DefaultItemHandler.h"

namespace RerozEvavLiveOps::WinStreak::Managers {

bool DefaultItemHandler::TryClaimItem(const TRXItemConfig& trxItem, ItemClaimResult& result) {
    result = ItemClaimResult(true, "Item granted successfully", trxItem);
    return true;
}

std::optional<ItemDisplayInfo> DefaultItemHandler::GetDisplayInfo(const TRXItemConfig* trxItem) const {
    if (!trxItem) return std::nullopt;
    // The amount is the bare number, so 5 shows as "5"; the "x" comes from DisplayItemAmount.
    return ItemDisplayInfo(trxItem->ItemId(), "Default item", std::to_string(trxItem->amount), false);
}

void DefaultItemHandler::Register(engine::Registry& r) {
    r.Record<DefaultItemHandler>(RegisteredName).Implements("IItemHandler");
    RerozEvavLiveOps::Models::ItemHandlerTypes::Add<DefaultItemHandler>();
}

} // namespace RerozEvavLiveOps::WinStreak::Managers
