// Finds a solution for one level and writes its file: shots are tried one after another, each from
// a fresh headless world that replays the shots kept so far, and the shot that leaves the most
// enemies dead without the character dying (then the one keeping most stars, then most points, then
// the one landing nearest a living enemy) is kept, until the level is won.
//
//   level_solver Levels/Level_4 [--out FILE] [--step DEGREES] [--shots N]

#include "solver/LevelReplay.h"

#include "core/events/EventDispatcher.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/core/Resources.h"
#include "engine/core/StaticState.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Camera.h"
#include "engine/system/AppInfo.h"
#include "engine/system/ManualWallClock.h"
#include "engine/system/Random.h"
#include "engine/system/WallClock.h"
#include "engine/web/Web.h"
#include "game/GameTypes.h"
#include "gameplay/level/GameController.h"
#include "gameplay/level/GamePlayData.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <limits>
#include <memory>
#include <optional>
#include <regex>
#include <string>
#include <tuple>

namespace {

constexpr float FrameSeconds = 1.0f / 60.0f;
// Seconds from one shot to the next: the flight and the landing fit in it.
constexpr float ShotSpacing = 3.0f;
// The finger's drag: 80 px from the middle of a portrait screen, held for four frames.
constexpr float DragLength = 80.0f;
constexpr float Hold = 4.0f / 60.0f;

// The gameplay scene in a headless world, set up as the level tests set theirs up, so a solution
// found here replays the same there.
class Session {
public:
    bool Start(const std::string& folder, int number) {
        engine::Log::SetConsoleLevel(engine::LogLevel::Error);
        RegisterGameTypes();
        engine::StaticState::ResetAll();
        engine::MainThread::Clear();
        engine::Web::SetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
        std::string pattern = (std::filesystem::temp_directory_path() / "webrope-solver-XXXXXX").string();
        if (!mkdtemp(pattern.data())) return false;
        _dataDir = pattern;
        engine::AppInfo::SetPersistentDataPath(_dataDir);
        if (!engine::Prefs::Open(_dataDir + "/prefs.sqlite")) return false;
        engine::Resources::SetRoot(engine::Resources::BuildRoot());
        engine::WallClock::SetCurrent(std::make_shared<engine::ManualWallClock>(1772442000.0, 7 * 3600));
        engine::Random::InitState(12345);
        _clock = std::make_shared<engine::ManualClock>();
        _world = std::make_unique<engine::World>(_clock);
        engine::Input::Reset();
        if (!_world->LoadScene("GamePlay")) return false;
        if (engine::Camera* camera = engine::Camera::Main()) camera->SetAspect(540.0f / 960.0f);
        Frame();

        engine::Input::Reset();
        engine::Random::InitState(12345);
        GameController* game = GameController::Instance.Get();
        if (!game) return false;
        game->LoadLevel(number, folder == "LevelsSpecial", folder == "LevelsTutorial");
        Frame();
        Frame();
        if (!GamePlayData::levelData) return false;
        GamePlayData::isPlay = true;
        EventDispatcher::Instance()->PostEvent(EventID::PlayGame);
        return true;
    }
    ~Session() {
        engine::Input::Reset();
        _world.reset();
        engine::StaticState::ResetAll();
        engine::MainThread::Clear();
        engine::Prefs::Close();
        engine::WallClock::SetCurrent(nullptr);
        std::error_code ec;
        if (!_dataDir.empty()) std::filesystem::remove_all(_dataDir, ec);
    }
    void Frame() {
        _clock->Advance(FrameSeconds);
        _world->Tick();
    }

private:
    std::string _dataDir;
    std::shared_ptr<engine::ManualClock> _clock;
    std::unique_ptr<engine::World> _world;
};

struct Outcome {
    EndState end;
    int dead = 0;
};

std::optional<Outcome> Try(const std::string& folder, int number, const Solution& solution) {
    Session session;
    if (!session.Start(folder, number)) return std::nullopt;
    Outcome out;
    out.end = Replay(
        solution, [&] { session.Frame(); }, FrameSeconds);
    out.dead = GamePlayData::countEnemyDied;
    return out;
}

int Usage() {
    std::cerr << "usage: level_solver <Folder>/Level_<n> [--out FILE] [--step DEGREES] [--shots N]\n";
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) return Usage();
    const std::string level = argv[1];
    std::smatch match;
    static const std::regex pattern("(Levels|LevelsTutorial|LevelsSpecial)/Level_([1-9][0-9]*)");
    if (!std::regex_match(level, match, pattern)) return Usage();
    const std::string folder = match[1].str();
    const int number = std::stoi(match[2].str());
    const bool special = folder == "LevelsSpecial";
    std::string out =
        std::string(WEBROPE_LEVEL_SOLUTIONS_DIR) + "/" + folder + "_Level_" + match[2].str() + ".json";
    int step = 20;
    int maxShots = 12;
    for (int i = 2; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        if (option == "--out")
            out = argv[i + 1];
        else if (option == "--step")
            step = std::atoi(argv[i + 1]);
        else if (option == "--shots")
            maxShots = std::atoi(argv[i + 1]);
        else
            return Usage();
    }
    if (step <= 0 || step > 180 || maxShots <= 0) return Usage();
    if (!engine::Resources::Exists(level)) {
        std::cerr << "level_solver: assets/" << level << ".json does not exist\n";
        return 1;
    }

    Solution solution;
    solution.level = level;
    const engine::Vec2 anchor(270.0f, 480.0f);
    for (int n = 0; n < maxShots; ++n) {
        const float at = 2.0f * FrameSeconds + static_cast<float>(n) * ShotSpacing;
        std::optional<Solution> best;
        std::optional<Outcome> bestOutcome;
        float bestNearest = std::numeric_limits<float>::infinity();
        for (int degrees = 0; degrees < 360; degrees += step) {
            const float a = static_cast<float>(degrees) * 3.14159265f / 180.0f;
            Solution candidate = solution;
            candidate.shots.push_back(
                {at, anchor, anchor + engine::Vec2(std::cos(a), std::sin(a)) * DragLength, Hold});
            candidate.timeLimit = at + ShotSpacing;
            std::optional<Outcome> outcome = Try(folder, number, candidate);
            if (!outcome) {
                std::cerr << "level_solver: " << level << " does not load\n";
                return 1;
            }
            if (outcome->end.characterDied) continue;
            // Between shots that kill as many, the one that loses fewer stars, then the one that
            // leaves the character more points, then the one that lands nearest a living enemy leads;
            // in a special level nearest one the character can beat, while there is one.
            float nearest = std::numeric_limits<float>::infinity();
            float nearestBeatable = std::numeric_limits<float>::infinity();
            for (const EnemyEndState& enemy : outcome->end.enemies) {
                if (enemy.died) continue;
                const float d = engine::Vec3::Distance(enemy.position, outcome->end.player);
                nearest = std::min(nearest, d);
                if (enemy.health <= outcome->end.points) nearestBeatable = std::min(nearestBeatable, d);
            }
            if (special && nearestBeatable < std::numeric_limits<float>::infinity())
                nearest = nearestBeatable;
            const auto rank = [](const Outcome& o, float near) {
                return std::make_tuple(o.end.won, o.dead, o.end.stars, o.end.points, -near);
            };
            if (!bestOutcome || rank(*outcome, nearest) > rank(*bestOutcome, bestNearest)) {
                bestOutcome = outcome;
                bestNearest = nearest;
                best = candidate;
            }
        }
        if (!best) break;
        if (bestOutcome->end.won) {
            best->timeLimit = std::ceil(bestOutcome->end.time) + 5.0f;
            if (!WriteSolution(out, *best)) {
                std::cerr << "level_solver: cannot write " << out << "\n";
                return 1;
            }
            std::cout << level << ": won in " << best->shots.size() << " shots, " << bestOutcome->end.time
                      << " s of play, " << bestOutcome->end.stars << " stars; wrote " << out << "\n";
            return 0;
        }
        // No kill this turn: the next shot leaves from wherever this one landed.
        solution = *best;
        std::cout << level << ": shot " << n + 1 << ", " << bestOutcome->dead << " enemies dead\n";
    }
    std::cerr << "level_solver: no solution for " << level << " within " << maxShots << " shots\n";
    return 1;
}
