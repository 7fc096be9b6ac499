#include "app/DeveloperLevel.h"

#include "core/events/EventDispatcher.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "gameplay/level/GameController.h"
#include "gameplay/level/GamePlayData.h"
#include "screens/framework/BaseBox.h"

namespace app {

namespace {
// Frames the loaded level runs before play starts, so its objects have started.
constexpr int SettleFrames = 3;
// Frames to wait for the gameplay scene before giving up.
constexpr int SceneWaitFrames = 900;
} // namespace

void DeveloperLevel::BeforeFrame() {
    switch (_step) {
    case Step::SceneStart:
        // Waits for the gameplay scene (after a loading scene, if any); its first frame routes it, and
        // the level is loaded after that, over what the routing loaded.
        if (GameController::Instance) {
            _step = Step::Load;
            _frames = 0;
        } else if (++_frames > SceneWaitFrames) {
            _step = Step::Load;
        }
        return;
    case Step::Load: {
        GameController* game = GameController::Instance.Get();
        if (!game) {
            engine::Log::Error("--level ", _level,
                               ": the scene has no GameController, so no level is loaded");
            _step = Step::Failed;
            return;
        }
        for (BaseBox* screen : engine::World::Current().FindObjectsOfType<BaseBox>())
            screen->Owner().SetActive(false);
        game->LoadLevel(_level, false, false);
        _step = GamePlayData::levelData ? Step::Settle : Step::Failed;
        return;
    }
    case Step::Settle:
        if (++_frames < SettleFrames) return;
        GamePlayData::isPlay = true;
        EventDispatcher::Instance()->PostEvent(EventID::PlayGame);
        _step = Step::Playing;
        return;
    case Step::Playing:
    case Step::Failed:
        return;
    }
}

} // namespace app
