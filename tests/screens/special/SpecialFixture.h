#pragma once
// The special-levels mode in the real gameplay scene: the authored list and its tiers, the home
// screen's way in, and taps on a tile's buttons.

#include "screens/flow/LevelFlowFixture.h"

#include "core/data/GameData.h"
#include "core/data/RewardLevelSpecial.h"
#include "engine/core/Resources.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "gameplay/skins/SkinController.h"
#include "screens/special/DataLevelSpecial.h"
#include "screens/special/ElementLevelSpecial.h"
#include "screens/special/PopupLevelSpecial.h"

#include <memory>
#include <vector>

class SpecialFixture : public LevelFlowTest {
protected:
    // Saved best stars per special level, from level 1 on.
    static void SavedStars(const std::vector<int>& stars) {
        for (int i = 0; i < static_cast<int>(stars.size()); ++i)
            GameData::SetStarLevelSpecial(i + 1, stars[i]);
    }
    static std::shared_ptr<const DataLevelSpecial> Authored() {
        auto data = engine::Resources::Load<DataLevelSpecial>("Settings/DataLevelSpecial");
        EXPECT_NE(data, nullptr);
        return data;
    }
    // The authored tier whose target is `countStar`.
    static std::shared_ptr<const RewardLevelSpecial> Tier(int countStar) {
        auto data = Authored();
        for (const RewardLevelSpecial& tier : data->RewardLevelSpecials)
            if (tier.countStar == countStar) return std::shared_ptr<const RewardLevelSpecial>(data, &tier);
        ADD_FAILURE() << "no tier of " << countStar << " stars";
        return nullptr;
    }

    // From the home screen at the saved level, the tap on the special button.
    PopupLevelSpecial* OpenListFromHome(int savedLevel) {
        SavedProgress(savedLevel);
        OpenGamePlay();
        Frames(20);
        Tap(HomeCanvas::Setup(), "BtnSpecialGame");
        Seconds(0.5f);
        PopupLevelSpecial* list = PopupLevelSpecial::GetInstance();
        EXPECT_TRUE(Showing(list));
        return list;
    }
    // The list's tiles in order (the ones about to go excepted).
    static std::vector<ElementLevelSpecial*> Tiles(PopupLevelSpecial* list) {
        std::vector<ElementLevelSpecial*> out;
        for (engine::Transform* child : list->content->transform.Children())
            if (child->Owner().ActiveSelf())
                if (auto* tile = child->Owner().GetComponent<ElementLevelSpecial>()) out.push_back(tile);
        return out;
    }
    void TapObject(engine::SceneObject* object) {
        ASSERT_NE(object, nullptr);
        auto* rect = object->GetComponent<engine::RectTransform>();
        ASSERT_NE(rect, nullptr);
        const engine::Vec2 at = rect->ScreenRect().Center();
        engine::Input::PointerDown(at);
        Frames(1);
        engine::Input::PointerUp(at);
        Frames(1);
    }
    static int LitStars(ElementLevelSpecial* tile) {
        int lit = 0;
        for (auto& star : tile->stars)
            if (star->sprite == tile->starLight) ++lit;
        return lit;
    }
    static bool Unlocked(CharacterKey key) {
        return SkinController::Instance->GetCharacterData(key)->IsUnlocked();
    }
};
