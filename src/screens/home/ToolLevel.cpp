/*
 * Steps the saved level up or down by one, loads the result and shows it. Both buttons go through
 * SetLevel, and the label is read back from SystemData rather than kept here.
 */
#include "screens/home/ToolLevel.h"

#include "core/data/SystemData.h"
#include "engine/core/Registry.h"
#include "engine/ui/Text.h"
#include "gameplay/level/GameController.h"

#include <algorithm>
#include <string>

void ToolLevel::OnEnable() {
    ShowLevel();
}

void ToolLevel::TangLevel() {
    SetLevel(SystemData::Level() + 1);
}

void ToolLevel::GiamLevel() {
    SetLevel(SystemData::Level() - 1);
}

void ToolLevel::SetLevel(int level) {
    // Lowering from level 1 asks for 0, which becomes 1, so level 1 is loaded again.
    level = std::max(level, 1);
    SystemData::SetLevel(level);
    if (GameController* game = GameController::Instance.Get()) game->LoadLevel(level, false, false);
    ShowLevel();
}

void ToolLevel::ShowLevel() {
    if (engine::Text* label = textLevel.Get()) label->SetText(std::to_string(SystemData::Level()));
}

void ToolLevel::Register(engine::Registry& r) {
    ENGINE_COMPONENT(r, ToolLevel)
        .Field("textLevel", &ToolLevel::textLevel)
        .Method("TangLevel", &ToolLevel::TangLevel)
        .Method("GiamLevel", &ToolLevel::GiamLevel);
}
