/*
 * Covers item configs and the registry they read from. An item holds little more than an id, an
 * amount and an optional description; its name, category, tint and kind are looked up in the
 * registry held by the published item manager, so the same item is valid in one world and unknown
 * in another. The fixture tests use the authored registry, while the rule tests build registries
 * by hand to check adding, sorting and clean-up. The last test runs with no manager at all.
 */
#include "liveops/items/ItemTestWorld.h"

#include "liveops/items/ItemRegistry.h"

using namespace RerozEvavLiveOps::Models;

namespace {

class TRXItemConfigTest : public ItemTestWorld {};

TEST_F(TRXItemConfigTest, AnItemReadsItsNameCategoryAndTintFromTheRegistry) {
    TRXItemConfig coins("coins", 50, "");
    EXPECT_TRUE(coins.IsValid());
    EXPECT_EQ(coins.DisplayName(), "Coins");
    EXPECT_EQ(coins.Description(), "In-game currency") << "an empty override shows the registry's text";
    EXPECT_EQ(coins.Category(), "Currency");
    EXPECT_FLOAT_EQ(coins.TintColor().g, 0.84f);
    EXPECT_EQ(coins.GetItemType(), ItemType::Consumable);
    // A non-empty override wins over the registry's text for this item alone; the registry entry
    // is left as it is.
    coins.SetDescriptionOverride("Gold!");
    EXPECT_EQ(coins.Description(), "Gold!");
}

TEST_F(TRXItemConfigTest, AnUnregisteredItemReadsAsUnknown) {
    TRXItemConfig item("Coins", 5, ""); // ids match exactly: "Coins" is not "coins"
    EXPECT_FALSE(item.IsValid());
    EXPECT_EQ(item.DisplayName(), "Unknown Item");
    EXPECT_EQ(item.Category(), "General");
    EXPECT_FLOAT_EQ(item.TintColor().r, 1.0f);
    EXPECT_FLOAT_EQ(item.TintColor().b, 1.0f);
    EXPECT_TRUE(item.IsConsumable());
    EXPECT_EQ(item.GetItemType(), ItemType::NonConsumable);
    EXPECT_EQ(item.ItemId(), "Coins");
}

TEST_F(TRXItemConfigTest, AmountsAndValidationMessages) {
    TRXItemConfig zero("coins", 0, "");
    EXPECT_FALSE(zero.IsValid());
    // The id is checked before the amount, and an empty id has its own message. An empty message
    // means that the item is valid.
    const struct {
        TRXItemConfig item;
        const char* message;
    } cases[] = {
        {TRXItemConfig("", 1, ""), "No registry item selected"},
        {TRXItemConfig("nope", 1, ""), "Registry item 'nope' not found"},
        {TRXItemConfig("coins", 0, ""), "Amount must be greater than 0"},
        {TRXItemConfig("coins", 3, ""), ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.item.GetValidationMessage(), c.message) << c.item.registryItemId;
    // SetAmount raises anything below 1 to 1, so a change made through it cannot make an item
    // invalid by its amount.
    zero.SetAmount(0);
    EXPECT_EQ(zero.amount, 1);
    zero.SetAmount(7);
    EXPECT_EQ(zero.amount, 7);
    // The two constructors differ on purpose in this check: a backup corrects -5 to 1 at once,
    // while an item keeps -5 and leaves it to IsValid to refuse it.
    EXPECT_EQ(BackupItemConfig("coins", -5, "").amount, 1);
    EXPECT_EQ(TRXItemConfig("coins", -5, "").amount, -5) << "the item keeps what it is given";
}

TEST_F(TRXItemConfigTest, ANonConsumableTakesTheRegistrysValidBackupsAndAConsumableHasNone) {
    TRXItemConfig skin;
    // Choosing the registry item is what fills the backup list; the default-constructed config has
    // no id to look up before this.
    skin.SetRegistryItem("character_skin");
    ASSERT_EQ(skin.backupItems.size(), 1u);
    EXPECT_EQ(skin.backupItems[0].registryItemId, "coins");
    EXPECT_EQ(skin.backupItems[0].amount, 500);
    EXPECT_TRUE(skin.HasBackupItems());
    auto backup = skin.GetFirstAvailableBackup();
    ASSERT_TRUE(backup.has_value());
    EXPECT_EQ(backup->registryItemId, "coins");
    // There is one backup, so index 1 lies past the end. It gives an empty optional and does not
    // read outside the list.
    EXPECT_FALSE(skin.GetBackupItem(1).has_value());

    TRXItemConfig coins("coins", 1, "");
    // The backup is put straight into the public list to show that the item's kind decides. A
    // consumable reports none even when its list is not empty.
    coins.backupItems.emplace_back("gem", 1, "");
    EXPECT_FALSE(coins.HasBackupItems());
    EXPECT_FALSE(coins.GetBackupItem(0).has_value());
    EXPECT_FALSE(coins.GetFirstAvailableBackup().has_value());
}

TEST(ItemRegistryRules, LookUpAddSortAndValidate) {
    ItemRegistry registry;
    registry.CreateDefaultItems();
    EXPECT_EQ(registry.RegisteredItems().size(), 8u);
    EXPECT_EQ(registry.GetItem("Coins"), nullptr);
    ASSERT_NE(registry.GetItem("coins"), nullptr);

    // The id already exists, so the entry is replaced and the count stays at 8. The new name also
    // moves it: "Coins" would stand after "Chest", but "Gold" belongs between "Gems" and "Weapon".
    registry.AddItem(ItemRegistryEntry("coins", "Gold", nullptr, "Shiny", true));
    EXPECT_EQ(registry.RegisteredItems().size(), 8u);
    EXPECT_EQ(registry.GetItem("coins")->displayName, "Gold");
    // One category for all: sorted by name, ASCII letters folded, then UTF-8 byte order.
    const std::vector<std::string> names = {"Booster",           "Character Skin", "Chest", "Energy",
                                            "Experience Points", "Gems",           "Gold",  "Weapon"};
    std::vector<std::string> got;
    for (const auto& e : registry.RegisteredItems())
        got.push_back(e.displayName);
    EXPECT_EQ(got, names);

    // Without an id an entry could not be found again, so AddItem drops it quietly.
    registry.AddItem(ItemRegistryEntry("", "No id", nullptr, "", true));
    EXPECT_EQ(registry.RegisteredItems().size(), 8u) << "an invalid entry is ignored";
    EXPECT_TRUE(registry.RemoveItem("chest"));
    // The second removal finds nothing and reports that by returning false.
    EXPECT_FALSE(registry.RemoveItem("chest"));

    ItemRegistry authored;
    // The entries are written to the list directly and bypass AddItem's checks, as hand-edited
    // data would. Validate has to repair them: an entry with a name but no id gets "my_item" from
    // "My Item", the one with neither is dropped, and of the two with id "b" the first stays. Five
    // entries become three.
    authored.registeredItems = {ItemRegistryEntry("", "My Item", nullptr, "", true),
                                ItemRegistryEntry("", "", nullptr, "", true),
                                ItemRegistryEntry("b", "beta", nullptr, "", true),
                                ItemRegistryEntry("b", "Second b", nullptr, "", true),
                                ItemRegistryEntry("z", "Zed", nullptr, "", true)};
    // The indexes refer to the order above, so the categories must be set before Validate removes
    // and sorts entries.
    authored.registeredItems[4].category = "Alpha";
    authored.registeredItems[2].category = "alpha";
    authored.Validate();
    std::vector<std::string> ids;
    for (const auto& e : authored.RegisteredItems())
        ids.push_back(e.itemTypeId);
    EXPECT_EQ(ids, (std::vector<std::string>{"b", "z", "my_item"}))
        << "'alpha' and 'Alpha' fold together, then 'beta' < 'Zed'; General comes after";
    // Case is folded for sorting only. As categories "alpha" and "Alpha" remain distinct and are
    // both listed.
    EXPECT_EQ(authored.GetAllCategories(), (std::vector<std::string>{"alpha", "Alpha", "General"}));
}

// A plain TEST without the fixture, so no world and no manager exist. The coins that are valid
// elsewhere in this file become unknown, and the lookups must cope with the null registry.
TEST(ItemWithoutManager, EveryLookUpFindsNothing) {
    TRXItemConfig coins("coins", 5, "");
    EXPECT_EQ(TRXItemConfig::FindItemRegistry(), nullptr);
    EXPECT_FALSE(coins.IsValid());
    EXPECT_EQ(coins.DisplayName(), "Unknown Item");
}

} // namespace
