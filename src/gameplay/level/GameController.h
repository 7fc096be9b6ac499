#pragma once
// The gameplay scene's controller; screens call its operations. Level loading lives here; the rest
// of the level flow is added beside it.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Registry;
}
class LevelController;

class GameController : public engine::Component {
public:
    // Set when created; the last one wins.
    static inline engine::Ref<GameController> Instance;

    // The only entry that loads a level: resets the running-level record, turns the level number
    // into a file index, replaces the live level and posts LevelLoadDone.
    void LoadLevel(int levelPlay, bool isSpecialMode, bool isTutorial);

    static void Register(engine::Registry& r);

protected:
    void OnCreate() override;

private:
    engine::Ref<LevelController> _levelController;
};
