#pragma once
// --level N, for developers and the window tests: the app opens the gameplay scene at once, and
// once it runs, level N is loaded through the game's own level loader (GameController) and
// played as the home screen's play button will start it. It adds nothing to the game.

namespace app {

class DeveloperLevel {
public:
    explicit DeveloperLevel(int level) : _level(level) {}
    // Before each frame of the world.
    void BeforeFrame();
    bool Playing() const { return _step == Step::Playing; }

private:
    enum class Step { Load, Settle, Playing, Failed };
    int _level;
    Step _step = Step::Load;
    int _frames = 0;
};

} // namespace app
