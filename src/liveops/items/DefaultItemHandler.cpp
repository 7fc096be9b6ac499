/*
 * Settles which item a claim really grants, hands it to the grant step and writes the text of the
 * result. A claim passes CanHandle, then the availability check unless the item is marked
 * consumable, then if needed the backup search, and ends in ProcessItemClaim. The display path
 * asks the same availability check, so overriding CheckItemOwnership changes both what is granted
 * and what is shown as owned. No state is kept between calls.
 */
#include "liveops/items/DefaultItemHandler.h"

#include "engine/core/Log.h"
#include "liveops/items/ItemRegistry.h"

#include <algorithm>
#include <charconv>

namespace RerozEvavLiveOps::Models {

// The one decimal is rounded, not cut: 1500 gives "1.5K", 1960 gives "2.0K" and 2500000 gives
// "2.5M".
std::string FormatCompactAmount(int amount) {
    auto oneDecimal = [](double value, const char* suffix) {
        char buffer[64];
        // to_chars ignores the locale and writes no terminator, so the string is built from the
        // pointer range. If it failed, the range would be empty and just the suffix would remain.
        auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 1);
        return std::string(buffer, ec == std::errc() ? end : buffer) + suffix;
    };
    if (amount <= 0) return "";
    if (amount > 999999) return oneDecimal(amount / 1000000.0, "M");
    if (amount < 1000) return std::to_string(amount);
    return oneDecimal(amount / 1000.0, "K");
}

// Every path fills result before returning, so a caller can show its message on failure too.
bool DefaultItemHandler::TryClaimItem(const TRXItemConfig& trxItem, ItemClaimResult& result) {
    if (!CanHandle(&trxItem)) {
        result = ItemClaimResult(false, "Invalid item configuration", std::nullopt);
        return false;
    }
    TRXItemConfig granted = trxItem;
    bool isBackup = false;
    const ItemRegistryEntry* entry = trxItem.GetRegistryEntry();
    // An item without a registry entry is treated like a non-consumable and has to pass the
    // availability check.
    if (!entry || !entry->isConsumable) {
        const std::string id = trxItem.ItemId();
        if (IsItemAvailable(trxItem)) {
            engine::Log::Info("[ItemHandler] Non-consumable item ", id, " is available for claiming");
        } else {
            engine::Log::Info("[ItemHandler] Non-consumable item ", id,
                              " is not available (already owned), checking for backup items...");
            // The item's own backup is asked for without reference to this handler, so it is
            // checked again with IsItemAvailable, which a derived handler may override. If that
            // refuses it, the search moves on to the registry list.
            std::optional<TRXItemConfig> backup = trxItem.GetFirstAvailableBackup();
            if (backup && IsItemAvailable(*backup)) {
                engine::Log::Info("[ItemHandler] Using backup item from ItemConfig: ", backup->ItemId());
            } else {
                // This call is virtual too, so its answer is checked even though the version below
                // returns available candidates only.
                backup = GetBackupItemFromRegistry(trxItem);
                if (!backup || !IsItemAvailable(*backup)) {
                    result =
                        ItemClaimResult(false,
                                        "Item '" + trxItem.DisplayName() +
                                            "' is already owned and no alternative items are available. "
                                            "Configure backup items in the Item Registry for non-consumable "
                                            "items.",
                                        std::nullopt);
                    return false;
                }
                engine::Log::Info("[ItemHandler] Using backup item from registry: ", backup->ItemId());
            }
            // From here the backup's own id and amount are granted; the requested amount no longer
            // counts.
            granted = *backup;
            isBackup = true;
        }
    }
    const bool success = ProcessItemClaim(granted);
    std::string message;
    if (!success)
        message = "Failed to claim '" + granted.DisplayName() + "'";
    else if (!isBackup)
        message = "Successfully claimed '" + trxItem.DisplayName() + "' x" + std::to_string(trxItem.amount);
    else
        message = "Item '" + trxItem.DisplayName() + "' was already owned. Granted alternative: '" +
                  granted.DisplayName() + "' x" + std::to_string(granted.amount);
    // The item is passed along even when the grant failed, so Success must be read before
    // ActualTrxItemGranted.
    result = ItemClaimResult(success, message, granted);
    return success;
}

// List order is priority: the first valid and available backup wins. HasBackupItems is false for
// consumables, so a list set on one of those is not used.
std::optional<TRXItemConfig> DefaultItemHandler::GetBackupItemFromRegistry(const TRXItemConfig& main) const {
    const ItemRegistryEntry* entry = main.GetRegistryEntry();
    if (!entry || !entry->HasBackupItems()) {
        engine::Log::Info("[ItemHandler] No backup items configured in registry for ", main.ItemId());
        return std::nullopt;
    }
    for (const BackupItemConfig& b : entry->backupItems) {
        if (!b.IsValid()) continue;
        TRXItemConfig candidate(b.registryItemId, b.amount, b.descriptionOverride);
        if (IsItemAvailable(candidate)) {
            engine::Log::Info("[ItemHandler] Found available backup from registry: ", candidate.ItemId());
            return candidate;
        }
    }
    engine::Log::Info("[ItemHandler] Registry has backup items for ", main.ItemId(),
                      ", but none are available");
    return std::nullopt;
}

// Override point for the grant itself. Returning false makes TryClaimItem report the failed
// message.
bool DefaultItemHandler::ProcessItemClaim(const TRXItemConfig& trxItem) {
    engine::Log::Info("[DefaultItemHandler] Claiming ", trxItem.ItemId(), " x", trxItem.amount);
    return true;
}

// Consumables return before ownership is asked, so CheckItemOwnership sees just non-consumables
// and items the registry doesn't know.
bool DefaultItemHandler::IsItemAvailable(const TRXItemConfig& trxItem) const {
    const ItemRegistryEntry* entry = trxItem.GetRegistryEntry();
    if (entry && entry->isConsumable) return true;
    return CheckItemOwnership(trxItem);
}

// True means the item can still be granted, not that it is owned. An override that tracks
// ownership must return false for an owned item to start the backup search.
bool DefaultItemHandler::CheckItemOwnership(const TRXItemConfig& trxItem) const {
    engine::Log::Info("[DefaultItemHandler] Checking ownership for ", trxItem.ItemId(),
                      " - assuming available");
    return true;
}

// Null gives no info, and ItemManager then falls back to the item's plain texts.
std::optional<ItemDisplayInfo> DefaultItemHandler::GetDisplayInfo(const TRXItemConfig* trxItem) const {
    if (!trxItem) return std::nullopt;
    const ItemRegistryEntry* entry = trxItem->GetRegistryEntry();
    const bool owned = (!entry || !entry->isConsumable) && !IsItemAvailable(*trxItem);
    return ItemDisplayInfo(FormatItemName(*trxItem), FormatItemDescription(*trxItem),
                           FormatItemAmount(*trxItem), owned);
}

// Built from the id, not the display name, with letter case kept: "rare_skin-2" becomes "rare skin
// 2".
std::string DefaultItemHandler::FormatItemName(const TRXItemConfig& trxItem) const {
    std::string name = trxItem.ItemId();
    std::replace(name.begin(), name.end(), '_', ' ');
    std::replace(name.begin(), name.end(), '-', ' ');
    return name;
}

std::string DefaultItemHandler::FormatItemDescription(const TRXItemConfig& trxItem) const {
    std::string description = trxItem.Description();
    if (!description.empty()) return description;
    return FormatItemName(trxItem) + " - " + ItemTypeName(trxItem.GetItemType());
}

std::string DefaultItemHandler::FormatItemAmount(const TRXItemConfig& trxItem) const {
    return FormatCompactAmount(trxItem.amount);
}

void DefaultItemHandler::Register(engine::Registry& r) {
    REGISTER_ITEM_HANDLER(r, DefaultItemHandler);
}

} // namespace RerozEvavLiveOps::Models
