/*
 * Owns the window, renderer, sound and world and drives them frame by frame. Start builds them in
 * order of dependence and must succeed before Run does any work. Run repeats Frame, whose world
 * tick comes back through DrawSystem into DrawFrame, so drawing happens inside the tick and before
 * the buffers swap. Audio, haptics and text measuring reach the engine through global hooks to
 * objects owned here.
 */
#include "app/App.h"

#include "app/render/Screenshot.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/prefs/Prefs.h"
#include "engine/system/AppInfo.h"
#include "engine/system/Audio.h"
#include "engine/system/Haptics.h"
#include "engine/system/Screen.h"
#include "engine/ui/TextMetrics.h"
#include "game/GameTypes.h"

#include <SDL.h>

#include <iostream>

namespace app {

using SteadyTime = std::chrono::steady_clock;

// Draws the world in the frame's drawing phase, after layout and before the frame's destroys.
class App::DrawSystem final : public engine::WorldSystem {
public:
    explicit DrawSystem(App& app) : _app(app) {}
    void OnDraw() override { _app.DrawFrame(); }

private:
    App& _app;
};

App::App(AppOptions options) : _options(std::move(options)) {}

// The hooks go first because the measuring one holds a reference into the renderer. The world is
// destroyed before the renderer and sound, and the prefs close last. After a failed Start some of
// these pointers are still null, which reset accepts.
App::~App() {
    engine::Audio::SetBackend(nullptr);
    engine::Haptics::SetBackend(nullptr);
    engine::TextMetrics::SetMeasure(nullptr);
    _world.reset();
    _renderer.reset();
    _audio.reset();
    _haptics.reset();
    if (_prefsOpen) engine::Prefs::Close();
}

std::string App::FirstScene() {
    return engine::Resources::Exists(std::string("Scenes/") + LoadingScene) ? LoadingScene : GamePlayScene;
}

bool App::Start() {
    if (!_window.Open("Web Rope", _options.width, _options.height, false, _startError)) return false;
    _renderer = std::make_unique<FrameRenderer>();
    if (!_renderer->Init()) {
        _startError = "the renderer does not start (see the log above)";
        return false;
    }
    _input = std::make_unique<InputMapper>(_window, _renderer->Ads());

    RegisterGameTypes();
    if (!_options.dataDir.empty()) engine::AppInfo::SetPersistentDataPath(_options.dataDir);
    engine::Resources::SetRoot(_options.assetsDir.empty() ? engine::Resources::BuildRoot()
                                                          : _options.assetsDir);
    engine::AppInfo::SetTargetFrameRate(60);
    // The path depends on the data folder, so that is set earlier. A failed open does not stop the
    // start; it only tells the destructor there is nothing to close.
    _prefsOpen = engine::Prefs::Open(engine::AppInfo::PersistentDataPath() + "/prefs.sqlite");
    UpdateScreenSize();
    float scaleX = 1.0f, scaleY = 1.0f;
    _window.PixelScale(scaleX, scaleY);
    // A pixel scale of 1 counts as 160 dpi, so a scale of 2 gives 320.
    engine::Screen::SetDpi(160.0f * scaleY);
    TextDrawer& text = _renderer->Text();
    engine::TextMetrics::SetMeasure([&text](const std::string& s, int size, engine::FontStyle style,
                                            float spacing) { return text.Measure(s, size, style, spacing); });

    _audio = std::make_shared<SdlAudioBackend>();
    // A backend that does not open is not installed, but the object stays, since Frame updates it
    // every time.
    if (_audio->Open(engine::Resources::Root() + "/Sounds")) engine::Audio::SetBackend(_audio);
    _haptics = std::make_shared<SdlHapticsBackend>();
    if (_haptics->Open()) engine::Haptics::SetBackend(_haptics);

    std::shared_ptr<engine::Clock> clock;
    if (_options.fixedStep) {
        _manualClock = std::make_shared<engine::ManualClock>();
        clock = _manualClock;
    } else {
        clock = std::make_shared<engine::SteadyClock>();
    }
    _world = std::make_unique<engine::World>(clock);
    _world->AddSystem(std::make_unique<DrawSystem>(*this));
    // A developer's level is played in the gameplay scene, so it skips the loading screen.
    std::string scene = !_options.scene.empty() ? _options.scene
                        : _options.level > 0    ? GamePlayScene
                                                : FirstScene();
    if (!_world->LoadScene(scene)) {
        _startError = "the scene " + scene + " does not load (see the log above)";
        return false;
    }
    // Nothing is loaded yet: BeforeFrame does that over the coming frames.
    if (_options.level > 0) _level.emplace(_options.level);
    _started = true;
    return true;
}

bool App::Paused() const {
    return _world && _world->AppPaused();
}

void App::UpdateScreenSize() {
    int w = 0, h = 0;
    _window.DrawableSize(w, h);
    // An empty drawable keeps the last usable size, and an unchanged one is not announced again.
    if (w <= 0 || h <= 0 || (w == _width && h == _height)) return;
    _width = w;
    _height = h;
    engine::Screen::SetSize(w, h);
}

void App::DrawFrame() {
    _renderer->Draw(*_world, _width, _height);
    if (_capturePath.empty()) return;
    // The pixels are read here, before Frame swaps the buffers. Clearing the path afterwards makes
    // each request good for one picture.
    _captureOk =
        Screenshot::WritePng(_capturePath, _width, _height, FrameRenderer::ReadPixels(_width, _height));
    _capturePath.clear();
}

bool App::Frame() {
    SDL_Event event;
    while (SDL_PollEvent(&event))
        _input->Handle(event);
    if (_input->QuitRequested()) return false;
    bool pause = _input->WantsPause();
    if (pause != _world->AppPaused()) {
        // Both timers restart on a change of pause, so the time spent paused is not counted as one
        // very long frame.
        _world->SetAppPaused(pause);
        _pacer.Reset();
        _lastFrameStart.reset();
    }
    if (pause) return true;

    SteadyTime::time_point start = SteadyTime::now();
    if (_lastFrameStart) _stats.AddInterval(std::chrono::duration<double>(start - *_lastFrameStart).count());
    _lastFrameStart = start;
    UpdateScreenSize();
    if (_manualClock) _manualClock->Advance(1.0 / 60.0);
    if (_level) _level->BeforeFrame();
    _world->Tick();
    _audio->Update();
    _window.Swap();
    // The work time includes the swap and any wait inside it, but not the pacer's wait in Run.
    _stats.AddWork(std::chrono::duration<double>(SteadyTime::now() - start).count());
    ++_framesRun;
    return true;
}

int App::Run() {
    if (!_started) return 1;
    while (true) {
        // With 3 frames asked for, this is true once 2 have run. With 0 it is never true.
        bool last = _options.frames > 0 && _framesRun + 1 == _options.frames;
        if (last && !_options.screenshot.empty()) CaptureNextFrame(_options.screenshot);
        int before = _framesRun;
        if (!Frame()) break;
        // Frame returns true for a paused pass too, so only the unchanged count tells them apart.
        // Waiting with a null event leaves the event queued for the next Frame to handle.
        if (_framesRun == before) {
            // Paused: no frames until the window is back.
            SDL_WaitEventTimeout(nullptr, 100);
            continue;
        }
        if (last) {
            if (!_options.screenshot.empty() && !_captureOk) return 1;
            break;
        }
        if (!_options.fixedStep) _pacer.Wait();
    }
    if (_options.stats) std::cout << "webrope: " << _stats.Report() << std::endl;
    return 0;
}

} // namespace app
