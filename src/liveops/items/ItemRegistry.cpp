/*
 * Stores reward types and answers look-ups by id and category. AddItem and Validate leave the list
 * sorted, and removal does not disturb that order. The list is a public field that can be filled
 * without these methods; Validate then brings it back to valid entries with unique ids. Look-ups
 * return pointers into the list, so they must not be held across a call that adds, removes, sorts
 * or validates.
 */
#include "liveops/items/ItemRegistry.h"

#include "engine/core/Registry.h"
#include "engine/render/Sprite.h"

#include <algorithm>
#include <set>

namespace RerozEvavLiveOps::Models {

// Texts that differ only in ASCII case are equal here: neither is less than the other. Bytes are
// compared unsigned, so a UTF-8 lead byte such as 195 sorts after "z" (122); as a signed char it
// could come out negative and sort first.
bool TextLess(const std::string& a, const std::string& b) {
    auto fold = [](unsigned char c) { return c >= 'A' && c <= 'Z' ? static_cast<unsigned char>(c + 32) : c; };
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [&](char x, char y) {
        return fold(static_cast<unsigned char>(x)) < fold(static_cast<unsigned char>(y));
    });
}

ItemRegistryEntry::ItemRegistryEntry(std::string id, std::string name, Picture sprite, std::string desc,
                                     bool consumable)
    : itemTypeId(std::move(id)), displayName(std::move(name)), avatar(std::move(sprite)),
      description(std::move(desc)), isConsumable(consumable) {}

// A linear search where the first match wins; null when the id is unknown.
const ItemRegistryEntry* ItemRegistry::GetItem(const std::string& itemTypeId) const {
    for (const ItemRegistryEntry& e : registeredItems)
        if (e.itemTypeId == itemTypeId) return &e;
    return nullptr;
}

std::vector<const ItemRegistryEntry*> ItemRegistry::GetItemsByCategory(const std::string& category) const {
    std::vector<const ItemRegistryEntry*> found;
    for (const ItemRegistryEntry& e : registeredItems)
        if (e.category == category) found.push_back(&e);
    return found;
}

// Duplicates are dropped by exact comparison but sorted without case, so "Skins" and "skins" are
// both listed, side by side, in the order they first appeared.
std::vector<std::string> ItemRegistry::GetAllCategories() const {
    std::vector<std::string> categories;
    for (const ItemRegistryEntry& e : registeredItems)
        if (std::find(categories.begin(), categories.end(), e.category) == categories.end())
            categories.push_back(e.category);
    std::stable_sort(categories.begin(), categories.end(), TextLess);
    return categories;
}

std::vector<std::string> ItemRegistry::GetAllItemTypeIds() const {
    std::vector<std::string> ids;
    for (const ItemRegistryEntry& e : registeredItems)
        ids.push_back(e.itemTypeId);
    return ids;
}

// entry must not refer to an element of registeredItems, since the erase would destroy or shift it
// before it is copied back in.
void ItemRegistry::AddItem(const ItemRegistryEntry& entry) {
    if (!entry.IsValid()) return;
    std::erase_if(registeredItems,
                  [&](const ItemRegistryEntry& e) { return e.itemTypeId == entry.itemTypeId; });
    registeredItems.push_back(entry);
    SortItems();
}

// Removes the first match only and reports whether there was one.
bool ItemRegistry::RemoveItem(const std::string& itemTypeId) {
    auto it = std::find_if(registeredItems.begin(), registeredItems.end(),
                           [&](const ItemRegistryEntry& e) { return e.itemTypeId == itemTypeId; });
    if (it == registeredItems.end()) return false;
    registeredItems.erase(it);
    return true;
}

void ItemRegistry::SortItems() {
    std::stable_sort(registeredItems.begin(), registeredItems.end(),
                     [](const ItemRegistryEntry& a, const ItemRegistryEntry& b) {
                         // TextLess has to be asked both ways: only when neither category is less
                         // are they equal and the name decides. Entries equal in both keep their
                         // relative order because the sort is stable.
                         if (TextLess(a.category, b.category)) return true;
                         if (TextLess(b.category, a.category)) return false;
                         return TextLess(a.displayName, b.displayName);
                     });
}

// Ids already present are left alone, so edited entries survive and a second call adds nothing.
// The new entries share the default category and therefore sort by name: an empty registry ends up
// starting with Booster, Character Skin, Chest, Coins.
void ItemRegistry::CreateDefaultItems() {
    const struct {
        const char *id, *name, *desc;
        bool consumable;
    } defaults[] = {
        {"coins", "Coins", "In-game currency", true},
        {"gems", "Gems", "Premium currency", true},
        {"energy", "Energy", "Energy/Lives", true},
        {"xp", "Experience Points", "Player experience", true},
        {"character_skin", "Character Skin", "Character appearance", false},
        {"weapon", "Weapon", "Game weapon", false},
        {"booster", "Booster", "Game booster/power-up", true},
        {"chest", "Chest", "Loot chest", true},
    };
    for (const auto& d : defaults)
        if (!HasItem(d.id)) AddItem(ItemRegistryEntry(d.id, d.name, nullptr, d.desc, d.consumable));
}

// Works in two passes: ids are filled in first, because the second pass drops entries without one.
void ItemRegistry::Validate() {
    for (size_t i = 0; i < registeredItems.size(); ++i) {
        ItemRegistryEntry& e = registeredItems[i];
        if (!e.itemTypeId.empty()) continue;
        std::string id = e.displayName;
        if (id.empty()) {
            id = "item_" + std::to_string(i);
        } else {
            // An id made from a name is its lower-case form with underscores for spaces: "Gold
            // Bar" becomes "gold_bar".
            std::transform(id.begin(), id.end(), id.begin(), [](unsigned char c) {
                return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c;
            });
            std::replace(id.begin(), id.end(), ' ', '_');
        }
        e = ItemRegistryEntry(id, e.displayName, e.avatar, e.description, e.isConsumable);
    }
    std::vector<ItemRegistryEntry> kept;
    std::set<std::string> seen;
    // Validity is tested before the id is recorded, so an invalid entry cannot block a later valid
    // one of the same id. The first in the current order wins, which is why sorting waits until
    // afterwards.
    for (ItemRegistryEntry& e : registeredItems)
        if (e.IsValid() && seen.insert(e.itemTypeId).second) kept.push_back(std::move(e));
    registeredItems = std::move(kept);
    SortItems();
}

// A field added to the struct needs its own line here to be known to the engine registry.
void ItemRegistryEntry::Register(engine::Registry& r) {
    ENGINE_RECORD(r, ItemRegistryEntry)
        .Field("itemTypeId", &ItemRegistryEntry::itemTypeId)
        .Field("displayName", &ItemRegistryEntry::displayName)
        .Field("avatar", &ItemRegistryEntry::avatar)
        .Field("description", &ItemRegistryEntry::description)
        .Field("tintColor", &ItemRegistryEntry::tintColor)
        .Field("isConsumable", &ItemRegistryEntry::isConsumable)
        .Field("defaultAmount", &ItemRegistryEntry::defaultAmount)
        .Field("category", &ItemRegistryEntry::category)
        .Field("backupItems", &ItemRegistryEntry::backupItems);
}

void ItemRegistry::Register(engine::Registry& r) {
    ENGINE_RECORD(r, ItemRegistry).Field("registeredItems", &ItemRegistry::registeredItems);
}

} // namespace RerozEvavLiveOps::Models
