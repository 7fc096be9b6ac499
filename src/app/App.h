#pragma once
// The desktop program: a window over the same world the tests run. It opens the first scene there
// is (the loading scene, else the gameplay scene), then runs frames: SDL events become the engine's
// input and app pause, the world runs its frame and draws it, the buffers swap, at most 60 frames
// a second.

#include "app/AppOptions.h"
#include "app/DeveloperLevel.h"
#include "app/FramePacer.h"
#include "app/FrameStats.h"
#include "app/GameWindow.h"
#include "app/InputMapper.h"
#include "app/audio/SdlAudioBackend.h"
#include "app/audio/SdlHapticsBackend.h"
#include "app/render/FrameRenderer.h"

#include <chrono>
#include <memory>
#include <optional>
#include <string>

namespace engine {
class ManualClock;
class World;
} // namespace engine

namespace app {

class App {
public:
    static constexpr const char* LoadingScene = "Loading";
    static constexpr const char* GamePlayScene = "GamePlay";

    explicit App(AppOptions options);
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    // Everything up to the first frame; false with one line in StartError() that says why.
    bool Start();
    const std::string& StartError() const { return _startError; }
    // Frames until the window closes or the asked frames have run; the exit code.
    int Run();
    // One pass of the loop: the waiting events, then, unless paused, a frame of the world drawn and
    // shown. False once the user has closed the window.
    bool Frame();

    // The scene the program opens: the loading scene when it is authored, else the gameplay scene.
    static std::string FirstScene();

    engine::World& World() { return *_world; }
    GameWindow& Window() { return _window; }
    FrameRenderer& Renderer() { return *_renderer; }
    SdlAudioBackend& Audio() { return *_audio; }
    const FrameStats& Stats() const { return _stats; }
    // Frames of the world run so far (paused passes are not frames).
    int FramesRun() const { return _framesRun; }
    bool Paused() const;
    // The next frame drawn is also written to `path` as a PNG.
    void CaptureNextFrame(const std::string& path) { _capturePath = path; }
    bool CaptureSucceeded() const { return _captureOk; }

private:
    class DrawSystem;
    void UpdateScreenSize();
    void DrawFrame();

    AppOptions _options;
    std::string _startError;
    GameWindow _window;
    std::unique_ptr<FrameRenderer> _renderer;
    std::unique_ptr<InputMapper> _input;
    std::shared_ptr<SdlAudioBackend> _audio;
    std::shared_ptr<SdlHapticsBackend> _haptics;
    std::shared_ptr<engine::ManualClock> _manualClock;
    std::unique_ptr<engine::World> _world;
    std::optional<DeveloperLevel> _level;
    FramePacer _pacer;
    FrameStats _stats;
    std::optional<std::chrono::steady_clock::time_point> _lastFrameStart;
    int _width = 0, _height = 0; // drawable pixels
    int _framesRun = 0;
    bool _started = false;
    bool _prefsOpen = false;
    std::string _capturePath;
    bool _captureOk = false;
};

} // namespace app
