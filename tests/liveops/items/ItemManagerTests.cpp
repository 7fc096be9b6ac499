/*
 * Follows a claim through the item manager: an item id is resolved to a handler, the handler
 * grants the item or falls back to a backup from the registry, and the static claim event reports
 * what was really granted. The same handlers also supply the amount texts and display information.
 * The fixture collects the events as strings, so a test can check both that a claim was announced
 * and that a refusal stayed silent. Tests that need another outcome swap the registry or register
 * a handler of their own before they claim.
 */
#include "liveops/items/ItemTestWorld.h"

#include "engine/prefs/Prefs.h"
#include "liveops/items/DefaultItemHandler.h"
#include "liveops/items/ItemRegistry.h"

#include <string>
#include <vector>

using namespace RerozEvavLiveOps::Models;

namespace {

// A default handler for a store in which the player owns every non-consumable.
class OwnsEverythingHandler : public DefaultItemHandler {
public:
    std::string ItemId() const override { return "character_skin"; }
    // False keeps the handler from granting the item itself, and this is what sends the claim on
    // to the backups.
    bool CheckItemOwnership(const TRXItemConfig&) const override { return false; }
};

class ItemManagerTest : public ItemTestWorld {
protected:
    void SetUp() override {
        ItemTestWorld::SetUp();
        // Each event is kept as a text such as "gem x5", and tests compare the whole list, so a
        // missing, doubled or reordered event fails as well as a wrong one.
        ItemManager::OnItemClaimed.Add([this](const TRXItemConfig& item) {
            claimed.push_back(item.registryItemId + " x" + std::to_string(item.amount));
        });
    }
    std::vector<std::string> claimed;
};

// Case does not matter for a handler that exists: "gem" and "GEM" both reach GemHandler. An empty
// or unknown id yields the default handler and not null, so callers get a usable handler in either
// case.
TEST_F(ItemManagerTest, HandlersAreFoundByDeclaredIdThenClassNameThenDefault) {
    const struct {
        const char* id;
        const char* handler;
    } cases[] = {
        {"coins", "DefaultItemHandler"}, {"Coin", "CoinHandler"},
        {"COIN", "CoinHandler"},         {"hammer", "HammerHandler"},
        {"Hammer", "HammerHandler"},     {"time", "TimeHandler"},
        {"GEM", "GemHandler"},           {"gem", "GemHandler"},
        {"", "DefaultItemHandler"},      {"nothing", "DefaultItemHandler"},
    };
    for (const auto& c : cases) {
        auto* handler = items->GetItemHandlerByItemId(c.id);
        ASSERT_NE(handler, nullptr) << c.id;
        EXPECT_EQ(handler->ClassName(), c.handler) << c.id;
    }
}

TEST_F(ItemManagerTest, AHandlerMadeByItsClassNameIsMadeOnce) {
    auto* first = items->GetItemHandlerByItemId("gem");
    // Counted after the first lookup, which may itself add the handler. From here on the list must
    // not grow, even when the id is spelt with another case.
    const size_t handlers = items->itemHandlers.size();
    EXPECT_EQ(items->GetItemHandlerByItemId("Gem"), first);
    EXPECT_EQ(items->GetItemHandlerByItemId("gem"), first);
    EXPECT_EQ(items->itemHandlers.size(), handlers);
}

TEST_F(ItemManagerTest, DisplayAmountsComeFromTheItemsHandler) {
    // The amount passed in is the one shown, not the item's own 1. Only the handler knows that
    // time reads as seconds, hence "+30s" where coins give "x30".
    EXPECT_EQ(items->GetItemDisplayAmount(TRXItemConfig("time", 1, ""), 30), "+30s");
    EXPECT_EQ(items->GetItemDisplayAmount(TRXItemConfig("coins", 1, ""), 30), "x30");
    EXPECT_EQ(items->GetItemDisplayAmount(TRXItemConfig("Hammer", 2, ""), 3), "x3");
    auto info = items->GetItemDisplayInfo(TRXItemConfig("coins", 1500, ""));
    // The name here is the item id as given, not the registry's display name "Coins".
    EXPECT_EQ(info.DisplayName, "coins");
    EXPECT_EQ(info.FormattedAmount, "1.5K");
    EXPECT_FALSE(info.IsOwned);
    EXPECT_FLOAT_EQ(info.OwnershipProgress, 0.0f);
    auto hammer = items->GetItemDisplayInfo(TRXItemConfig("Hammer", 2, ""));
    EXPECT_EQ(hammer.DisplayName, "Hammer");
    EXPECT_EQ(hammer.FormattedAmount, "2");
    EXPECT_TRUE(hammer.IsOwned);
}

// Zero and negative amounts give an empty text, and amounts below 1000 are written out. The unit
// is chosen before rounding, so 999999 is divided by 1000 and rounds to "1000.0K" without moving
// up to M. 1.55 rounds up to 1.6, but 2.25 is an exact tie in binary and goes to the even digit,
// 2.2.
TEST(ItemAmounts, CompactAmountsUseOneDecimalAndAPoint) {
    const struct {
        int amount;
        const char* text;
    } cases[] = {{0, ""},
                 {-3, ""},
                 {1, "1"},
                 {999, "999"},
                 {1000, "1.0K"},
                 {1550, "1.6K"},
                 {999999, "1000.0K"},
                 {1000000, "1.0M"},
                 {2250000, "2.2M"}};
    for (const auto& c : cases)
        EXPECT_EQ(FormatCompactAmount(c.amount), c.text) << c.amount;
}

TEST_F(ItemManagerTest, AGemClaimAddsToTheSavedGemsThatAReopenedStoreStillHolds) {
    TRXItemConfig gems("gem", 5, "");
    TRXItemConfig granted;
    ASSERT_TRUE(items->TryClaimSingleItem(&gems, granted));
    // The second claim shows that gems are added to the saved count, 5 + 5 = 10, and do not
    // overwrite it.
    ASSERT_TRUE(items->TryClaimSingleItem(&gems, granted));
    EXPECT_EQ(engine::Prefs::GetInt("Gems"), 10);
    // The path is taken while the store is open, so that the same file can be opened again.
    // Reading after the reopening proves the gems were written out and not just held in memory.
    const std::string path = engine::Prefs::Path();
    engine::Prefs::Close();
    ASSERT_TRUE(engine::Prefs::Open(path));
    EXPECT_EQ(engine::Prefs::GetInt("Gems"), 10);
    EXPECT_EQ(claimed, (std::vector<std::string>{"gem x5", "gem x5"}));
}

TEST_F(ItemManagerTest, InvalidItemsAndMissingHandlersClaimNothing) {
    TRXItemConfig granted;
    TRXItemConfig unknown("nope", 1, "");
    EXPECT_FALSE(items->TryClaimSingleItem(&unknown, granted));
    // The out parameter is filled with the requested item even when the claim is refused, so only
    // the return value tells whether anything was granted.
    EXPECT_EQ(granted.registryItemId, "nope");
    TRXItemConfig zero("coins", 0, "");
    EXPECT_FALSE(items->TryClaimSingleItem(&zero, granted));
    EXPECT_FALSE(items->TryClaimSingleItem(nullptr, granted));

    // An unknown id would normally still reach the default handler. With registry handling off and
    // the list emptied, no handler is left to take the claim.
    items->SetRegistryHandling(false);
    items->itemHandlers.clear();
    TRXItemConfig coins("coins", 3, "");
    EXPECT_FALSE(items->TryClaimSingleItem(&coins, granted)) << "no handler agrees";
    EXPECT_TRUE(log.Contains("[ItemManager] No handler for coins; nothing granted"));
    EXPECT_TRUE(claimed.empty());
    // The passed 7 is ignored on this path; without a handler the text is built from the item's
    // own 3.
    EXPECT_EQ(items->GetItemDisplayAmount(coins, 7), "x3") << "the item's own amount without a handler";
    EXPECT_EQ(items->GetHandlerInfo(&coins), "No handler found");
}

// The handler refuses the skin, the registry names 500 coins as its backup, and those are granted
// instead. Listeners must see the coins, since the skin was not handed out.
TEST_F(ItemManagerTest, AnOwnedItemIsReplacedByItsBackupAndTheEventCarriesTheBackup) {
    items->RegisterCustomHandler("character_skin", std::make_shared<OwnsEverythingHandler>());
    TRXItemConfig skin("character_skin", 1, "");
    TRXItemConfig granted;
    ASSERT_TRUE(items->TryClaimSingleItem(&skin, granted));
    EXPECT_EQ(granted.registryItemId, "coins");
    EXPECT_EQ(granted.amount, 500);
    EXPECT_EQ(claimed, std::vector<std::string>{"coins x500"});
    EXPECT_TRUE(log.Contains("[ItemHandler] Using backup item from registry: coins"));
}

TEST_F(ItemManagerTest, AnOwnedItemWithoutBackupsIsRefusedWithoutAnEvent) {
    auto registry = std::make_shared<ItemRegistry>();
    // This entry carries no backups, unlike the authored one for the same id, so the refusal has
    // nothing to fall back on.
    registry->registeredItems = {ItemRegistryEntry("character_skin", "Skin", nullptr, "", false)};
    items->SetRegistry(registry);
    items->RegisterCustomHandler("character_skin", std::make_shared<OwnsEverythingHandler>());
    TRXItemConfig skin("character_skin", 1, "");
    TRXItemConfig granted;
    EXPECT_FALSE(items->TryClaimSingleItem(&skin, granted));
    EXPECT_EQ(granted.registryItemId, "character_skin");
    EXPECT_TRUE(claimed.empty());
    // The handler is called directly because the manager returns only a bool and the granted item;
    // the message for the player is in the ItemClaimResult. It uses the name "Skin" from the
    // registry that was just swapped in.
    ItemClaimResult result;
    OwnsEverythingHandler handler;
    EXPECT_FALSE(handler.TryClaimItem(skin, result));
    EXPECT_EQ(result.Message,
              "Item 'Skin' is already owned and no alternative items are available. Configure "
              "backup items in the Item Registry for non-consumable items.");
}

TEST_F(ItemManagerTest, TheFirstManagerStaysPublishedAndDescribesItsHandling) {
    auto* later = world().CreateObject("Another")->AddComponent<ItemManager>();
    // Gives the second manager a frame in which it would have started and loaded a registry, so
    // the null below means it stood back and not that it was asked too early.
    StepFrames(1);
    EXPECT_EQ(ItemManager::Instance(), items);
    EXPECT_EQ(later->Registry(), nullptr) << "a later manager does nothing of its own";
    // Asked for before the text is read, because the text is checked for the default handler's
    // name.
    items->GetDefaultHandler();
    const std::string info = items->GetItemHandlingInfo();
    // rfind with position 0 matches only at the very start, so this is a prefix test. It stops
    // before the number of configured handlers and leaves that number open.
    EXPECT_EQ(info.rfind("ItemRegistry: 5 items\nConfigured handlers: ", 0), 0u) << info;
    EXPECT_NE(info.find("\nDefault handler: DefaultItemHandler"), std::string::npos) << info;
    TRXItemConfig time("time", 1, "");
    EXPECT_EQ(items->GetHandlerInfo(&time), "TimeHandler (Configured)");
}

} // namespace
