/*
 * Fills a reward cell's picture and amount label. A full reward goes through the registry and the
 * item manager, while the second overload takes a bare picture and number. A label or image that
 * is not assigned is skipped.
 */
#include "liveops/panels/ClaimItem.h"

#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "liveops/items/DefaultItemHandler.h"
#include "liveops/items/ItemManager.h"
#include "liveops/items/ItemRegistry.h"
#include "liveops/panels/GameHelper.h"

namespace RerozEvavLiveOps::DailyReward::UI {

using RerozEvavLiveOps::UI::GameHelper;

void ClaimItem::SetupItem(const Models::TRXItemConfig* reward) {
    if (!reward) {
        engine::Log::Warning("[ClaimItem] Reward is null");
        return;
    }
    if (engine::Image* image = itemAvatar.Get()) {
        const Models::ItemRegistryEntry* entry = reward->GetRegistryEntry();
        // The entry's picture wins, and the reward's own is the fallback without a look at
        // useCustomAvatarOverride.
        Models::Picture picture = entry && entry->avatar ? entry->avatar : reward->customAvatarOverride;
        if (picture) {
            // The sprite must be set before the resize, which reads its size.
            image->sprite = picture;
            GameHelper::UniformResizeImage(image, 200.0f, 200.0f, GameHelper::ImageFitMode::Contain);
            image->Owner().SetActive(true);
        }
    }
    if (engine::Text* label = itemAmount.Get()) {
        ItemSystem::ItemManager* items = ItemSystem::ItemManager::Instance();
        // Without a manager, an amount of 5 reads "x5".
        label->SetText(items ? items->GetItemDisplayAmount(*reward, reward->amount)
                             : "x" + std::to_string(reward->amount));
        label->Owner().SetActive(true);
    }
}

// Here a missing picture hides the image, the image keeps its size, and the amount is formatted
// without asking an item handler.
void ClaimItem::SetupItem(Models::Picture avatar, int amount) {
    if (engine::Image* image = itemAvatar.Get()) {
        image->sprite = avatar;
        image->Owner().SetActive(avatar != nullptr);
    }
    if (engine::Text* label = itemAmount.Get()) {
        label->SetText(FormatAmount(amount));
        label->Owner().SetActive(true);
    }
}

std::string ClaimItem::FormatAmount(int amount) {
    // The compact form, except that it writes amounts of 0 and below as they are.
    return amount < 1 ? std::to_string(amount) : Models::FormatCompactAmount(amount);
}

void ClaimItem::SetVisible(bool visible) {
    Owner().SetActive(visible);
}

void ClaimItem::Register(engine::Registry& r) {
    ENGINE_COMPONENT(r, ClaimItem)
        .Field("itemAvatar", &ClaimItem::itemAvatar)
        .Field("itemAmount", &ClaimItem::itemAmount)
        .Method("SetVisible", &ClaimItem::SetVisible);
}

} // namespace RerozEvavLiveOps::DailyReward::UI
