#include "gameplay/level/BaseLevelController.h"

#include "core/utils/GameHelper.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"
#include "gameplay/level/LevelData.h"

namespace GameResources::Scripts::Controllers {

LevelData* BaseLevelController::LoadLevel(int index, bool isSpecialMode, bool isTutorial) {
    if (levelObject) DestroyLevel();
    if (!OnBeginLoad.Empty()) OnBeginLoad.Raise(std::any(index));

    const std::string& prefix = isTutorial ? pathLevelTutorial : (isSpecialMode ? pathSpecial : path);
    const std::string resourcePath = prefix + std::to_string(index);
    std::shared_ptr<const engine::Template> levelTemplate =
        engine::Resources::Load<engine::Template>(resourcePath);
    if (!levelTemplate) {
        engine::Log::Error("BaseLevelController: level template '", resourcePath, "' (assets/", resourcePath,
                           ".json) is missing or unreadable; no level is loaded");
        return nullptr;
    }
    // At the template's own position, at the top of the scene.
    engine::SceneObject* root = GetWorld().Instantiate(*levelTemplate);
    LevelData* data = root ? root->GetComponent<LevelData>() : nullptr;
    if (!data) {
        engine::Log::Error("BaseLevelController: level template '", resourcePath,
                           "' has no LevelData on its root; no level is loaded");
        // Switched off at once like a level that is replaced, so it hears nothing more this frame.
        if (root) GameHelper::DeactivateAndDestroy(*root);
        return nullptr;
    }
    levelObject = data;
    level = index;
    if (!OnFinishLoad.Empty()) OnFinishLoad.Raise(std::any(index));
    return data;
}

void BaseLevelController::DestroyLevel() {
    LevelData* live = levelObject.Get();
    if (!live) return;
    if (!OnBeginDestroy.Empty()) OnBeginDestroy.Raise(std::any(level));
    // Disabling at once makes the old level's components leave the bus before the next level's
    // components join it; the object itself goes at the end of the frame.
    GameHelper::DeactivateAndDestroy(live->Owner());
    if (!OnFinishDestroy.Empty()) OnFinishDestroy.Raise(std::any(level));
    level = 0;
    levelObject.Reset();
}

void BaseLevelController::Register(engine::Registry& r) {
    ENGINE_COMPONENT(r, BaseLevelController)
        .Field("path", &BaseLevelController::path)
        .Field("pathSpecial", &BaseLevelController::pathSpecial)
        .Field("pathLevelTutorial", &BaseLevelController::pathLevelTutorial)
        .Method("DestroyLevel", &BaseLevelController::DestroyLevel);
}

} // namespace GameResources::Scripts::Controllers
