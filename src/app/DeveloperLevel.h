#pragma once
// --level N, for developers and the window tests: the app opens the gameplay scene at once; once
// the scene has run its start (the tutorial or the home screen), those screens are put away and
// level N is loaded through the game's own level loader (GameController) and played, so the window
// shows the level alone. It adds nothing to the game.

namespace app {

class DeveloperLevel {
public:
    explicit DeveloperLevel(int level) : _level(level) {}
    // Before each frame of the world.
    void BeforeFrame();
    bool Playing() const { return _step == Step::Playing; }

private:
    enum class Step { SceneStart, Load, Settle, Playing, Failed };
    int _level;
    Step _step = Step::SceneStart;
    int _frames = 0;
};

} // namespace app
