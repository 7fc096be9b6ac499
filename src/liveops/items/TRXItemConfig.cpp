/*
 * Resolves a reward's texts, picture, tint and kind from its registry id at the moment they are
 * read. Both item types send their lookups through EntryOf, which asks the item manager for its
 * registry, and then weigh the item's own overrides against the entry found. The exception to
 * reading live is the backup list, which SetRegistryItem copies out of the entry into the item. A
 * backup is handed out as a new TRXItemConfig, so callers can treat it like an ordinary reward.
 */
#include "liveops/items/TRXItemConfig.h"

#include "engine/core/Registry.h"
#include "engine/render/Sprite.h"
#include "liveops/items/ItemManager.h"
#include "liveops/items/ItemRegistry.h"

#include <algorithm>

namespace RerozEvavLiveOps::Models {

namespace {
const char* UnknownItem = "Unknown Item";

// Gives null for an empty id, for a missing manager or registry, and when GetItem returns null, so
// callers need one null check for all of these. The entry is not owned by the caller, and the
// callers here use it at once and keep no pointer to it.
const ItemRegistryEntry* EntryOf(const std::string& id) {
    if (id.empty()) return nullptr;
    const ItemRegistry* registry = TRXItemConfig::FindItemRegistry();
    return registry ? registry->GetItem(id) : nullptr;
}
} // namespace

const char* ItemTypeName(ItemType type) {
    return type == ItemType::Consumable ? "Consumable" : "NonConsumable";
}

// Amounts of 0 or -5 are both stored as 1. The clamp holds for this constructor alone: the field
// is public and registered, so it can be set lower later, which is why IsValid still tests it.
BackupItemConfig::BackupItemConfig(std::string registryId, int amount_, std::string descOverride,
                                   Picture customAvatar, bool useCustomAvatar)
    : registryItemId(std::move(registryId)), amount(std::max(1, amount_)),
      descriptionOverride(std::move(descOverride)), customAvatarOverride(std::move(customAvatar)),
      useCustomAvatarOverride(useCustomAvatar) {}

const ItemRegistryEntry* BackupItemConfig::GetRegistryEntry() const {
    return EntryOf(registryItemId);
}

// An id without an entry reads as NonConsumable.
ItemType BackupItemConfig::GetItemType() const {
    const ItemRegistryEntry* entry = GetRegistryEntry();
    return entry && entry->isConsumable ? ItemType::Consumable : ItemType::NonConsumable;
}

// The override needs both the flag and a picture; with the flag set but no picture, the entry's
// picture is used.
Picture BackupItemConfig::Avatar() const {
    if (useCustomAvatarOverride && customAvatarOverride) return customAvatarOverride;
    const ItemRegistryEntry* entry = GetRegistryEntry();
    return entry ? entry->avatar : nullptr;
}

// Falls back to the registry id when the entry is missing or has an empty type id, so the result
// is empty only if registryItemId is empty too.
std::string BackupItemConfig::ItemId() const {
    const ItemRegistryEntry* entry = GetRegistryEntry();
    return entry && !entry->itemTypeId.empty() ? entry->itemTypeId : registryItemId;
}

std::string BackupItemConfig::DisplayName() const {
    const ItemRegistryEntry* entry = GetRegistryEntry();
    return entry && !entry->displayName.empty() ? entry->displayName : UnknownItem;
}

// The override is returned before any lookup, so it also shows for an item whose entry cannot be
// found.
std::string BackupItemConfig::Description() const {
    if (!descriptionOverride.empty()) return descriptionOverride;
    const ItemRegistryEntry* entry = GetRegistryEntry();
    return entry ? entry->description : std::string();
}

bool BackupItemConfig::IsValid() const {
    return amount > 0 && !registryItemId.empty() && GetRegistryEntry();
}

TRXItemConfig::TRXItemConfig(std::string registryId, int amount_, std::string descOverride,
                             Picture customAvatar, bool useCustomAvatar)
    : registryItemId(std::move(registryId)), amount(amount_), descriptionOverride(std::move(descOverride)),
      customAvatarOverride(std::move(customAvatar)), useCustomAvatarOverride(useCustomAvatar) {}

// Null covers two cases: no manager instance, and a manager that holds no registry.
const ItemRegistry* TRXItemConfig::FindItemRegistry() {
    ItemSystem::ItemManager* manager = ItemSystem::ItemManager::Instance();
    return manager ? manager->Registry() : nullptr;
}

const ItemRegistryEntry* TRXItemConfig::GetRegistryEntry() const {
    return EntryOf(registryItemId);
}

// A missing entry gives false, so the backup methods below still offer the backups of an item the
// registry does not know.
bool TRXItemConfig::EntryIsConsumable() const {
    const ItemRegistryEntry* entry = GetRegistryEntry();
    return entry && entry->isConsumable;
}

ItemType TRXItemConfig::GetItemType() const {
    return EntryIsConsumable() ? ItemType::Consumable : ItemType::NonConsumable;
}

// A missing entry counts as consumable here, whereas EntryIsConsumable and GetItemType treat it as
// non-consumable. The two are not interchangeable.
bool TRXItemConfig::IsConsumable() const {
    const ItemRegistryEntry* entry = GetRegistryEntry();
    return !entry || entry->isConsumable;
}

std::string TRXItemConfig::ItemId() const {
    const ItemRegistryEntry* entry = GetRegistryEntry();
    return entry && !entry->itemTypeId.empty() ? entry->itemTypeId : registryItemId;
}

std::string TRXItemConfig::DisplayName() const {
    const ItemRegistryEntry* entry = GetRegistryEntry();
    return entry && !entry->displayName.empty() ? entry->displayName : UnknownItem;
}

std::string TRXItemConfig::Description() const {
    if (!descriptionOverride.empty()) return descriptionOverride;
    const ItemRegistryEntry* entry = GetRegistryEntry();
    return entry ? entry->description : std::string();
}

Picture TRXItemConfig::GetEffectiveAvatar() const {
    if (useCustomAvatarOverride && customAvatarOverride) return customAvatarOverride;
    const ItemRegistryEntry* entry = GetRegistryEntry();
    return entry ? entry->avatar : nullptr;
}

// Reverses the order of GetEffectiveAvatar: the entry's picture comes first, and the item's own
// picture is the fallback whatever useCustomAvatarOverride says.
Picture TRXItemConfig::BaseAvatar() const {
    const ItemRegistryEntry* entry = GetRegistryEntry();
    if (entry && entry->avatar) return entry->avatar;
    return customAvatarOverride;
}

engine::Color TRXItemConfig::TintColor() const {
    const ItemRegistryEntry* entry = GetRegistryEntry();
    return entry ? entry->tintColor : engine::Color::White();
}

std::string TRXItemConfig::Category() const {
    const ItemRegistryEntry* entry = GetRegistryEntry();
    return entry && !entry->category.empty() ? entry->category : "General";
}

// The amount test matters because the constructor stores amounts below 1 unchanged. The entry is
// looked up anew, so the same item can be invalid before a manager exists and valid afterwards.
bool TRXItemConfig::IsValid() const {
    return amount > 0 && !registryItemId.empty() && GetRegistryEntry();
}

// With two backups, indexes 0 and 1 give an item, while -1 and 2 give nothing. The chosen backup
// is not checked with IsValid, unlike in GetFirstAvailableBackup.
std::optional<TRXItemConfig> TRXItemConfig::GetBackupItem(int index) const {
    if (EntryIsConsumable() || index < 0 || index >= static_cast<int>(backupItems.size()))
        return std::nullopt;
    const BackupItemConfig& b = backupItems[static_cast<size_t>(index)];
    // Leaving out the last two arguments drops the backup's custom picture, so the result shows
    // the picture of its registry entry.
    return TRXItemConfig(b.registryItemId, b.amount, b.descriptionOverride);
}

// List order is the priority: if the first backup has amount 0 and the second is valid, the second
// is returned.
std::optional<TRXItemConfig> TRXItemConfig::GetFirstAvailableBackup() const {
    if (EntryIsConsumable()) return std::nullopt;
    for (const BackupItemConfig& b : backupItems)
        if (b.IsValid()) return TRXItemConfig(b.registryItemId, b.amount, b.descriptionOverride);
    return std::nullopt;
}

bool TRXItemConfig::HasBackupItems() const {
    return !EntryIsConsumable() && !backupItems.empty();
}

// The id has to change first, because the backups are looked up through it.
void TRXItemConfig::SetRegistryItem(const std::string& id) {
    registryItemId = id;
    AutoPopulateBackupItemsFromRegistry();
}

// Keeps the current backups when the entry is missing or reports none of its own. Otherwise the
// whole list is replaced, and it ends up empty if none of the entry's backups is valid. The copies
// carry id, amount and description, not the custom picture.
void TRXItemConfig::AutoPopulateBackupItemsFromRegistry() {
    const ItemRegistryEntry* entry = GetRegistryEntry();
    if (!entry || !entry->HasBackupItems()) return;
    std::vector<BackupItemConfig> copies;
    for (const BackupItemConfig& b : entry->backupItems)
        if (b.IsValid()) copies.emplace_back(b.registryItemId, b.amount, b.descriptionOverride);
    backupItems = std::move(copies);
}

void TRXItemConfig::SetAmount(int n) {
    amount = n < 2 ? 1 : n;
}

void TRXItemConfig::SetCustomAvatarOverride(Picture picture, bool use) {
    customAvatarOverride = std::move(picture);
    useCustomAvatarOverride = use;
}

void TRXItemConfig::ClearCustomAvatarOverride() {
    customAvatarOverride = nullptr;
    useCustomAvatarOverride = false;
}

// Names the first failed condition, in the order id, entry, amount. The text is empty exactly when
// IsValid would return true, so the two must be changed together.
std::string TRXItemConfig::GetValidationMessage() const {
    if (registryItemId.empty()) return "No registry item selected";
    if (!GetRegistryEntry()) return "Registry item '" + registryItemId + "' not found";
    if (amount <= 0) return "Amount must be greater than 0";
    return "";
}

// Pictures are equal when they are the same shared object, not when they look alike. The backup
// lists take no part in the comparison.
bool TRXItemConfig::operator==(const TRXItemConfig& o) const {
    return registryItemId == o.registryItemId && amount == o.amount &&
           descriptionOverride == o.descriptionOverride && customAvatarOverride == o.customAvatarOverride &&
           useCustomAvatarOverride == o.useCustomAvatarOverride;
}

void BackupItemConfig::Register(engine::Registry& r) {
    ENGINE_RECORD(r, BackupItemConfig)
        .Field("registryItemId", &BackupItemConfig::registryItemId)
        .Field("amount", &BackupItemConfig::amount)
        .Field("descriptionOverride", &BackupItemConfig::descriptionOverride)
        .Field("customAvatarOverride", &BackupItemConfig::customAvatarOverride)
        .Field("useCustomAvatarOverride", &BackupItemConfig::useCustomAvatarOverride);
}

void TRXItemConfig::Register(engine::Registry& r) {
    ENGINE_ENUM(r, ItemType, Consumable, NonConsumable);
    ENGINE_RECORD(r, TRXItemConfig)
        .Field("registryItemId", &TRXItemConfig::registryItemId)
        .Field("amount", &TRXItemConfig::amount)
        .Field("descriptionOverride", &TRXItemConfig::descriptionOverride)
        .Field("customAvatarOverride", &TRXItemConfig::customAvatarOverride)
        .Field("useCustomAvatarOverride", &TRXItemConfig::useCustomAvatarOverride)
        .Field("backupItems", &TRXItemConfig::backupItems);
}

} // namespace RerozEvavLiveOps::Models
