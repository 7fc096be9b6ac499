#pragma once
// The in-game speed-booster button: spends one booster of the saved stock for a 20 s boost (the
// boost itself is GameController::BoosterSpeed), offers two boosters for a rewarded ad when the
// stock is empty, and drains its fill while the boost runs.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"

namespace engine {
class Button;
class Image;
class Registry;
class SceneObject;
class Text;
} // namespace engine
class ShowRewardedController;

enum class BoosterType { Ad = 0, Amount = 1, Cooldown = 2 };

class BoosterSpeed : public engine::Component {
public:
    engine::Ref<engine::Image> fill;
    engine::Ref<engine::Button> btn;
    BoosterType type = BoosterType::Amount;
    engine::Ref<engine::SceneObject> iconAd;
    engine::Ref<engine::Text> numberText;
    engine::Ref<ShowRewardedController> rewarded;
    engine::Ref<engine::SceneObject> mask;
    // A boost started from this button is running.
    bool used = false;

    void OnClick();
    void OnRewardClose(bool success);
    void UpdateUI();
    void OnClickBooster() {}

    static void Register(engine::Registry& r);

    static constexpr int BoostersPerAd = 2;

protected:
    void OnEnable() override;

private:
    void SetUIAmount();
    void SetUIAd();
    void SetUICooldown();
    void SetLook(BoosterType look, bool showAdIcon, bool showMask, const std::string& number);
    engine::Sequence Cooldown();
};
