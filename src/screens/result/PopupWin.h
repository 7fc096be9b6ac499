#pragma once
// The win popup of a normal level: the level label, the progress towards the next character, and
// the coin reward (90, or 450 after a rewarded ad), after which the player goes on to the next
// tutorial level, the rating ask or home.

#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "engine/math/Math.h"
#include "screens/framework/BaseBox.h"
#include "screens/framework/ScreenTemplates.h"

#include <functional>
#include <memory>
#include <vector>

namespace engine {
class Button;
class Image;
class RectTransform;
class Text;
} // namespace engine
class CharacterData;

class PopupWin : public BaseBox {
public:
    static inline engine::Ref<PopupWin> instance;

    engine::Ref<engine::Text> textLevel;
    engine::Ref<engine::Text> textComplete;
    engine::Ref<engine::RectTransform> rectReward;
    engine::Ref<engine::RectTransform> rectClaim;
    engine::Ref<engine::Button> btnClaim;
    engine::Ref<engine::Button> btnReward;
    engine::Ref<engine::Text> textCoinReward;
    engine::Ref<engine::SceneObject> groupProgress;
    engine::Ref<engine::Image> iconCharacter;
    engine::Ref<engine::Text> textProgress;
    engine::Ref<engine::Image> fillProgress;
    // Progress towards characterShow after and before this win.
    float progressCharacter = 0.0f;
    float lastProgressCharacter = 0.0f;
    std::shared_ptr<CharacterData> characterShow;
    engine::Ref<engine::SceneObject> groupCoin;
    std::vector<engine::Ref<engine::SceneObject>> coins;
    // One spread position per coin.
    std::vector<engine::Ref<engine::SceneObject>> posCoins;
    engine::Ref<engine::SceneObject> posEnd;

    static constexpr int CoinClaim = 90;
    static constexpr int CoinReward = 450;

    static PopupWin* Setup() { return FindOrCreate(instance, ScreenTemplates::PopupWin); }

    void Show() override;
    void BackToHome();
    // The claim button.
    void OnClickNoThanks();
    void OnRewardFinish(bool success);
    // The character the win brings closer, or null.
    std::shared_ptr<CharacterData> GetCharacterInprogress();

    static void Register(engine::Registry& r);

private:
    void SetButtonsInteractable(bool value);
    void SetProgressText(float progress);
    void Claim(int amount, const std::string& from, engine::RectTransform* start);
    engine::Sequence ShowSequence();
    engine::Sequence CoinFlight(engine::Vec3 start, engine::Vec3 end, std::function<void()> onFinish);
    engine::SequenceHandle _showSequence;
};
