// The start of the app: a fresh world and data folder (a first open) from the loading scene to the
// first frame of the gameplay scene, with the loading screen's authored waits taken out, so what is
// measured is the work: the foundation's start, the stand-ins, the open count and gifts, the scene
// swap. Outside services are the stand-ins; the world-time and dynamic-id addresses point at a
// closed local port, so nothing waits on a network.

#include "BenchWorld.h"

#include "screens/loading/Loading.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

constexpr const char* ClosedPort = "http://127.0.0.1:1";

// The real assets, with the settings that name outside addresses pointed at the closed port.
std::string LocalAssets() {
    static const std::string root = [] {
        const fs::path real = engine::Resources::BuildRoot();
        const fs::path copy = fs::temp_directory_path() / "webrope-bench-startup-assets";
        std::error_code ec;
        fs::remove_all(copy, ec);
        fs::create_directories(copy / "Settings");
        for (const auto& entry : fs::directory_iterator(real)) {
            const std::string name = entry.path().filename().string();
            if (name != "Settings" && name != "RerozevavAppSettings.json")
                fs::create_directory_symlink(entry.path(), copy / name);
        }
        for (const auto& entry : fs::directory_iterator(real / "Settings"))
            if (entry.path().filename() != "WorldTime.json")
                fs::create_symlink(entry.path(), copy / "Settings" / entry.path().filename());
        std::ofstream(copy / "Settings" / "WorldTime.json")
            << R"({"$record": "WorldTimeSettings", "apiUrl": ")" << ClosedPort << R"(/api/ip"})";
        engine::Result<engine::Json> settings = engine::Resources::ReadJson("RerozevavAppSettings");
        engine::Json json = settings ? *settings : engine::Json::object();
        json["runtimeUrlAndroid"] = std::string(ClosedPort) + "/ids";
        json["crossPromotionUrl"] = ClosedPort;
        std::ofstream(copy / "RerozevavAppSettings.json") << json.dump(2);
        return copy.string();
    }();
    return root;
}

Loading* FindLoading(engine::World& world) {
    for (engine::SceneObject* object : world.Roots())
        if (Loading* screen = object->GetComponent<Loading>()) return screen;
    return nullptr;
}

void StartupToFirstGameplayFrame(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto b = std::make_unique<BenchWorld>();
        engine::Resources::SetRoot(LocalAssets());
        engine::Resources::ClearCache();
        state.ResumeTiming();

        if (!b->world->LoadScene("Loading")) return state.SkipWithError("the loading scene did not load");
        Loading* loading = FindLoading(*b->world);
        if (!loading) return state.SkipWithError("the loading scene has no Loading screen");
        // The bar finishes on its first frame, so only the start-up's own frames remain.
        loading->minTimeLoad = 0.0f;
        loading->maxTimeLoad = 1e-4f;
        int frames = 0;
        while (b->world->ActiveSceneName() != "GamePlay" && frames < 600) {
            b->Frame();
            ++frames;
        }
        if (b->world->ActiveSceneName() != "GamePlay")
            return state.SkipWithError("the gameplay scene never came");
        b->Frame();
        state.counters["frames"] = frames + 1;

        state.PauseTiming();
        b.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(StartupToFirstGameplayFrame)
    ->Name("Startup/LoadingToFirstGameplayFrame")
    ->Unit(benchmark::kMillisecond);

} // namespace
