#pragma once
// The desktop program in the test process, in a real window (under xvfb-run): a fresh data folder,
// the real assets, level 1 in play through --level, and a fixed 1/60 s per frame. Input goes in as
// SDL events, the way the window delivers it; frames come back as the PNG the app writes.

#include "app/App.h"
#include "engine/core/Log.h"
#include "engine/math/Math.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Camera;
}

// A frame read back from its PNG. Points are screen pixels from the bottom-left, as the engine's.
struct Picture {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba; // rows from the top

    engine::Color At(int x, int y) const;
    engine::Color At(engine::Vec2 p) const;
    // Pixels inside the rectangle for which the test holds.
    template <typename F> int Count(const engine::Rect& r, F&& test) const {
        int n = 0;
        for (int y = static_cast<int>(r.yMin()); y < static_cast<int>(r.yMax()); ++y)
            for (int x = static_cast<int>(r.xMin()); x < static_cast<int>(r.xMax()); ++x)
                if (x >= 0 && y >= 0 && x < width && y < height && test(At(x, y))) ++n;
        return n;
    }
    int DistinctColours() const;
};

// Colours equal within `tolerance` per channel (0..1), alpha not compared.
bool Near(const engine::Color& a, const engine::Color& b, float tolerance = 3.0f / 255.0f);
// Some pixel within `radius` of the point has the colour.
bool NearPointHas(const Picture& picture, engine::Vec2 point, const engine::Color& colour, int radius = 2,
                  float tolerance = 3.0f / 255.0f);

class AppTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // Starts the app with these options and the test's data folder and fixed step; with level 1 in
    // play unless the test needs no level.
    void Start(app::AppOptions options = {}, bool level1 = true);

    app::App& App() { return *_app; }
    void Frames(int n);
    // Runs one frame and returns it as written to a PNG.
    Picture Capture();
    // Where a world point lands on the screen through the main camera.
    static engine::Vec2 OnScreen(const engine::Vec3& world);

    // SDL events as the window would deliver them (window units from the top-left).
    void PushMouse(Uint32 type, engine::Vec2 window);
    void PushWindowEvent(Uint8 event);
    void PushKey(SDL_Scancode scancode);
    // Window units from the top-left for a screen point (pixels from the bottom-left).
    engine::Vec2 ToWindow(engine::Vec2 screen) const;

    std::string dataDir;
    engine::LogCapture log;

private:
    std::unique_ptr<app::App> _app;
    int _captures = 0;
};
