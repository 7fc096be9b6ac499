/*
 * Drives the home screen from the saved level and the current game mode. Each enabling recolours
 * the level strip and registers for two events: LevelLoadDone refreshes the label and mode
 * buttons, and PlayGame closes the screen. Starting play goes through the fade-out first, and the
 * game and its canvas start from the close callback. The other buttons open their screens
 * directly, without the popup queue.
 */
#include "screens/home/HomeCanvas.h"

#include "core/data/GameData.h"
#include "core/data/SystemData.h"
#include "core/events/EventDispatcherExtension.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "gameplay/level/GameConstants.h"
#include "gameplay/level/GameController.h"
#include "gameplay/level/GamePlayData.h"
#include "screens/home/ToolLevel.h"
#include "screens/ingame/GameCanvas.h"
#include "screens/popups/PopupRate.h"
#include "screens/popups/PopupSetting.h"
#include "screens/skins/SkinCanvas.h"
#include "screens/special/PopupLevelSpecial.h"
#include "screens/special/PopupSuggestModeSpecial.h"

#include <string>

namespace {
// Number of levels in one block of the strip; the first level of a block and its preview picture
// are both worked out from it.
constexpr int Block = 5;
// The special levels are offered from this level on.
constexpr int SpecialFromLevel = 6;
const engine::Color Passed(0.0f, 1.0f, 0.0f, 1.0f);
const engine::Color Current(1.0f, 0.92156863f, 0.015686275f, 1.0f);
const engine::Color ToCome(1.0f, 1.0f, 1.0f, 1.0f);
} // namespace

void HomeCanvas::OnCreate() {
    BaseBox::OnCreate();
    Instance = this;
    if (ToolLevel* levelTool = tool.Get()) levelTool->Owner().SetActive(false);
}

void HomeCanvas::OnStart() {
    // Level 4 is the lowest that passes. With an open count of 1 for the day, a total of 2 passes
    // and a total of 1 does not, so the very first open never asks.
    if (!GameData::Rate() && SystemData::Level() > 3 && SystemData::CountOpenInOneDay() == 1 &&
        SystemData::CountAppOpen() > 1)
        if (BaseBox* rate = Quenworth::Scripts::GameUI::Popup::PopupRate::Setup()) rate->Show();
}

void HomeCanvas::OnEnable() {
    BaseBox::OnEnable();
    HandleProgress();
    EventDispatcherExtension::RegisterListener(this, EventID::LevelLoadDone, &HomeCanvas::UpdateUIByModeGame);
    EventDispatcherExtension::RegisterListener(this, EventID::PlayGame, &HomeCanvas::OnGamePlay);
    if (GameData::PrepareToDisplaySuggestNewModeAtHome()) {
        if (PopupSuggestModeSpecial* suggestion = PopupSuggestModeSpecial::GetInstance()) suggestion->Show();
        // Cleared even when no popup could be made, so one setting of the flag leads to one
        // attempt.
        GameData::SetPrepareToDisplaySuggestNewModeAtHome(false);
    }
}

void HomeCanvas::OnDisable() {
    // The base call runs the close callbacks, so these still find both listeners registered.
    BaseBox::OnDisable();
    EventDispatcherExtension::RemoveListener(this, EventID::LevelLoadDone, &HomeCanvas::UpdateUIByModeGame);
    EventDispatcherExtension::RemoveListener(this, EventID::PlayGame, &HomeCanvas::OnGamePlay);
}

void HomeCanvas::Show() {
    BaseBox::Show();
    // Refreshed here as well as on LevelLoadDone, so the label is right when no level load follows
    // the showing. The payload is not read, so an empty one will do.
    UpdateUIByModeGame({});
}

void HomeCanvas::UpdateUIByModeGame(const std::any&) {
    const bool special = GamePlayData::isSpecialMode;
    if (engine::Text* label = textLevel.Get())
        label->SetText(special ? "SPECIAL LEVEL " + std::to_string(GamePlayData::level)
                               : "LEVEL " + std::to_string(SystemData::Level()));
    if (engine::SceneObject* button = btnSpecialGame.Get())
        button->SetActive(!special && SystemData::Level() >= SpecialFromLevel);
    if (engine::SceneObject* button = btnMainGame.Get()) button->SetActive(special);
}

void HomeCanvas::OnGamePlay(const std::any&) {
    Close();
}

void HomeCanvas::PlayGame() {
    // The callback runs when the fade-out has ended and the object deactivates. It captures
    // nothing from this screen, and the game canvas is enabled last, which gives it a higher
    // sorting order than home had.
    Close([] {
        if (GameController* game = GameController::Instance.Get()) game->PlayGame();
        if (GameCanvas* screen = GameCanvas::Setup()) screen->Show();
    });
}

void HomeCanvas::OnTapToStart() {
    PlayGame();
}

void HomeCanvas::OnClickMainGame() {
    // The screen stays open; its label and buttons change when LevelLoadDone reaches
    // UpdateUIByModeGame.
    if (GameController* game = GameController::Instance.Get())
        game->LoadLevel(SystemData::Level(), false, false);
}

void HomeCanvas::OpenSetting() {
    if (BaseBox* settings = PopupSetting::Setup()) settings->Show();
}

void HomeCanvas::OpenSkin() {
    if (SkinCanvas* shop = SkinCanvas::Setup()) shop->Show();
}

void HomeCanvas::OpenLevelSpecial() {
    if (PopupLevelSpecial* list = PopupLevelSpecial::GetInstance()) list->Show();
}

void HomeCanvas::HandleProgress() {
    int level = SystemData::Level();
    // Levels beyond the last are folded into 10 to 59 for the strip only: were 123 above MaxLevel,
    // it would count as 33 here, while the label still shows 123.
    if (level > GameConstants::MaxLevel) level = level % 50 + 10;
    // First level of the block. Level 8 gives 5 * 1 + 1 = 6. A multiple of five ends its block and
    // needs its own case: 10 gives 6, where the general formula would give 11.
    const int first = level % Block == 0 ? level - (Block - 1) : Block * (level / Block) + 1;
    // The empty check also keeps the remainder below from dividing by zero. Levels 1 to 5 give
    // index 1 and 6 to 10 give index 2, wrapping at the list's size, so with four pictures levels
    // 16 to 20 use index 0.
    if (!listSpritePreviewLevel.empty())
        if (engine::Image* preview = previewLevel.Get())
            preview->sprite = listSpritePreviewLevel[(first / Block + 1) % listSpritePreviewLevel.size()];
    for (int i = 0; i < static_cast<int>(levelElements.size()); ++i) {
        engine::Image* mark = levelElements[i].Get();
        if (!mark) continue;
        // The position in the list decides the level, so a missing mark is skipped without
        // shifting the others. At level 8 the marks stand for 6 to 10: 6 and 7 are passed, 8 is
        // current, 9 and 10 are to come.
        const int shown = first + i;
        mark->color = shown < level ? Passed : shown == level ? Current : ToCome;
    }
}

void HomeCanvas::Register(engine::Registry& r) {
    ENGINE_COMPONENT(r, HomeCanvas)
        .Base<BaseBox>()
        .Field("levelElements", &HomeCanvas::levelElements)
        .Field("listSpritePreviewLevel", &HomeCanvas::listSpritePreviewLevel)
        .Field("textLevel", &HomeCanvas::textLevel)
        .Field("tool", &HomeCanvas::tool)
        .Field("previewLevel", &HomeCanvas::previewLevel)
        .Field("btnMainGame", &HomeCanvas::btnMainGame)
        .Field("btnSpecialGame", &HomeCanvas::btnSpecialGame)
        .Method("PlayGame", &HomeCanvas::PlayGame)
        .Method("OnTapToStart", &HomeCanvas::OnTapToStart)
        .Method("OnClickMainGame", &HomeCanvas::OnClickMainGame)
        .Method("OpenSetting", &HomeCanvas::OpenSetting)
        .Method("OpenSkin", &HomeCanvas::OpenSkin)
        .Method("OpenLevelSpecial", &HomeCanvas::OpenLevelSpecial)
        .Method("HandleProgress", &HomeCanvas::HandleProgress);
}
