/*
 * Keeps a pool of icons in step with the level's enemy counts. SetUp sizes and colours the row
 * from GamePlayData and sets totalEnemyDie, which ReduceElement then uses as the index of the next
 * icon to darken. SetUp therefore has to run before the first death is reported.
 */
#include "screens/ingame/HorizontalUI.h"

#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "gameplay/level/GamePlayData.h"

void HorizontalUI::SetUp() {
    maxElement = GamePlayData::totalEnemies;
    totalEnemyDie = GamePlayData::countEnemyDied;
    // Dropping references to destroyed icons lets the loop below replace them, and the later pass
    // can use each icon without a null check.
    std::erase_if(listElement, [](const engine::Ref<engine::Image>& icon) { return !icon; });
    while (static_cast<int>(listElement.size()) < maxElement) {
        engine::Image* model = elementTemplate.Get();
        if (!model) {
            engine::Log::Error("HorizontalUI on '", GetTransform().Path(),
                               "': no elementTemplate; the row shows ", listElement.size(), " of ",
                               maxElement, " enemies");
            break;
        }
        engine::SceneObject* copy = GetWorld().Instantiate(model->Owner(), &GetTransform());
        engine::Image* icon = copy ? copy->GetComponent<engine::Image>() : nullptr;
        // Without this exit a failing copy would keep the loop running forever, as the list would
        // not grow.
        if (!icon) break;
        listElement.push_back(icon);
    }
    // With 8 pooled icons, 5 enemies and 2 dead, icons 0 and 1 are dark, 2 to 4 light and 5 to 7
    // hidden.
    for (int i = 0; i < static_cast<int>(listElement.size()); ++i) {
        engine::Image* icon = listElement[i].Get();
        const bool used = i < maxElement;
        icon->Owner().SetActive(used);
        if (used) icon->sprite = i < GamePlayData::countEnemyDied ? darkSprite : lightSprite;
    }
}

void HorizontalUI::ReduceElement() {
    if (totalEnemyDie < 0 || totalEnemyDie >= static_cast<int>(listElement.size())) return;
    if (engine::Image* icon = listElement[totalEnemyDie].Get()) icon->sprite = darkSprite;
    totalEnemyDie += 1;
}

void HorizontalUI::Register(engine::Registry& r) {
    ENGINE_COMPONENT(r, HorizontalUI)
        .Field("lightSprite", &HorizontalUI::lightSprite)
        .Field("darkSprite", &HorizontalUI::darkSprite)
        .Field("elementTemplate", &HorizontalUI::elementTemplate)
        .Field("maxElement", &HorizontalUI::maxElement)
        .Field("totalEnemyDie", &HorizontalUI::totalEnemyDie);
}
