// Finds a solution for one level and writes its file. A beam search over shots: at each turn every
// kept line of shots is tried with one more drag in each direction, each try replayed from the
// press of play in a fresh headless world (as the level test replays it), and the lines that leave
// the most enemies dead without the character dying (then the most stars and points kept, the most
// damage done, the most enemies in the rope's sight, the nearest landing to one) are kept, until
// lines win; the best of those is written. Each shot goes a moment after the character is ready
// again.
//
//   level_solver Levels/Level_4 [--out FILE] [--step DEGREES] [--shots N] [--beam N]

#include "solver/LevelReplay.h"

#include "core/events/EventDispatcher.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneObject.h"
#include "engine/core/StaticState.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Camera.h"
#include "engine/system/AppInfo.h"
#include "engine/system/ManualWallClock.h"
#include "engine/system/Random.h"
#include "engine/system/WallClock.h"
#include "engine/web/Web.h"
#include "game/GameTypes.h"
#include "gameplay/enemies/BaseEnemy.h"
#include "gameplay/level/GameController.h"
#include "gameplay/level/GamePlayData.h"
#include "gameplay/level/LevelData.h"
#include "gameplay/player/GrapplingGun.h"
#include "gameplay/player/PlayerController.h"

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

namespace {

constexpr float FrameSeconds = 1.0f / 60.0f;
// Seconds a shot is given to fly and land before it is judged.
constexpr float ShotLength = 3.0f;
// Seconds between the character being ready and the next shot, as a player takes a look.
constexpr float Pause = 0.25f;
// Metres within which two lines of shots that kill as many leave the character in one place.
constexpr float Alike = 1.0f;
// The finger's drag: 80 px from the middle of a portrait screen, held for four frames.
constexpr float DragLength = 80.0f;
constexpr float Hold = 4.0f / 60.0f;

// The gameplay scene in a headless world, set up as the level tests set theirs up, so a solution
// found here replays the same there.
class Session {
public:
    bool Start() {
        engine::Log::SetConsoleLevel(engine::LogLevel::Error);
        RegisterGameTypes();
        engine::StaticState::ResetAll();
        engine::MainThread::Clear();
        engine::Web::SetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
        // Thousands of sessions each open a preferences file: in memory-backed storage when there is
        // one, they cost no disk syncs.
        std::error_code ec;
        const std::filesystem::path base = std::filesystem::is_directory("/dev/shm", ec)
                                               ? "/dev/shm"
                                               : std::filesystem::temp_directory_path();
        std::string pattern = (base / "webrope-solver-XXXXXX").string();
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
        return true;
    }
    // Loads the level as the level tests do and presses play.
    bool Play(const std::string& folder, int number) {
        engine::Input::Reset();
        engine::Random::InitState(12345);
        GameController* game = GameController::Instance.Get();
        if (!game) return false;
        game->LoadLevel(number, folder == "LevelsSpecial", folder == "LevelsTutorial");
        Frame();
        Frame();
        if (!GamePlayData::levelData) return false;
        StartPlay(*_world);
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

constexpr float Pi = 3.14159265f;

struct Line {
    Solution solution;
    EndState end;
    int dead = 0;
    int damage = 0;
    int inSight = 0;
    float nearest = std::numeric_limits<float>::infinity();
};

struct Try {
    EndState end;
    // Living enemies the rope could reach in a straight line from where the character stands.
    int inSight = 0;
};

// Whether nothing stands between the character and the enemy for the rope.
bool InSight(PlayerController& player, BaseEnemy& enemy) {
    if (!player.bodyCenter || !player.grapplingGun) return false;
    const engine::Vec3 from = player.bodyCenter->transform.Position();
    const engine::Vec3 to = enemy.GetTransform().Position() + engine::Vec3(0.0f, 1.0f, 0.0f);
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(from, to - from, hit, engine::Vec3::Distance(from, to) + 1.0f,
                                  ~static_cast<uint32_t>(player.grapplingGun->layerNotCheck)))
        return false;
    return hit.collider && hit.collider->GetComponentInParent<BaseEnemy>() == &enemy;
}

// One try from the press of play in a fresh headless world, as the level test replays it: a world
// that has played before meets contacts in another order and can end otherwise.
std::optional<Try> Play(const std::string& folder, int number, const Solution& solution) {
    Session session;
    if (!session.Start() || !session.Play(folder, number)) return std::nullopt;
    Try out;
    out.end = Replay(
        solution, [&] { session.Frame(); }, FrameSeconds);
    PlayerController* player = PlayerController::Instance.Get();
    if (LevelData* level = GamePlayData::levelData.Get(); level && player)
        for (auto& enemy : level->enemies)
            if (enemy && !enemy->isDied && InSight(*player, *enemy)) ++out.inSight;
    return out;
}

// Ahead: more dead, then more stars and points kept (special levels), then more damage, then more
// enemies in the rope's sight, then nearer one.
bool Ahead(const Line& a, const Line& b) {
    if (a.dead != b.dead) return a.dead > b.dead;
    if (a.end.stars != b.end.stars) return a.end.stars > b.end.stars;
    if (a.end.points != b.end.points) return a.end.points > b.end.points;
    if (a.damage != b.damage) return a.damage > b.damage;
    if (a.inSight != b.inSight) return a.inSight > b.inSight;
    return a.nearest < b.nearest;
}

int Usage() {
    std::cerr
        << "usage: level_solver <Folder>/Level_<n> [--out FILE] [--step DEGREES] [--shots N] [--beam N]\n";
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
    int step = 10;
    int maxShots = 12;
    int beam = 4;
    for (int i = 2; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        if (option == "--out")
            out = argv[i + 1];
        else if (option == "--step")
            step = std::atoi(argv[i + 1]);
        else if (option == "--shots")
            maxShots = std::atoi(argv[i + 1]);
        else if (option == "--beam")
            beam = std::atoi(argv[i + 1]);
        else
            return Usage();
    }
    if (step <= 0 || step > 180 || maxShots <= 0 || beam <= 0) return Usage();
    if (!engine::Resources::Exists(level)) {
        std::cerr << "level_solver: assets/" << level << ".json does not exist\n";
        return 1;
    }

    int initialHealth = 0;
    {
        Solution none;
        none.level = level;
        none.timeLimit = 0.0f;
        std::optional<Try> start = Play(folder, number, none);
        if (!start) {
            std::cerr << "level_solver: " << level << " does not load\n";
            return 1;
        }
        for (const EnemyEndState& enemy : start->end.enemies)
            initialHealth += enemy.health;
    }

    const engine::Vec2 anchor(270.0f, 480.0f);
    std::vector<Line> lines(1);
    lines[0].solution.level = level;
    for (int n = 0; n < maxShots && !lines.empty(); ++n) {
        std::vector<Line> next;
        std::vector<Line> won;
        for (const Line& line : lines) {
            const float at = n == 0 ? 2.0f * FrameSeconds : line.end.readyAt + Pause;
            for (int degrees = 0; degrees < 360; degrees += step) {
                const float a = static_cast<float>(degrees) * Pi / 180.0f;
                Line candidate;
                candidate.solution = line.solution;
                // Tried as it will be written, so the file replays what was tried.
                candidate.solution.shots.push_back(RoundedForFile(
                    {at, anchor, anchor + engine::Vec2(std::cos(a), std::sin(a)) * DragLength, Hold}));
                candidate.solution.timeLimit = at + Hold + ShotLength;
                std::optional<Try> tried = Play(folder, number, candidate.solution);
                if (!tried) {
                    std::cerr << "level_solver: " << level << " does not load\n";
                    return 1;
                }
                const EndState* end = &tried->end;
                if (end->characterDied) continue;
                candidate.end = *end;
                candidate.inSight = tried->inSight;
                if (end->won) {
                    candidate.solution.timeLimit = std::ceil(end->time) + 5.0f;
                    won.push_back(std::move(candidate));
                    continue;
                }
                // A shot after which the character never comes to rest leads nowhere.
                if (end->readyAt < 0.0f) continue;
                // The nearest living enemy; in a special level the nearest the character can beat,
                // while there is one.
                int health = 0;
                float nearestBeatable = std::numeric_limits<float>::infinity();
                for (const EnemyEndState& enemy : end->enemies) {
                    health += enemy.died ? 0 : enemy.health;
                    candidate.dead += enemy.died;
                    if (enemy.died) continue;
                    const float d = engine::Vec3::Distance(enemy.position, end->player);
                    candidate.nearest = std::min(candidate.nearest, d);
                    if (enemy.health <= end->points) nearestBeatable = std::min(nearestBeatable, d);
                }
                if (special && nearestBeatable < std::numeric_limits<float>::infinity())
                    candidate.nearest = nearestBeatable;
                candidate.damage = initialHealth - health;
                next.push_back(std::move(candidate));
            }
        }
        // Of the lines that win at this turn, the one that keeps most stars and points is written.
        std::stable_sort(won.begin(), won.end(), Ahead);
        if (!won.empty()) {
            const Line& best = won.front();
            if (!WriteSolution(out, best.solution)) {
                std::cerr << "level_solver: cannot write " << out << "\n";
                return 1;
            }
            std::cout << level << ": won in " << best.solution.shots.size() << " shots, " << best.end.time
                      << " s of play, " << best.end.stars << " stars; wrote " << out << "\n";
            return 0;
        }
        std::stable_sort(next.begin(), next.end(), Ahead);
        // Lines that end alike (as many dead, the character within a short way) are one line.
        lines.clear();
        for (Line& candidate : next) {
            bool alike = false;
            for (const Line& kept : lines)
                alike = alike || (kept.dead == candidate.dead && kept.damage == candidate.damage &&
                                  engine::Vec3::Distance(kept.end.player, candidate.end.player) < Alike);
            if (!alike) lines.push_back(std::move(candidate));
            if (static_cast<int>(lines.size()) == beam) break;
        }
        if (!lines.empty())
            std::cout << level << ": shot " << n + 1 << ", " << lines.front().dead << " enemies dead\n";
    }
    std::cerr << "level_solver: no solution for " << level << " within " << maxShots << " shots\n";
    return 1;
}
