/*
 * Runs the app one frame at a time for the window tests, with ways to put input in and read
 * pictures out. SetUp prepares clean engine state and a temporary folder, Start builds the app on
 * them, and TearDown undoes both. The Push methods only queue SDL events, so a test must run a
 * frame before it looks for their effect. Capture goes through a PNG on disk.
 */
#include "AppFixture.h"

#include "engine/core/MainThread.h"
#include "engine/core/StaticState.h"
#include "engine/render/Camera.h"
#include "engine/ui/TexturePixels.h"
#include "game/GameTypes.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

engine::Color Picture::At(int x, int y) const {
    // A point outside the picture reads as clear, so a search near an edge may run over it.
    if (x < 0 || y < 0 || x >= width || y >= height) return engine::Color::Clear();
    // Rows are stored from the top, so y = 0 reads the last one: at 540 x 960, pixel (0, 0) starts
    // at byte 959 * 540 * 4 = 2071440.
    size_t i = (static_cast<size_t>(height - 1 - y) * width + x) * 4;
    return {rgba[i] / 255.0f, rgba[i + 1] / 255.0f, rgba[i + 2] / 255.0f, rgba[i + 3] / 255.0f};
}

engine::Color Picture::At(engine::Vec2 p) const {
    // A plain cast would turn -0.5 into 0 and read a pixel inside the picture; floor gives -1,
    // which is outside.
    return At(static_cast<int>(std::floor(p.x)), static_cast<int>(std::floor(p.y)));
}

int Picture::DistinctColours() const {
    std::set<uint32_t> seen;
    // Alpha is left out of the packed value, so pixels that differ in alpha alone count once.
    for (size_t i = 0; i + 3 < rgba.size(); i += 4)
        seen.insert(rgba[i] << 16 | rgba[i + 1] << 8 | rgba[i + 2]);
    return static_cast<int>(seen.size());
}

bool Near(const engine::Color& a, const engine::Color& b, float tolerance) {
    return std::fabs(a.r - b.r) <= tolerance && std::fabs(a.g - b.g) <= tolerance &&
           std::fabs(a.b - b.b) <= tolerance;
}

bool NearPointHas(const Picture& picture, engine::Vec2 point, const engine::Color& colour, int radius,
                  float tolerance) {
    // The search covers a square, corners included: radius 2 looks at up to 25 pixels.
    for (int dy = -radius; dy <= radius; ++dy)
        for (int dx = -radius; dx <= radius; ++dx)
            if (Near(picture.At(static_cast<int>(point.x) + dx, static_cast<int>(point.y) + dy), colour,
                     tolerance))
                return true;
    return false;
}

void AppTest::SetUp() {
    const char* display = std::getenv("DISPLAY");
    // The skip returns from this SetUp only, so a derived SetUp has to check IsSkipped before it
    // calls Start.
    if (!display || !*display)
        GTEST_SKIP() << "no display: the window tests run under xvfb-run, as ctest runs them";
    // A sound device that needs no hardware, so the mixer path runs too.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    engine::Log::SetConsoleLevel(engine::LogLevel::Error);
    RegisterGameTypes();
    engine::StaticState::ResetAll();
    engine::MainThread::Clear();
    std::string pattern = (std::filesystem::temp_directory_path() / "webrope-app-XXXXXX").string();
    // mkdtemp writes the chosen name over the X characters in place, so pattern holds the real
    // folder afterwards.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dataDir = pattern;
}

void AppTest::Start(app::AppOptions options, bool level1) {
    // The data folder and fixed step replace whatever the caller set, while level and scene keep
    // the caller's values unless the lines below change them.
    options.dataDir = dataDir;
    options.fixedStep = true;
    if (level1) options.level = 1;
    // The window tests draw the gameplay scene unless they name another.
    if (options.scene.empty()) options.scene = "GamePlay";
    _app = std::make_unique<app::App>(options);
    ASSERT_TRUE(_app->Start()) << _app->StartError();
}

void AppTest::TearDown() {
    // The app goes first, while the static state and the folder it was started with still exist.
    _app.reset();
    engine::StaticState::ResetAll();
    engine::MainThread::Clear();
    std::error_code ec;
    // The folder name is empty when SetUp skipped, as TearDown runs then too; the error code keeps
    // a failed removal from throwing.
    if (!dataDir.empty()) std::filesystem::remove_all(dataDir, ec);
}

void AppTest::Frames(int n) {
    // A failed assertion leaves this helper but not the calling test, which goes on with its next
    // line.
    for (int i = 0; i < n; ++i)
        ASSERT_TRUE(_app->Frame());
}

Picture AppTest::Capture() {
    // A new number for each capture keeps an earlier picture from being read as this one.
    std::string path = dataDir + "/frame" + std::to_string(_captures++) + ".png";
    _app->CaptureNextFrame(path);
    Frames(1);
    Picture picture;
    EXPECT_TRUE(_app->CaptureSucceeded()) << "no frame was written to " << path;
    std::ifstream file(path, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    auto pixels = engine::TexturePixels::Decode(bytes, path);
    if (!pixels) {
        ADD_FAILURE() << path << " does not read back as a PNG";
        return picture;
    }
    picture.width = pixels->width;
    picture.height = pixels->height;
    picture.rgba = pixels->rgba;
    return picture;
}

engine::Vec2 AppTest::OnScreen(const engine::Vec3& world) {
    engine::Camera* camera = engine::Camera::Main();
    EXPECT_NE(camera, nullptr) << "no main camera";
    if (!camera) return {};
    return camera->WorldToScreenPoint(world).xy();
}

engine::Vec2 AppTest::ToWindow(engine::Vec2 screen) const {
    float sx = 1.0f, sy = 1.0f;
    _app->Window().PixelScale(sx, sy);
    int w = 0, h = 0;
    _app->Window().DrawableSize(w, h);
    // Flips y in pixels first, then scales to window units: with height 960 and scale 2, screen
    // (100, 760) becomes (50, 100).
    return {screen.x / sx, (static_cast<float>(h) - screen.y) / sy};
}

void AppTest::PushMouse(Uint32 type, engine::Vec2 window) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.windowID = _app->Window().Id();
        e.motion.which = 0;
        // The motion says the left button is held whether or not a press was pushed before it.
        e.motion.state = SDL_BUTTON_LMASK;
        e.motion.x = static_cast<Sint32>(std::lround(window.x));
        e.motion.y = static_cast<Sint32>(std::lround(window.y));
    } else {
        e.button.windowID = _app->Window().Id();
        e.button.which = 0;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.clicks = 1;
        e.button.x = static_cast<Sint32>(std::lround(window.x));
        e.button.y = static_cast<Sint32>(std::lround(window.y));
    }
    // SDL returns 0 for an event that a filter dropped and a negative number on error, so 1 alone
    // means it was queued.
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
}

void AppTest::PushWindowEvent(Uint8 event) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = _app->Window().Id();
    e.window.event = event;
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
}

void AppTest::PushKey(SDL_Scancode scancode) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.windowID = _app->Window().Id();
    e.key.state = SDL_PRESSED;
    e.key.keysym.scancode = scancode;
    // Looked up from the current keyboard layout, so that the symbol agrees with the scancode.
    e.key.keysym.sym = SDL_GetKeyFromScancode(scancode);
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
}
