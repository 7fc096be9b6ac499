// The desktop app's drawing of a Level_1 frame at 540x960 into an offscreen target: the CPU cost of
// building and submitting the frame, and the same with the GL driver's work waited for.

#include "BenchWorld.h"

#include "app/DeveloperLevel.h"
#include "app/GameWindow.h"
#include "app/render/FrameRenderer.h"
#include "app/render/OffscreenTarget.h"
#include "engine/system/Screen.h"
#include "engine/ui/TextMetrics.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

constexpr int Width = 540;
constexpr int Height = 960;

// A hidden window with its GL context (no display needed), the renderer, and level 1 in play.
class DrawBench {
public:
    bool Start(benchmark::State& state) {
        std::string error;
        if (!window.Open("bench", Width, Height, true, error)) {
            state.SkipWithError(error.c_str());
            return false;
        }
        renderer = std::make_unique<app::FrameRenderer>();
        if (!renderer->Init() || !target.Create(Width, Height)) {
            state.SkipWithError("the renderer does not start");
            return false;
        }
        engine::Screen::SetSize(Width, Height);
        app::TextDrawer& text = renderer->Text();
        engine::TextMetrics::SetMeasure(
            [&text](const std::string& s, int size, engine::FontStyle style, float spacing) {
                return text.Measure(s, size, style, spacing);
            });
        if (!world.world->LoadScene("GamePlay")) {
            state.SkipWithError("no gameplay scene");
            return false;
        }
        app::DeveloperLevel level(1);
        for (int i = 0; i < 60; ++i) {
            level.BeforeFrame();
            world.Frame();
        }
        if (!level.Playing()) {
            state.SkipWithError("level 1 is not in play");
            return false;
        }
        target.Bind();
        // Pictures and glyphs go up in the first frames; the benchmark measures the frames after.
        for (int i = 0; i < 3; ++i)
            renderer->Draw(*world.world, Width, Height);
        glFinish();
        return true;
    }
    ~DrawBench() {
        engine::TextMetrics::SetMeasure(nullptr);
        engine::Screen::Reset();
    }

    BenchWorld world;
    app::GameWindow window;
    std::unique_ptr<app::FrameRenderer> renderer;
    app::OffscreenTarget target;
};

void Report(benchmark::State& state, const app::FrameRenderer& renderer) {
    state.counters["draw_calls"] = renderer.LastFrame().drawCalls;
    state.counters["glyphs"] = renderer.LastFrame().glyphs;
}

// What the app's thread spends on a frame's drawing: walking the scene, building batches, submitting.
void BM_AppDrawLevel1Frame(benchmark::State& state) {
    DrawBench b;
    if (!b.Start(state)) return;
    for (auto _ : state) {
        b.renderer->Draw(*b.world.world, Width, Height);
        // Keeps the driver's queue from growing without bound; not part of the measure.
        state.PauseTiming();
        glFinish();
        state.ResumeTiming();
    }
    Report(state, *b.renderer);
}
BENCHMARK(BM_AppDrawLevel1Frame)->Unit(benchmark::kMicrosecond);

// The same frame with the driver's rasterising waited for (Mesa's software renderer here).
void BM_AppDrawLevel1FrameFinished(benchmark::State& state) {
    DrawBench b;
    if (!b.Start(state)) return;
    for (auto _ : state) {
        b.renderer->Draw(*b.world.world, Width, Height);
        glFinish();
    }
    Report(state, *b.renderer);
}
BENCHMARK(BM_AppDrawLevel1FrameFinished)->Unit(benchmark::kMicrosecond);

} // namespace
