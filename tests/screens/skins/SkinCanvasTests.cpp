// The skin shop as the player sees it from the home screen: the tabs and their tiles, the model on
// the stand, selecting a character, and unlocking one with the tile's own ad or with the random
// buttons, for an ad or for coins.

#include "screens/flow/LevelFlowFixture.h"

#include "core/data/CharacterData.h"
#include "core/data/GameData.h"
#include "core/skins/CharacterAsset.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "gameplay/skins/SkinController.h"
#include "screens/popups/PopupText.h"
#include "screens/skins/ElementSkin.h"
#include "screens/skins/SkinCanvas.h"

#include <string>
#include <vector>

using namespace engine;
using Quenworth::Scripts::GameUI::Popup::PopupText;

namespace {

// The shop is opened from the home screen with a chosen saved level, purse and skin table, then
// tapped, and the outcome is read from the tiles, the stand, the toast and the saved data. Saved
// values have to be written before OpenGamePlay, while changes to a live skin asset belong between
// OpenHome and TapShop, before the tiles are bound. Tabs reuse the same tile objects and fill them
// one after another, so tests wait after each switch and look a tile up by its character. A tile's
// look lags behind the data after an unlock, because the frame flickers first.
class SkinShopTest : public LevelFlowTest {
protected:
    // The saved skin table as the game writes it, before the scene starts.
    static void SavedSkins(const std::string& json) { Prefs::SetString("JsonCharacterDatas", json); }

    // From home at this saved level, the tap on the shop's button; the tiles have all popped in.
    SkinCanvas* OpenShop(int level, int money = 0) {
        OpenHome(level, money);
        return TapShop();
    }
    void OpenHome(int level, int money = 0) {
        SavedProgress(level);
        SystemData::SetMoney(money);
        OpenGamePlay();
        EXPECT_TRUE(Showing(HomeCanvas::Setup()));
        Frames(20);
    }
    SkinCanvas* TapShop() {
        Tap(HomeCanvas::Setup(), "BtnSkin");
        SkinCanvas* shop = SkinCanvas::instance.Get();
        EXPECT_TRUE(Showing(shop));
        // Seven tiles at a quarter second each take under two seconds; the rest is room for the
        // last one to finish popping in.
        Seconds(2.5f);
        return shop;
    }
    // `tab` is the end of the node's name: "Rare" taps Tabs/TabRare.
    void TapTab(SkinCanvas* shop, const std::string& tab) {
        Tap(shop, "Tabs/Tab" + tab);
        Seconds(2.5f);
    }
    // The shown tile of this character; null when the tab shown has none.
    static ElementSkin* TileOf(SkinCanvas* shop, CharacterKey key) {
        // A tab with fewer characters leaves tiles over, and a hidden one may still hold a
        // character from the tab before, so being active is part of the match.
        for (auto& tile : shop->listElement)
            if (tile && tile->Owner().ActiveInHierarchy() && tile->_data && tile->GetCharacterKey() == key)
                return tile.Get();
        return nullptr;
    }
    void TapTile(SkinCanvas* shop, CharacterKey key) {
        ElementSkin* tile = TileOf(shop, key);
        ASSERT_NE(tile, nullptr) << CharacterKeyName(key) << " is not shown";
        // A tile is found by its character, not by a node path, so the pointer goes to the centre
        // of its screen rectangle. The frame between down and up lets the game see the press
        // before the release.
        const Vec2 at = tile->Owner().GetComponent<RectTransform>()->ScreenRect().Center();
        Input::PointerDown(at);
        Frames(1);
        Input::PointerUp(at);
        Frames(1);
    }
    // The characters of the tab shown, in tile order.
    static std::vector<CharacterKey> ShownKeys(SkinCanvas* shop) {
        std::vector<CharacterKey> keys;
        for (auto& tile : shop->listElement)
            if (tile && tile->Owner().ActiveInHierarchy()) keys.push_back(tile->GetCharacterKey());
        return keys;
    }
    // Gives an empty string when the stand holds no model.
    static std::string ModelOnStand(SkinCanvas* shop) {
        SceneObject* model = shop->character.Get();
        return model ? model->Name() : "";
    }
    // Yellow marks the character in use; each tile is compared with its own yellow sprite.
    static bool Yellow(ElementSkin* tile) { return tile->frame->sprite == tile->frameYellow; }
    // Reads the live count, which is ahead of the tile's caption while the frame flickers.
    static int Watched(CharacterKey key) {
        return SkinController::Instance->GetCharacterData(key)->countAdsWatched;
    }
    // Empty both when no toast was ever made and when it is hidden again, so comparing with ""
    // means that none is visible.
    static std::string Toast() {
        PopupText* toast = PopupText::instance.Get();
        return toast && toast->Owner().ActiveSelf() ? toast->text->text : "";
    }
    // A rewarded video watched to its reward (or closed before it), from the tap that shows it.
    void WatchVideo(bool toTheReward) {
        // Expects a loaded ad and a tap just made. The 31 seconds pass the 30 that LoadRewarded is
        // given in these tests, and the frames after closing let the shop act on the result.
        Frames(2);
        ASSERT_TRUE(sdk::AdScreen::IsShowing());
        if (toTheReward) Seconds(31.0f);
        ASSERT_TRUE(sdk::AdScreen::CloseShowingAd());
        Frames(3);
    }
};

// LevelLocked means the character's level is not won yet; AdLocked means it is won but ads are
// still to be watched.
enum class Look { Selected, Unlocked, LevelLocked, AdLocked };

struct TileCase {
    // The level the player has reached, not one already won: at 8 the highest level won is 7.
    int savedLevel;
    CharacterKey key;
    Look look;
    const char* caption; // the level or ad count under the icon
};

class SkinShopTiles : public SkinShopTest, public ::testing::WithParamInterface<TileCase> {};

TEST_P(SkinShopTiles, ShowWhatIsMissingToUnlockTheCharacter) {
    const TileCase& c = GetParam();
    // Pirate is seeded as unlocked so that the table has a character that is open but not in use.
    SavedSkins(R"({"Pirate":{"unlocked":true,"countAdsWatched":0}})");
    SkinCanvas* shop = OpenShop(c.savedLevel);
    ElementSkin* tile = TileOf(shop, c.key);
    ASSERT_NE(tile, nullptr);
    const CharacterAsset& asset = *tile->_data->asset;
    const bool locked = c.look == Look::LevelLocked || c.look == Look::AdLocked;
    // The question mark hides a character whose level is not won; one that lacks only ads already
    // shows its own icon.
    EXPECT_EQ(tile->icon->sprite, c.look == Look::LevelLocked ? tile->questionMark : asset.icon);
    // Two missing sprites would compare equal above, so the icon must also be set.
    EXPECT_NE(tile->icon->sprite, nullptr);
    EXPECT_EQ(tile->banner->Owner().ActiveSelf(), locked);
    EXPECT_EQ(tile->LockWithAds, c.look == Look::AdLocked);
    EXPECT_EQ(Yellow(tile), c.look == Look::Selected);
    // Captions are read only for the two locked looks, which is why the other cases leave theirs
    // empty.
    if (c.look == Look::LevelLocked) {
        EXPECT_TRUE(tile->groupLevelUnlock->ActiveSelf());
        EXPECT_FALSE(tile->groupAds->ActiveSelf());
        EXPECT_EQ(tile->mimimuLevelTOUnlock->text, c.caption);
    }
    if (c.look == Look::AdLocked) {
        EXPECT_TRUE(tile->groupAds->ActiveSelf());
        EXPECT_FALSE(tile->groupLevelUnlock->ActiveSelf());
        EXPECT_EQ(tile->coutAdsToUnlock->text, c.caption);
    }
}

INSTANTIATE_TEST_SUITE_P(SavedLevels, SkinShopTiles,
                         ::testing::Values(TileCase{1, CharacterKey::Basic, Look::Selected, ""},
                                           TileCase{1, CharacterKey::Pirate, Look::Unlocked, ""},
                                           // Knight is unlocked from level 8 on: the level must be won first.
                                           TileCase{8, CharacterKey::Knight, Look::LevelLocked, "LEVEL 8"},
                                           TileCase{9, CharacterKey::Knight, Look::AdLocked, "0/1"},
                                           TileCase{13, CharacterKey::Ninja, Look::AdLocked, "0/2"},
                                           TileCase{13, CharacterKey::Robot, Look::LevelLocked, "LEVEL 16"}));

struct NoAdsCase {
    int savedLevel;
    bool unlocked;
};

class SkinShopNoAds : public SkinShopTest, public ::testing::WithParamInterface<NoAdsCase> {};

TEST_P(SkinShopNoAds, ACharacterThatNeedsNoAdsUnlocksByItselfOnceItsLevelIsWon) {
    const NoAdsCase& c = GetParam();
    // An ad is ready, so when none shows it is the shop that did not ask for one.
    LoadRewarded(30.0);
    OpenHome(c.savedLevel);
    // Ninja, unlocked at level 12, as a small fixture asset that needs no ads.
    std::shared_ptr<CharacterData> ninja = SkinController::Instance->GetCharacterData(CharacterKey::Ninja);
    // A changed copy replaces the asset before the shop opens, so the tiles are bound to the new
    // requirement and the original stays untouched.
    auto asset = std::make_shared<CharacterAsset>(*ninja->asset);
    // With zero ads to watch that condition is met from the start, and the level alone decides.
    asset->totalAdsToUnlock = 0;
    ninja->asset = asset;
    SkinCanvas* shop = TapShop();
    ElementSkin* tile = TileOf(shop, CharacterKey::Ninja);
    ASSERT_NE(tile, nullptr);
    EXPECT_EQ(tile->banner->Owner().ActiveSelf(), !c.unlocked);
    EXPECT_EQ(tile->icon->sprite, c.unlocked ? asset->icon : tile->questionMark);
    TapTile(shop, CharacterKey::Ninja);
    Frames(2);
    EXPECT_FALSE(sdk::AdScreen::IsShowing());
    // A tap on the locked tile leaves Basic in use and explains itself with the toast; on the
    // unlocked one it selects and stays silent.
    EXPECT_EQ(SkinController::Instance->currentCharacter,
              c.unlocked ? CharacterKey::Ninja : CharacterKey::Basic);
    EXPECT_EQ(Toast(), c.unlocked ? "" : "Play more levels to unlock");
}

// The two sides of the limit: at 12 the level is still to be won, at 13 it has been.
INSTANTIATE_TEST_SUITE_P(SavedLevels, SkinShopNoAds,
                         ::testing::Values(NoAdsCase{12, false}, NoAdsCase{13, true}));

TEST_F(SkinShopTest, TheTabsRebindTheSameTilesToTheirCharactersOneByOne) {
    SkinCanvas* shop = OpenShop(1);
    const std::vector<CharacterKey> common = {CharacterKey::Basic, CharacterKey::Pirate, CharacterKey::Knight,
                                              CharacterKey::Ninja, CharacterKey::Robot,  CharacterKey::Zombie,
                                              CharacterKey::Alien};
    EXPECT_EQ(ShownKeys(shop), common);
    EXPECT_EQ(shop->tabs[Rarity::Common]->sprite, shop->spriteSelectTab[Rarity::Common]);
    EXPECT_FLOAT_EQ(shop->tabs[Rarity::Common]->Owner().GetComponent<RectTransform>()->AnchoredPosition().y,
                    50.0f);
    // The chosen tab's button is blocked, so the open tab cannot be tapped again and restart its
    // tiles.
    EXPECT_FALSE(shop->tabsButton[Rarity::Common]->IsInteractable());
    EXPECT_TRUE(shop->tabsButton[Rarity::Rare]->IsInteractable());

    Tap(shop, "Tabs/TabRare");
    // One tile every quarter second.
    Seconds(0.1f);
    EXPECT_EQ(ShownKeys(shop).size(), 1u);
    Seconds(0.25f);
    EXPECT_EQ(ShownKeys(shop).size(), 2u);
    Seconds(2.0f);
    EXPECT_EQ(ShownKeys(shop),
              (std::vector<CharacterKey>{CharacterKey::Cowboy, CharacterKey::Astronaut, CharacterKey::Samurai,
                                         CharacterKey::Viking, CharacterKey::Wizard, CharacterKey::Clown}));
    // Common needed seven tiles and Rare needs six, so the seventh is hidden and kept.
    EXPECT_EQ(shop->listElement.size(), 7u) << "no new tile for a shorter tab";
    // All three tabs are checked, so the one left behind must have gone back to its plain sprite,
    // its lower position and a working button.
    for (Rarity tab : {Rarity::Common, Rarity::Rare, Rarity::Epic}) {
        const bool chosen = tab == Rarity::Rare;
        SCOPED_TRACE(static_cast<int>(tab));
        EXPECT_EQ(shop->tabs[tab]->sprite,
                  chosen ? shop->spriteSelectTab[tab] : shop->spriteUnselectTab[tab]);
        EXPECT_FLOAT_EQ(shop->tabs[tab]->Owner().GetComponent<RectTransform>()->AnchoredPosition().y,
                        chosen ? 50.0f : 24.0f);
        EXPECT_EQ(shop->tabsButton[tab]->IsInteractable(), !chosen);
    }
    ElementSkin* samurai = TileOf(shop, CharacterKey::Samurai);
    ASSERT_NE(samurai, nullptr);
    // The badge is checked both shown and hidden, since a reused tile could carry it over from its
    // previous character.
    EXPECT_TRUE(samurai->special->Owner().ActiveSelf());
    EXPECT_FALSE(TileOf(shop, CharacterKey::Cowboy)->special->Owner().ActiveSelf());

    TapTab(shop, "Epic");
    EXPECT_EQ(ShownKeys(shop), (std::vector<CharacterKey>{CharacterKey::Mummy, CharacterKey::Skeleton,
                                                          CharacterKey::Diver, CharacterKey::King}));
    // The shop opens again on the tab last shown.
    Tap(shop, "BtnClose");
    Seconds(0.5f);
    EXPECT_FALSE(Showing(shop));
    EXPECT_TRUE(Showing(HomeCanvas::Setup()));
    // Tapped directly because the shop already exists; what matters is that it comes back with the
    // Epic characters and not with the first tab.
    Tap(HomeCanvas::Setup(), "BtnSkin");
    Seconds(2.5f);
    EXPECT_EQ(shop->currentTab, Rarity::Epic);
    EXPECT_EQ(ShownKeys(shop).front(), CharacterKey::Mummy);
}

TEST_F(SkinShopTest, TheGridSharesTheRowsLeftoverWidthOutAsSpacing) {
    SkinCanvas* shop = OpenShop(1);
    // 1000 units hold three 260-unit cells; the 220 left over make six shares of 36.
    auto* grid = Part(shop, "Content")->GetComponent<GridLayoutGroup>();
    ASSERT_NE(grid, nullptr);
    // 1000 - 3 * 260 = 220, and 220 / 6 = 36.67 is cut down to 36. Each gap takes one share and
    // the left padding two, 72.
    EXPECT_FLOAT_EQ(grid->spacing.x, 36.0f);
    EXPECT_FLOAT_EQ(grid->spacing.y, 36.0f);
    EXPECT_EQ(grid->padding.left, 72);
}

TEST_F(SkinShopTest, TappingAnUnlockedCharacterSelectsItAndPutsItsModelOnTheStand) {
    SavedSkins(R"({"Pirate":{"unlocked":true,"countAdsWatched":0}})");
    SkinCanvas* shop = OpenShop(1);
    EXPECT_EQ(ModelOnStand(shop), "Model_Basic");
    SceneObject* model = shop->character.Get();
    ASSERT_NE(model, nullptr);
    // The stand is 400 units high.
    EXPECT_NEAR(model->transform.LocalScale().x, 187.70530f, 1e-3f);
    // The model's forward axis after its rotation; a z of -1 is half a turn from where it points
    // unrotated.
    const Vec3 facing = model->transform.Rotation() * Vec3(0.0f, 0.0f, 1.0f);
    EXPECT_NEAR(facing.z, -1.0f, 1e-4f) << "turned to face the player";

    TapTile(shop, CharacterKey::Pirate);
    Frames(2);
    EXPECT_EQ(GameData::CurrentCharacter(), "Pirate");
    EXPECT_EQ(ModelOnStand(shop), "Model_Pirate");
    EXPECT_TRUE(Yellow(TileOf(shop, CharacterKey::Pirate)));
    EXPECT_FALSE(Yellow(TileOf(shop, CharacterKey::Basic)));
    // One child means that the old model was removed when the new one came, not just covered by
    // it.
    EXPECT_EQ(shop->characterContainer->GetTransform().ChildCount(), 1) << "the old model is gone";

    // The current skin's tile does nothing.
    SceneObject* shown = shop->character.Get();
    TapTile(shop, CharacterKey::Pirate);
    Frames(2);
    EXPECT_EQ(shop->character.Get(), shown);
    EXPECT_EQ(Toast(), "");
    EXPECT_FALSE(sdk::AdScreen::IsShowing());
}

TEST_F(SkinShopTest, TheStandFollowsTheSelectedCharacterWhenATileIsReboundByATabSwitch) {
    // Cowboy takes the first tile of the rare tab, the tile that showed Basic in the common tab.
    SavedSkins(R"({"Cowboy":{"unlocked":true,"countAdsWatched":0}})");
    SkinCanvas* shop = OpenShop(1);
    ElementSkin* first = TileOf(shop, CharacterKey::Basic);
    // The selection is held as a tile, and a tile can change its character. After the switch this
    // same object stands for Cowboy, so a stand that followed the tile would show a character
    // nobody chose.
    ASSERT_EQ(shop->elementSelected.Get(), first);
    TapTab(shop, "Rare");
    // Makes sure the reuse really happens; without it the checks below would prove nothing.
    ASSERT_EQ(TileOf(shop, CharacterKey::Cowboy), first);
    EXPECT_EQ(ModelOnStand(shop), "Model_Basic") << "the current skin stays on the stand";

    TapTile(shop, CharacterKey::Cowboy);
    Frames(2);
    EXPECT_EQ(GameData::CurrentCharacter(), "Cowboy");
    EXPECT_EQ(ModelOnStand(shop), "Model_Cowboy");
    // The tile that was yellow for Basic is yellow again, now because Cowboy is in use.
    EXPECT_TRUE(Yellow(first));

    TapTab(shop, "Common");
    EXPECT_EQ(ModelOnStand(shop), "Model_Cowboy");
    // Back in the common tab the same tile shows Basic and must lose the yellow, since the colour
    // belongs to the character.
    EXPECT_FALSE(Yellow(TileOf(shop, CharacterKey::Basic)));
    TapTab(shop, "Rare");
    EXPECT_EQ(ModelOnStand(shop), "Model_Cowboy");
    EXPECT_TRUE(Yellow(TileOf(shop, CharacterKey::Cowboy)));
    EXPECT_EQ(shop->characterContainer->GetTransform().ChildCount(), 1);
}

TEST_F(SkinShopTest, ALockedCharactersTileSaysToPlayOnWhileItsLevelIsNotWonAndForEpicCharacters) {
    // A loaded ad rules out that the missing video is due to having none to show.
    LoadRewarded(30.0);
    // 95 lies between Mummy's level 80, which is won, and Diver's level 100, which is not, so one
    // tab shows both kinds of lock.
    SkinCanvas* shop = OpenShop(95);
    TapTab(shop, "Epic");
    ElementSkin* mummy = TileOf(shop, CharacterKey::Mummy);
    ASSERT_NE(mummy, nullptr);
    EXPECT_TRUE(mummy->LockWithAds) << "level 80 is won; ads are missing";
    EXPECT_EQ(mummy->coutAdsToUnlock->text, "0/5");
    TapTile(shop, CharacterKey::Mummy);
    Frames(2);
    EXPECT_EQ(Toast(), "Play more levels to unlock");
    EXPECT_FALSE(sdk::AdScreen::IsShowing()) << "an epic character is never unlocked by its own ad";

    // The toast has to be gone first, or the same text below could be left over from the tap on
    // Mummy.
    Seconds(2.5f);
    EXPECT_EQ(Toast(), "");
    TapTile(shop, CharacterKey::Diver); // level 100
    Frames(2);
    EXPECT_EQ(Toast(), "Play more levels to unlock");
    EXPECT_FALSE(sdk::AdScreen::IsShowing());
    EXPECT_EQ(Watched(CharacterKey::Mummy), 0);
}

TEST_F(SkinShopTest, TheTilesOwnAdCountsOnlyWhenWatchedToTheRewardAndTheLastOneUnlocksAndSelects) {
    auto* rewarded = LoadRewarded(30.0);
    // At 13 Ninja's level 12 is won and its two ads are missing, which gives one ad that only
    // counts and one that unlocks.
    SkinCanvas* shop = OpenShop(13);
    ElementSkin* ninja = TileOf(shop, CharacterKey::Ninja);
    ASSERT_NE(ninja, nullptr);

    TapTile(shop, CharacterKey::Ninja);
    WatchVideo(false);
    Seconds(1.0f);
    // Closing early neither raises the count nor changes the caption.
    EXPECT_EQ(Watched(CharacterKey::Ninja), 0);
    EXPECT_EQ(ninja->coutAdsToUnlock->text, "0/2");

    // Each video uses up its ad, so every further tap has to wait for the next one to load.
    ASSERT_TRUE(FramesUntil([&] { return rewarded->IsAdLoaded(); }));
    TapTile(shop, CharacterKey::Ninja);
    WatchVideo(true);
    // Saved at once.
    const nlohmann::json saved = nlohmann::json::parse(Prefs::GetString("JsonCharacterDatas", "{}"));
    // The whole entry is compared: one ad of two is counted, and the character stays locked.
    EXPECT_EQ(saved["Ninja"], nlohmann::json::parse(R"({"unlocked":false,"countAdsWatched":1})"));
    // The tile is read after a second, when its caption has caught up with the data.
    Seconds(1.0f);
    EXPECT_EQ(ninja->coutAdsToUnlock->text, "1/2");
    EXPECT_TRUE(ninja->LockWithAds);
    EXPECT_EQ(SkinController::Instance->currentCharacter, CharacterKey::Basic);

    ASSERT_TRUE(FramesUntil([&] { return rewarded->IsAdLoaded(); }));
    TapTile(shop, CharacterKey::Ninja);
    WatchVideo(true);
    // Checked before the flicker is over: unlocking and selecting happen with the reward, and the
    // look follows.
    EXPECT_EQ(GameData::CurrentCharacter(), "Ninja") << "the last ad selects the character";
    EXPECT_TRUE(SkinController::Instance->GetCharacterData(CharacterKey::Ninja)->IsUnlocked());
    // The frame flickers three times, a tenth of a second each way, then shows the unlocked look.
    Seconds(0.15f);
    EXPECT_FALSE(Yellow(ninja));
    Seconds(0.6f);
    EXPECT_TRUE(Yellow(ninja));
    EXPECT_FALSE(ninja->banner->Owner().ActiveSelf());
    EXPECT_EQ(ninja->icon->sprite, ninja->_data->asset->icon);
    EXPECT_EQ(ModelOnStand(shop), "Model_Ninja");
    EXPECT_FALSE(Yellow(TileOf(shop, CharacterKey::Basic)));
}

TEST_F(SkinShopTest, TheRandomAdCreditsTheOnlyAdLockedCharacterOfTheTabWhenWatchedToTheReward) {
    auto* rewarded = LoadRewarded(30.0);
    // A single candidate makes the random pick certain, so the test can name the character that
    // gets the credit.
    SkinCanvas* shop = OpenShop(5); // Pirate (one ad) is the only character past its level
    Tap(shop, "BtnRandomAd");
    WatchVideo(false);
    EXPECT_EQ(Watched(CharacterKey::Pirate), 0);

    ASSERT_TRUE(FramesUntil([&] { return rewarded->IsAdLoaded(); }));
    Tap(shop, "BtnRandomAd");
    WatchVideo(true);
    // Pirate needs one ad, so this credit also unlocks and selects it.
    EXPECT_EQ(Watched(CharacterKey::Pirate), 1);
    EXPECT_EQ(GameData::CurrentCharacter(), "Pirate");
    // Time for the flicker to end before the stand is compared.
    Seconds(1.0f);
    EXPECT_EQ(ModelOnStand(shop), "Model_Pirate");
}

TEST_F(SkinShopTest, EveryCoinPurchaseCostsTwoHundredAndFiftyMoreAndNeedsTheWholePrice) {
    // Started before the shop opens, so that both purchases are recorded.
    StartAnalytics();
    // The price is 250 times one more than the purchases made, so 750 covers exactly the first
    // two: 250 + 500.
    SkinCanvas* shop = OpenShop(13, 750); // Pirate, Knight and Ninja are ad-locked
    EXPECT_EQ(shop->textUnlockRandomWithMoney->text, "250");
    // The pick is random, so the counts are added up: each purchase must raise the sum by one,
    // whoever gets it.
    const auto credited = [] {
        return Watched(CharacterKey::Pirate) + Watched(CharacterKey::Knight) + Watched(CharacterKey::Ninja);
    };

    Tap(shop, "BtnRandomMoney");
    EXPECT_EQ(SystemData::Money(), 500);
    EXPECT_EQ(credited(), 1);
    EXPECT_EQ(shop->textUnlockRandomWithMoney->text, "500");
    // Lets the flicker pass, so the next press meets a settled shop.
    Seconds(1.0f);
    Tap(shop, "BtnRandomMoney");
    // Money equal to the price is enough: 500 - 500 leaves 0.
    EXPECT_EQ(SystemData::Money(), 0) << "exactly the price";
    EXPECT_EQ(credited(), 2);
    EXPECT_EQ(shop->textUnlockRandomWithMoney->text, "750");
    EXPECT_EQ(Prefs::GetInt("CountUnlockRandomWithMoney", 0), 2);
    Seconds(1.0f);

    // The third costs 750 and the purse is empty, so money, credits and price must all stay as
    // they are.
    Tap(shop, "BtnRandomMoney");
    EXPECT_EQ(Toast(), "Not enough money");
    EXPECT_EQ(SystemData::Money(), 0);
    EXPECT_EQ(credited(), 2);
    EXPECT_EQ(shop->textUnlockRandomWithMoney->text, "750");
    // Each event carries the price paid, not the next one, and the refused press sends none.
    EXPECT_EQ(Sent("spend_virtual_currency"),
              (std::vector<std::vector<std::string>>{{"item_name=unlock_random", "value=250"},
                                                     {"item_name=unlock_random", "value=500"}}));
}

TEST_F(SkinShopTest, TheSavedPurchaseCountSetsThePriceWhenTheShopOpens) {
    // Three earlier purchases make the next cost (3 + 1) * 250 = 1000. The purse of 900 would pay
    // the starting price of 250, so a shop that ignored the saved count would sell.
    Prefs::SetInt("CountUnlockRandomWithMoney", 3);
    SkinCanvas* shop = OpenShop(13, 900);
    EXPECT_EQ(shop->textUnlockRandomWithMoney->text, "1000");
    Tap(shop, "BtnRandomMoney");
    EXPECT_EQ(Toast(), "Not enough money");
    EXPECT_EQ(SystemData::Money(), 900);
}

TEST_F(SkinShopTest, WithoutAnAdLockedCharacterTheRandomButtonsOnlySayToPlayOn) {
    LoadRewarded(30.0);
    // At level 1 no level is won yet, so no character lacks just its ads; 1000 coins show that the
    // refusal is not about money.
    SkinCanvas* shop = OpenShop(1, 1000);
    Tap(shop, "BtnRandomMoney");
    EXPECT_EQ(Toast(), "Play more levels to unlock");
    EXPECT_EQ(SystemData::Money(), 1000);
    EXPECT_EQ(shop->textUnlockRandomWithMoney->text, "250");
    // The count sets the price, so a refused press must not raise it.
    EXPECT_EQ(GameData::CountUnlockRandomWithMoney(), 0);

    // The same text is expected again, so the first toast has to disappear before the second
    // press.
    Seconds(2.5f);
    Tap(shop, "BtnRandomAd");
    // The video runs even without a candidate, and its reward then goes to nobody.
    WatchVideo(true);
    EXPECT_EQ(Toast(), "Play more levels to unlock");
    for (CharacterKey key : ShownKeys(shop))
        EXPECT_EQ(Watched(key), 0) << CharacterKeyName(key);
}

TEST_F(SkinShopTest, ASecondCoinPressDuringTheFlickerNeverPaysForTheCharacterJustUnlocked) {
    // After the first purchase 750 coins remain and the next costs 500, so only the lack of a
    // candidate can stop the second press.
    SkinCanvas* shop = OpenShop(5, 1000); // Pirate needs one ad and is the only candidate
    Tap(shop, "BtnRandomMoney");
    EXPECT_EQ(SystemData::Money(), 750);
    EXPECT_EQ(GameData::CurrentCharacter(), "Pirate");
    // The data already has Pirate unlocked while its tile still says locked. Were candidates
    // picked by the tile's look, the next press would pay for Pirate again.
    ASSERT_TRUE(TileOf(shop, CharacterKey::Pirate)->LockWithAds) << "still flickering with its locked look";

    Tap(shop, "BtnRandomMoney");
    EXPECT_EQ(SystemData::Money(), 750);
    EXPECT_EQ(GameData::CountUnlockRandomWithMoney(), 1);
    // One ad counted and one purchase saved: the second press changed neither, and the price rose
    // just once, from 250 to 500.
    EXPECT_EQ(Watched(CharacterKey::Pirate), 1);
    EXPECT_EQ(Toast(), "Play more levels to unlock");
    EXPECT_EQ(shop->textUnlockRandomWithMoney->text, "500");
}

} // namespace
