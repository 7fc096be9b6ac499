/*
 * Runs the shop screen: ShowTab restyles the tabs and starts FillTiles, a sequence that binds and
 * pops in one tile after another. The tile of the current character reports itself through
 * SetElementSelected during its UpdateUI, and that leads to ShowModel. Both random buttons end in
 * UnlockRandom, which credits an ad through ElementSkin::AddAd. FillTiles and UnlockRandom share
 * listElement, so a random unlock sees just the tiles the running fill has shown so far.
 */
#include "screens/skins/SkinCanvas.h"

#include "core/analytics/GameAnalytics.h"
#include "core/data/CharacterData.h"
#include "core/data/GameData.h"
#include "core/data/SystemData.h"
#include "core/utils/GameHelper.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Sprite.h"
#include "engine/system/Random.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "gameplay/skins/SkinController.h"
#include "screens/popups/PopupText.h"
#include "screens/skins/ElementSkin.h"

#include <algorithm>
#include <string>

namespace {
constexpr float TabSelectedY = 50.0f;
constexpr float TabUnselectedY = 24.0f;
constexpr float TabSeconds = 0.2f;
constexpr float TilePopSeconds = 0.5f;
// Half of TilePopSeconds, so a tile starts to grow while the one before it is halfway through its
// pop.
constexpr float TileDelaySeconds = 0.25f;
constexpr float StandTurnDegrees = 180.0f;

void Toast(const char* message) {
    if (auto* toast = Quenworth::Scripts::GameUI::Popup::PopupText::Setup()) toast->SetText(message)->Show();
}
} // namespace

// The scale is measured once here: a stand 852.4 high gives 852.4 / 2.131 = 400. Without a stand
// it stays at 1.
void SkinCanvas::OnCreate() {
    BaseBox::OnCreate();
    if (engine::RectTransform* stand = characterContainer.Get())
        scaleCharacter = stand->Size().y / StandHeightPerScale;
}

// No purchase yet gives 250, and two purchases give 250 + 250 * 2 = 750. Random unlocks paid with
// an ad do not raise the count.
int SkinCanvas::PriceUnlockRandomWithMoney() {
    return FirstPrice + PriceStep * GameData::CountUnlockRandomWithMoney();
}

void SkinCanvas::Show() {
    BaseBox::Show();
    if (engine::Text* price = textUnlockRandomWithMoney.Get())
        price->SetText(std::to_string(PriceUnlockRandomWithMoney()));
    // Going through ShowTab again binds the tiles afresh, so progress made since the last opening
    // shows up.
    ShowTab(currentTab);
}

// Can be called while an earlier tab is still filling or its tabs still moving; both are stopped
// before the new ones start.
void SkinCanvas::ShowTab(Rarity rarity) {
    currentTab = rarity;
    engine::TweenSystem& tweens = engine::TweenSystem::Current();
    for (auto& [tab, image] : tabs) {
        engine::Image* tabImage = image.Get();
        if (!tabImage) continue;
        const bool chosen = tab == rarity;
        const auto& sprites = chosen ? spriteSelectTab : spriteUnselectTab;
        // A tab without a sprite in the map keeps the one it has.
        if (auto sprite = sprites.find(tab); sprite != sprites.end()) tabImage->sprite = sprite->second;
        if (auto* rect = tabImage->Owner().GetComponent<engine::RectTransform>()) {
            // A move still running from a quick tab change would pull the tab towards its old
            // height against the new tween.
            tweens.KillAll(&tabImage->Owner());
            engine::UiTweens::AnchorPosY(*rect, chosen ? TabSelectedY : TabUnselectedY, TabSeconds);
        }
        // The chosen tab cannot be pressed again, which would restart its own fill.
        if (auto button = tabsButton.find(tab); button != tabsButton.end() && button->second)
            button->second->SetInteractable(!chosen);
    }
    // The old fill must end first: both would work on listElement, and the old one would go on
    // binding characters of the previous tab.
    StopSequence(initSequence);
    // A rarity with no entry is shown as an empty tab: FillTiles then hides the existing tiles and
    // binds none.
    auto keys = tabData.find(rarity);
    initSequence =
        StartSequence(FillTiles(keys != tabData.end() ? keys->second : std::vector<CharacterKey>{}));
}

// The keys come by value because the sequence goes on after ShowTab has returned, when a reference
// to its temporary vector would dangle.
engine::Sequence SkinCanvas::FillTiles(std::vector<CharacterKey> keys) {
    // Destroyed tiles are dropped first, so the loop below can use the references without a check
    // and the count covers live tiles.
    std::erase_if(listElement, [](const engine::Ref<ElementSkin>& tile) { return !tile; });
    const int n = static_cast<int>(keys.size());
    const int existing = static_cast<int>(listElement.size());
    for (auto& tile : listElement)
        tile->Owner().SetActive(false);
    // With 5 keys and 3 tiles, turns 3 and 4 make new tiles; with 2 keys and 6 tiles, turns 2 to 5
    // do nothing and those tiles stay hidden.
    for (int i = 0; i < std::max(n, existing); ++i) {
        if (i >= static_cast<int>(listElement.size())) {
            engine::RectTransform* parent = content.Get();
            engine::SceneObject* copy =
                templateElement && parent ? GetWorld().Instantiate(*templateElement, &parent->GetTransform())
                                          : nullptr;
            ElementSkin* added = copy ? copy->GetComponent<ElementSkin>() : nullptr;
            if (!added) {
                engine::Log::Error(
                    "SkinCanvas on '", GetTransform().Path(),
                    "': no tile could be made (templateElement and content must be set, and the "
                    "template must carry an ElementSkin); the tab shows ",
                    listElement.size(), " of ", n, " characters");
                // A copy without an ElementSkin would stay under content as a stray object. Tiles
                // shown before the failure remain.
                if (copy) GetWorld().Destroy(copy);
                co_return;
            }
            listElement.push_back(added);
        }
        if (i >= n) continue;
        ElementSkin* tile = listElement[i].Get();
        // The sequence waits between turns, and a tile may have been destroyed meanwhile.
        if (!tile) continue;
        SkinController* skins = SkinController::Instance.Get();
        if (!skins) continue;
        tile->Owner().SetActive(true);
        // Binding comes before UpdateUI, which would otherwise draw the tile's previous character.
        tile->Init(skins->GetCharacterData(keys[i]));
        tile->UpdateUI();
        engine::Transform& transform = tile->GetTransform();
        // Starting at zero keeps the tile from flashing at full size before the tween first runs.
        transform.SetLocalScale(engine::Vec3::Zero());
        engine::TweenSystem& tweens = engine::TweenSystem::Current();
        // A pop left over from the previous tab would write the same scale.
        tweens.KillAll(tile);
        // The tween can outlive the tile, so the callback holds a reference it can test instead of
        // the raw pointer.
        engine::Ref<ElementSkin> popping = tile;
        // The tween itself runs linearly from 0 to 1, so easeOut alone shapes the growth; another
        // ease would bend the curve twice.
        tweens
            .Float(popping, 0.0f, 1.0f, TilePopSeconds,
                   [popping, curve = easeOut](float t) {
                       if (ElementSkin* shown = popping.Get()) {
                           const float scale = curve.Evaluate(t);
                           shown->GetTransform().SetLocalScale({scale, scale, scale});
                       }
                   })
            .SetEase(engine::Ease::Linear);
        co_await GameHelper::WaitForSeconds(TileDelaySeconds);
    }
}

void SkinCanvas::OnClickCommon() {
    ShowTab(Rarity::Common);
}

void SkinCanvas::OnClickRare() {
    ShowTab(Rarity::Rare);
}

void SkinCanvas::OnClickEpic() {
    ShowTab(Rarity::Epic);
}

void SkinCanvas::SetElementSelected(ElementSkin* tile) {
    if (!tile) return;
    ElementSkin* previous = elementSelected.Get();
    // A tile that reports itself again, as on each redraw, must not lose its own frame.
    if (previous && previous != tile) previous->SetFrame(false);
    elementSelected = tile;
    // The same tile may stand for another character since the last tab change: the stand follows
    // the character, not the tile.
    if (character && _shownCharacter == tile->GetCharacterKey()) return;
    ShowModel(*tile);
}

// The old model goes first and the key is recorded before the checks, so a failure leaves the
// stand empty rather than showing the wrong character. As character is then empty too, the next
// SetElementSelected tries again.
void SkinCanvas::ShowModel(const ElementSkin& tile) {
    if (engine::SceneObject* shown = character.Get()) GameHelper::DeactivateAndDestroy(*shown);
    character = {};
    _shownCharacter = tile.GetCharacterKey();
    engine::RectTransform* stand = characterContainer.Get();
    const engine::Template* model = tile.GetTemplate();
    if (!stand || !model) {
        engine::Log::Error("SkinCanvas on '", GetTransform().Path(), "': ",
                           stand ? "skin '" + CharacterKeyName(tile.GetCharacterKey()) +
                                       "' has no templateInShop"
                                 : std::string("no characterContainer"),
                           "; the stand stays empty");
        return;
    }
    engine::Transform& at = stand->GetTransform();
    // The model is placed at the stand's position as its child, turned half round about the
    // vertical axis.
    engine::SceneObject* made =
        GetWorld().Instantiate(*model, at.Position(), engine::Quat::Euler(0.0f, StandTurnDegrees, 0.0f), &at);
    if (!made) return;
    made->transform.SetLocalScale({scaleCharacter, scaleCharacter, scaleCharacter});
    character = made;
}

// The tab is given by the tiles active right now, so tiles hidden by ShowTab or not yet reached by
// the fill are no candidates.
bool SkinCanvas::UnlockRandom(Rarity) {
    std::vector<ElementSkin*> candidates;
    for (auto& ref : listElement) {
        ElementSkin* tile = ref.Get();
        // A tile keeps its ad-lock look through its flicker: the saved state says whether it is
        // still locked.
        if (tile && tile->LockWithAds && tile->Owner().ActiveInHierarchy() && tile->_data &&
            !tile->_data->IsUnlocked())
            candidates.push_back(tile);
    }
    if (candidates.empty()) {
        Toast(PlayMoreLevelsText);
        return false;
    }
    ElementSkin* chosen = candidates[engine::Random::Range(0, static_cast<int>(candidates.size()))];
    engine::Log::Info("unlock random: ", CharacterKeyName(chosen->GetCharacterKey()));
    // This is the same path as a tile's own ad, so it may also unlock the character, select it and
    // start the flicker.
    chosen->AddAd();
    return true;
}

void SkinCanvas::UnlockRandomWithAd(bool success) {
    if (success) UnlockRandom(currentTab);
}

// Charges only after UnlockRandom has credited an ad, so an empty choice costs nothing. With two
// earlier purchases and 800 coins, the price is 750, 50 remain and the label changes to 1000.
void SkinCanvas::UnlockRandomWithMoney() {
    // Kept in a local because the price rises once the count is saved; the charge and the
    // analytics event both need the amount paid.
    const int price = PriceUnlockRandomWithMoney();
    if (SystemData::Money() < price) {
        Toast(NotEnoughMoneyText);
        return;
    }
    if (!UnlockRandom(currentTab)) return;
    SystemData::SetMoney(SystemData::Money() - price);
    GameData::SetCountUnlockRandomWithMoney(GameData::CountUnlockRandomWithMoney() + 1);
    if (engine::Text* text = textUnlockRandomWithMoney.Get())
        text->SetText(std::to_string(PriceUnlockRandomWithMoney()));
    GameAnalytics::LogSpendVirtualCurrency("unlock_random", price);
}

// The tile list, the selection and the model on the stand are not registered, as they are built
// while the shop runs.
void SkinCanvas::Register(engine::Registry& r) {
    ENGINE_COMPONENT(r, SkinCanvas)
        .Base<BaseBox>()
        .Field("currentTab", &SkinCanvas::currentTab)
        .Field("tabData", &SkinCanvas::tabData)
        .Field("templateElement", &SkinCanvas::templateElement)
        .Field("content", &SkinCanvas::content)
        .Field("characterContainer", &SkinCanvas::characterContainer)
        .Field("spriteSelectTab", &SkinCanvas::spriteSelectTab)
        .Field("spriteUnselectTab", &SkinCanvas::spriteUnselectTab)
        .Field("tabsButton", &SkinCanvas::tabsButton)
        .Field("tabs", &SkinCanvas::tabs)
        .Field("textUnlockRandomWithMoney", &SkinCanvas::textUnlockRandomWithMoney)
        .Field("easeOut", &SkinCanvas::easeOut)
        .Method("OnClickCommon", &SkinCanvas::OnClickCommon)
        .Method("OnClickRare", &SkinCanvas::OnClickRare)
        .Method("OnClickEpic", &SkinCanvas::OnClickEpic)
        .Method("UnlockRandomWithAd", &SkinCanvas::UnlockRandomWithAd)
        .Method("UnlockRandomWithMoney", &SkinCanvas::UnlockRandomWithMoney);
}
