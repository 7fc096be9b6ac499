#pragma once
// The skin shop: the characters by rarity in three tabs of tiles, the model of the selected
// character on a stand, and two buttons that credit one watched ad to a random ad-locked character
// of the tab shown, one for a rewarded ad and one for a coin price that rises with every purchase.
// The tiles are made once and re-bound to the characters of whichever tab is shown.

#include "core/data/CharacterKey.h"
#include "core/skins/Rarity.h"
#include "engine/animation/AnimationCurve.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "screens/framework/BaseBox.h"
#include "screens/framework/ScreenTemplates.h"

#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace engine {
class Button;
class Image;
class RectTransform;
class Text;
struct Sprite;
} // namespace engine
class ElementSkin;

class SkinCanvas : public BaseBox {
public:
    static constexpr const char* PlayMoreLevelsText = "Play more levels to unlock";
    static constexpr const char* NotEnoughMoneyText = "Not enough money";
    // The coin price of the n-th random purchase (from 0) is FirstPrice + PriceStep * n.
    static constexpr int FirstPrice = 250;
    static constexpr int PriceStep = 250;
    // Stand height per model scale unit.
    static constexpr float StandHeightPerScale = 2.131f;

    static inline engine::Ref<SkinCanvas> instance;

    // The tab last shown; the authored one before the first tab is chosen.
    Rarity currentTab = Rarity::Common;
    // The characters of each tab, in tile order.
    std::map<Rarity, std::vector<CharacterKey>> tabData;
    std::shared_ptr<const engine::Template> templateElement;
    engine::Ref<engine::RectTransform> content;
    engine::Ref<engine::RectTransform> characterContainer;
    // The model on the stand.
    engine::Ref<engine::SceneObject> character;
    std::map<Rarity, std::shared_ptr<const engine::Sprite>> spriteSelectTab;
    std::map<Rarity, std::shared_ptr<const engine::Sprite>> spriteUnselectTab;
    std::map<Rarity, engine::Ref<engine::Button>> tabsButton;
    std::map<Rarity, engine::Ref<engine::Image>> tabs;
    engine::Ref<engine::Text> textUnlockRandomWithMoney;
    float scaleCharacter = 1.0f;
    std::vector<engine::Ref<ElementSkin>> listElement;
    engine::Ref<ElementSkin> elementSelected;
    engine::SequenceHandle initSequence;
    engine::AnimationCurve easeOut = engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);

    static SkinCanvas* Setup() { return FindOrCreate(instance, ScreenTemplates::SkinCanvas); }

    void Show() override;
    void ShowTab(Rarity rarity);
    void OnClickCommon();
    void OnClickRare();
    void OnClickEpic();
    // Frames the tile as selected and puts its character's model on the stand.
    void SetElementSelected(ElementSkin* tile);
    void UnlockRandomWithAd(bool success);
    void UnlockRandomWithMoney();
    // Credits one ad to a random character of the tab shown that is ad-locked and still locked
    // now; false (with the toast) when there is none.
    bool UnlockRandom(Rarity rarity);
    // The coin price of the next random purchase.
    static int PriceUnlockRandomWithMoney();

    static void Register(engine::Registry& r);

protected:
    void OnCreate() override;

private:
    engine::Sequence FillTiles(std::vector<CharacterKey> keys);
    void ShowModel(const ElementSkin& tile);

    // The key of the model on the stand, kept apart from the tile, since tiles are re-bound to
    // other characters when the tab changes.
    std::optional<CharacterKey> _shownCharacter;
};
