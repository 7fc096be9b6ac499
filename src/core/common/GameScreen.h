#pragma once
// Which of the two scenes runs: set by the loading screen and by the level flow, read where the
// behaviour differs between them (the skin unlock sound).

namespace engine {
class Registry;
}

enum class ScreenName { Loading = 0, GamePlay = 1 };

class GameScreen {
public:
    static inline ScreenName Name = ScreenName::Loading;

    // Names the enum and registers the reset for tests.
    static void Register(engine::Registry& r);
};
