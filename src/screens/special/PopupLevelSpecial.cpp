/*
 * Rebuilds the special list from the saved progress on each Show. It clears the old tiles, offers
 * each reward tier to GrantIfReached, picks the first tier still ahead and draws the progress
 * towards it, then makes one tile per level. The tier has to be settled before the tiles are made,
 * because each tile receives it and passes it on when its level is loaded.
 */
#include "screens/special/PopupLevelSpecial.h"

#include "core/common/PathBox.h"
#include "core/data/GameData.h"
#include "core/data/SystemData.h"
#include "core/utils/GameHelper.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "gameplay/level/GameController.h"
#include "gameplay/skins/SpecialRewards.h"
#include "screens/home/HomeCanvas.h"
#include "screens/special/DataLevelSpecial.h"
#include "screens/special/ElementLevelSpecial.h"

#include <string>

void PopupLevelSpecial::Show() {
    BaseBox::Show();
    engine::SceneObject* tiles = content.Get();
    // Without this, opening the list again would add a second set of tiles to the first.
    if (tiles) GameHelper::DestroyAllChildren(tiles->transform);
    // The loop below takes a tier only while this is empty, so a tier from the last opening would
    // block the new choice.
    rewardLevelSpecial.reset();
    if (!dataLevelSpecial) {
        engine::Log::Error("PopupLevelSpecial on '", GetTransform().Path(),
                           "': no dataLevelSpecial; the list is empty");
        if (engine::SceneObject* group = groupProgress.Get()) group->SetActive(false);
        return;
    }

    const int total = GameData::GetTotalStarModeSpecial();
    for (const RewardLevelSpecial& tier : dataLevelSpecial->RewardLevelSpecials) {
        // A reward the result screen never got to show (the app was closed) is granted here.
        SpecialRewards::GrantIfReached(tier, total);
        // Relies on the ascending order: with 12 stars and targets 5, 10, 20 and 30, it takes 20
        // and then ignores 30. The pointer refers to the tier inside dataLevelSpecial and shares
        // its ownership, so the data stays alive while a tile or GamePlayData holds the tier.
        if (!rewardLevelSpecial && tier.countStar > total)
            rewardLevelSpecial = std::shared_ptr<const RewardLevelSpecial>(dataLevelSpecial, &tier);
    }

    // With no tier left to reach there is no target to show, so the progress group is hidden.
    if (engine::SceneObject* group = groupProgress.Get()) group->SetActive(rewardLevelSpecial != nullptr);
    if (rewardLevelSpecial) {
        const int target = rewardLevelSpecial->countStar;
        if (engine::Text* text = textStar.Get())
            text->SetText(std::to_string(total) + "/" + std::to_string(target));
        // Twelve of 20 stars fill 0.6. The casts keep the integer division from giving 0, and the
        // target is above the total, so the bar is not full.
        if (engine::Image* fill = progressStar.Get())
            fill->SetFillAmount(static_cast<float>(total) / static_cast<float>(target));
    }

    const std::string path = TemplateFolder + GameResources::Scripts::Common::PathBox::ELEMENT_LEVEL_SPECIAL;
    auto tile = engine::Resources::Load<engine::Template>(path);
    // Tested after the tiers, so rewards are granted even when no tiles can be made.
    if (!tile || !tiles) {
        engine::Log::Error("PopupLevelSpecial on '", GetTransform().Path(), "': ",
                           tiles ? "tile template '" + path + "' is missing" : std::string("no content"),
                           "; the list is empty");
        return;
    }
    for (const LevelSpecial& level : dataLevelSpecial->LevelSpecials) {
        engine::SceneObject* object = GetWorld().Instantiate(*tile, &tiles->transform);
        ElementLevelSpecial* element = object ? object->GetComponent<ElementLevelSpecial>() : nullptr;
        if (!element) {
            engine::Log::Error("PopupLevelSpecial: tile template '", path, "' has no ElementLevelSpecial");
            if (object) GetWorld().Destroy(object);
            // The tiles come from the same template, so the rest would fail in the same way.
            return;
        }
        element->SetData(level, rewardLevelSpecial);
        element->UpdateUI();
    }
}

// Puts the normal level at the saved progress back in play before the home screen is shown and
// this list closes.
void PopupLevelSpecial::BackHome() {
    if (GameController* game = GameController::Instance.Get())
        game->LoadLevel(SystemData::Level(), false, false);
    if (HomeCanvas* home = HomeCanvas::Setup()) home->Show();
    Close();
}

void PopupLevelSpecial::Register(engine::Registry& r) {
    ENGINE_COMPONENT(r, PopupLevelSpecial)
        .Base<BaseBox>()
        .Field("content", &PopupLevelSpecial::content)
        .Field("textStar", &PopupLevelSpecial::textStar)
        .Field("progressStar", &PopupLevelSpecial::progressStar)
        .Field("dataLevelSpecial", &PopupLevelSpecial::dataLevelSpecial)
        .Field("groupProgress", &PopupLevelSpecial::groupProgress)
        .Method("BackHome", &PopupLevelSpecial::BackHome);
}
