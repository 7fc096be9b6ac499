#include "app/DeveloperLevel.h"

#include "core/events/EventDispatcher.h"
#include "engine/core/Log.h"
#include "gameplay/level/GameController.h"
#include "gameplay/level/GamePlayData.h"

namespace app {

namespace {
// Frames the loaded level runs before play starts, so its objects have started.
constexpr int kSettleFrames = 3;
} // namespace

void DeveloperLevel::BeforeFrame() {
    switch (_step) {
    case Step::Load: {
        GameController* game = GameController::Instance.Get();
        if (!game) {
            engine::Log::Error("--level ", _level,
                               ": the scene has no GameController, so no level is loaded");
            _step = Step::Failed;
            return;
        }
        game->LoadLevel(_level, false, false);
        _step = GamePlayData::levelData ? Step::Settle : Step::Failed;
        return;
    }
    case Step::Settle:
        if (++_frames < kSettleFrames) return;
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
