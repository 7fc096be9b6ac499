#pragma once
// A reward of the live-ops layer: an entry of the item registry and an amount, with optional
// description and picture overrides and backups granted instead of an owned non-consumable item.
// Name, picture, tint, category and kind are looked up in the item manager's registry each time
// they are read, so an item without a manager or without an entry reads as "Unknown Item".

#include "engine/math/Math.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Registry;
struct Sprite;
} // namespace engine

namespace RerozEvavLiveOps::Models {

class ItemRegistry;
struct ItemRegistryEntry;

enum class ItemType { Consumable = 0, NonConsumable = 1 };

using Picture = std::shared_ptr<const engine::Sprite>;

struct BackupItemConfig {
    std::string registryItemId;
    int amount = 1;
    std::string descriptionOverride;
    Picture customAvatarOverride;
    bool useCustomAvatarOverride = false;

    BackupItemConfig() = default;
    // An amount below 1 is stored as 1.
    BackupItemConfig(std::string registryId, int amount, std::string descOverride,
                     Picture customAvatar = nullptr, bool useCustomAvatar = false);

    const ItemRegistryEntry* GetRegistryEntry() const;
    ItemType GetItemType() const;
    Picture Avatar() const;
    std::string ItemId() const;
    std::string DisplayName() const;
    std::string Description() const;
    bool IsValid() const;

    static void Register(engine::Registry& r);
};

class TRXItemConfig {
public:
    std::string registryItemId;
    int amount = 1;
    std::string descriptionOverride;
    Picture customAvatarOverride;
    bool useCustomAvatarOverride = false;
    std::vector<BackupItemConfig> backupItems;

    TRXItemConfig() = default;
    // The amount is stored as given, even below 1.
    TRXItemConfig(std::string registryId, int amount, std::string descOverride,
                  Picture customAvatar = nullptr, bool useCustomAvatar = false);

    // The registry of the published item manager; null without one.
    static const ItemRegistry* FindItemRegistry();
    const ItemRegistryEntry* GetRegistryEntry() const;

    ItemType GetItemType() const;
    bool IsConsumable() const;
    std::string ItemId() const;
    std::string DisplayName() const;
    std::string Description() const;
    Picture Avatar() const { return GetEffectiveAvatar(); }
    Picture GetEffectiveAvatar() const;
    Picture BaseAvatar() const;
    engine::Color TintColor() const;
    std::string Category() const;

    bool IsValid() const;
    const TRXItemConfig& GetAvailableItem() const { return *this; }
    std::optional<TRXItemConfig> GetBackupItem(int index) const;
    std::optional<TRXItemConfig> GetFirstAvailableBackup() const;
    bool HasBackupItems() const;
    void SetRegistryItem(const std::string& id);
    void AutoPopulateBackupItemsFromRegistry();
    void SyncBackupItemsFromRegistry() { AutoPopulateBackupItemsFromRegistry(); }
    // Below 2 the amount becomes 1.
    void SetAmount(int n);
    void SetDescriptionOverride(const std::string& text) { descriptionOverride = text; }
    void SetCustomAvatarOverride(Picture picture, bool use);
    void ClearCustomAvatarOverride();
    std::string GetValidationMessage() const;

    bool operator==(const TRXItemConfig& other) const;

    static void Register(engine::Registry& r);

private:
    bool EntryIsConsumable() const;
};

const char* ItemTypeName(ItemType type);

} // namespace RerozEvavLiveOps::Models
