#pragma once
// One cell of the claim popup: a reward's picture and amount text.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "liveops/items/TRXItemConfig.h"

#include <string>

namespace engine {
class Image;
class Registry;
class Text;
} // namespace engine

namespace RerozEvavLiveOps::DailyReward::UI {

class ClaimItem : public engine::Component {
public:
    engine::Ref<engine::Image> itemAvatar;
    engine::Ref<engine::Text> itemAmount;

    engine::Image* ItemAvatar() const { return itemAvatar.Get(); }
    engine::Text* ItemAmount() const { return itemAmount.Get(); }

    // The registry's picture (else the reward's own) fitted into 200 x 200, and the amount text of
    // the reward's handler; "x{amount}" without an item manager.
    void SetupItem(const Models::TRXItemConfig* reward);
    void SetupItem(Models::Picture avatar, int amount);
    static std::string FormatAmount(int amount);
    void SetVisible(bool visible);

    static void Register(engine::Registry& r);
};

} // namespace RerozEvavLiveOps::DailyReward::UI
