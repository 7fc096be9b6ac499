#pragma once
// The item registry asset (assets/LiveOps/ItemRegistry.json): the reward types by id, with name,
// picture, description, tint, kind, category and the type's own backups.

#include "liveops/items/TRXItemConfig.h"

#include <string>
#include <vector>

namespace RerozEvavLiveOps::Models {

struct ItemRegistryEntry {
    std::string itemTypeId;
    std::string displayName;
    Picture avatar;
    std::string description;
    engine::Color tintColor = engine::Color::White();
    bool isConsumable = true;
    int defaultAmount = 1;
    std::string category = "General";
    std::vector<BackupItemConfig> backupItems;

    ItemRegistryEntry() = default;
    ItemRegistryEntry(std::string id, std::string name, Picture sprite, std::string desc, bool consumable);

    bool IsValid() const { return !itemTypeId.empty() && !displayName.empty(); }
    bool HasBackupItems() const { return !isConsumable && !backupItems.empty(); }

    static void Register(engine::Registry& r);
};

class ItemRegistry {
public:
    std::vector<ItemRegistryEntry> registeredItems;

    const std::vector<ItemRegistryEntry>& RegisteredItems() const { return registeredItems; }
    // Exact, case-sensitive match.
    const ItemRegistryEntry* GetItem(const std::string& itemTypeId) const;
    bool HasItem(const std::string& itemTypeId) const { return GetItem(itemTypeId) != nullptr; }
    std::vector<const ItemRegistryEntry*> GetItemsByCategory(const std::string& category) const;
    std::vector<std::string> GetAllCategories() const;
    std::vector<std::string> GetAllItemTypeIds() const;
    // Replaces an entry of the same id; an invalid entry is ignored.
    void AddItem(const ItemRegistryEntry& entry);
    bool RemoveItem(const std::string& itemTypeId);
    // By category, then display name: byte order of the UTF-8 text with ASCII letters case-folded.
    void SortItems();
    void CreateDefaultItems();
    // The authoring rule: ids made for entries without one, only the first valid entry of an id kept.
    void Validate();

    static void Register(engine::Registry& r);
};

// The fixed text order of the live-ops layer: UTF-8 bytes with ASCII letters folded to lower case.
bool TextLess(const std::string& a, const std::string& b);

} // namespace RerozEvavLiveOps::Models
