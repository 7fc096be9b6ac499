/*
 * Carries a claim's outcome from a handler to the item manager, and a reward's finished texts to
 * whatever shows them.
 */
#pragma once
// What a claim reports and what a reward shows.

#include "liveops/items/TRXItemConfig.h"

#include <any>
#include <optional>
#include <string>

namespace RerozEvavLiveOps::Models {

struct ItemClaimResult {
    // Starts false, so a result that a handler leaves unfilled counts as a refused claim in the
    // item manager.
    bool Success = false;
    std::string Message;
    // The item really granted, which may be a backup.
    std::optional<TRXItemConfig> ActualTrxItemGranted;
    // Neither constructor sets this; it stays empty until someone assigns it.
    std::any AdditionalData;

    ItemClaimResult() = default;
    ItemClaimResult(bool success, std::string message, std::optional<TRXItemConfig> actualTrxItem)
        : Success(success), Message(std::move(message)), ActualTrxItemGranted(std::move(actualTrxItem)) {}
};

struct ItemDisplayInfo {
    std::string DisplayName;
    std::string Description;
    std::string FormattedAmount;
    bool IsOwned = false;
    float OwnershipProgress = 0.0f;

    ItemDisplayInfo() = default;
    // Progress follows the flag: 1.0 when owned, otherwise 0.0, with nothing in between.
    ItemDisplayInfo(std::string name, std::string desc, std::string amount, bool owned)
        : DisplayName(std::move(name)), Description(std::move(desc)), FormattedAmount(std::move(amount)),
          IsOwned(owned), OwnershipProgress(owned ? 1.0f : 0.0f) {}
};

} // namespace RerozEvavLiveOps::Models
