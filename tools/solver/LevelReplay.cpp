/*
 * Turns solution files into shots and back, and plays such shots on the live level through the
 * engine's global pointer input. StartPlay must come before Replay, and the frame callback must
 * advance the same world, because progress is read from the global game data and the player
 * instance rather than passed in. Replay presses, drags and releases for each shot, then runs on
 * until the level ends or the time limit is reached, and collects the end state.
 */
#include "solver/LevelReplay.h"

#include "core/events/EventDispatcher.h"
#include "engine/core/Json.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "gameplay/enemies/BaseEnemy.h"
#include "gameplay/level/GamePlayData.h"
#include "gameplay/level/LevelData.h"
#include "gameplay/player/PlayerController.h"

#include <cmath>
#include <fstream>
#include <sstream>

using engine::Failure;
using engine::Json;
using engine::Vec2;

namespace {

// Leaves the output untouched unless the value is an array of exactly two numbers.
bool ReadPoint(const Json& v, Vec2& out) {
    if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number()) return false;
    out = Vec2(v[0].get<float>(), v[1].get<float>());
    return true;
}

// A missing player counts as an end, so a replay cannot go on sending input to a level that has
// lost its character.
bool Ended() {
    PlayerController* player = PlayerController::Instance.Get();
    return GamePlayData::pass || GamePlayData::isEndGame || !player || player->IsDeath();
}

bool Ready() {
    PlayerController* player = PlayerController::Instance.Get();
    return player && !player->IsMove() && !player->IsFall() && !player->IsHit() && !player->isShooting &&
           !player->isAim;
}

} // namespace

void StartPlay(engine::World& world) {
    // Restarted before play is announced, so that listeners to the event already start on the
    // fresh step sequence.
    world.RestartPhysicsSteps();
    GamePlayData::isPlay = true;
    EventDispatcher::Instance()->PostEvent(EventID::PlayGame);
}

engine::Result<Solution> ReadSolution(const std::string& file) {
    std::ifstream in(file);
    if (!in) return Failure{file + ": cannot be read"};
    std::stringstream text;
    text << in.rdbuf();
    // With exceptions turned off, malformed text gives a discarded value, which is not an object
    // and so fails the next check.
    Json json = Json::parse(text.str(), nullptr, false);
    if (!json.is_object()) return Failure{file + ": is not a JSON object"};
    Solution s;
    if (!json.contains("level") || !json["level"].is_string())
        return Failure{file + ": \"level\" must be a path"};
    s.level = json["level"].get<std::string>();
    // Optional: without it the default limit of Solution stays. The same holds for a shot's hold
    // below.
    if (json.contains("timeLimit")) {
        if (!json["timeLimit"].is_number()) return Failure{file + ": \"timeLimit\" must be seconds"};
        s.timeLimit = json["timeLimit"].get<float>();
    }
    if (!json.contains("shots") || !json["shots"].is_array())
        return Failure{file + ": \"shots\" must be a list"};
    for (size_t i = 0; i < json["shots"].size(); ++i) {
        const Json& v = json["shots"][i];
        const std::string where = file + ": shot " + std::to_string(i + 1);
        Shot shot;
        if (!v.is_object() || !v.contains("at") || !v["at"].is_number())
            return Failure{where + ": \"at\" must be seconds"};
        shot.at = v["at"].get<float>();
        if (!v.contains("down") || !ReadPoint(v["down"], shot.down))
            return Failure{where + ": \"down\" must be [x, y]"};
        if (!v.contains("up") || !ReadPoint(v["up"], shot.up))
            return Failure{where + ": \"up\" must be [x, y]"};
        if (v.contains("hold")) {
            if (!v["hold"].is_number() || v["hold"].get<float>() < 0.0f)
                return Failure{where + ": \"hold\" must be seconds"};
            shot.hold = v["hold"].get<float>();
        }
        // There is one finger, so shots must be in order and may not overlap. A shot at 1.0 held
        // for 0.5 allows the next from 1.5 on; starting exactly at the release is accepted.
        if (!s.shots.empty() && shot.at < s.shots.back().at + s.shots.back().hold)
            return Failure{where + ": starts before the shot before it is released"};
        s.shots.push_back(shot);
    }
    return s;
}

namespace {

// Rounded so that a solution reads well and replays the same from its text.
double Round(float v) {
    return std::round(static_cast<double>(v) * 1000.0) / 1000.0;
}

} // namespace

// Gives a shot the values it would have after being written and read again, so a caller can try
// exactly what the file will hold. A hold of 4/60 s, 0.06667, becomes 0.067.
Shot RoundedForFile(const Shot& shot) {
    auto r = [](float v) { return static_cast<float>(Round(v)); };
    return {r(shot.at), Vec2(r(shot.down.x), r(shot.down.y)), Vec2(r(shot.up.x), r(shot.up.y)), r(shot.hold)};
}

bool WriteSolution(const std::string& file, const Solution& solution) {
    auto round = Round;
    engine::OrderedJson json;
    json["level"] = solution.level;
    json["timeLimit"] = round(solution.timeLimit);
    json["shots"] = engine::OrderedJson::array();
    for (const Shot& shot : solution.shots) {
        engine::OrderedJson v;
        v["at"] = round(shot.at);
        v["down"] = {round(shot.down.x), round(shot.down.y)};
        v["up"] = {round(shot.up.x), round(shot.up.y)};
        v["hold"] = round(shot.hold);
        json["shots"].push_back(v);
    }
    std::ofstream out(file);
    out << json.dump(2) << "\n";
    return static_cast<bool>(out);
}

EndState Replay(const Solution& solution, const std::function<void()>& frame, float dt) {
    // Frames are counted rather than seconds summed, so a time lands on the same frame every run.
    long frames = 0;
    auto now = [&] { return static_cast<float>(frames) * dt; };
    auto step = [&] {
        frame();
        ++frames;
    };
    // With 1/60 s frames, a shot at 0.067 starts after four frames: after three, 0.050 + 0.008 is
    // still below it, and after four, 0.067 + 0.008 is not. Without the half frame, 0.06667 would
    // fall short of 0.067 and cost a fifth.
    for (const Shot& shot : solution.shots) {
        // Half a frame early counts: a time written rounded still lands on its own frame.
        while (now() + dt * 0.5f < shot.at && !Ended())
            step();
        if (Ended()) break;
        engine::Input::PointerDown(shot.down);
        // The press gets a frame of its own before the finger moves, so the game sees it at the
        // starting point.
        step();
        // Rounds to whole frames: 0.067 s at 1/60 s is 4.02, so 4. At least one is kept, so a hold
        // of zero still drags to the end point and does not divide by zero below.
        const long holdFrames = std::max(1L, std::lround(shot.hold / dt));
        for (long i = 1; i <= holdFrames; ++i) {
            // Runs from 1/holdFrames to exactly 1, so the last move already lies on the release
            // point.
            const float t = static_cast<float>(i) / static_cast<float>(holdFrames);
            engine::Input::PointerMove(shot.down + (shot.up - shot.down) * t);
            step();
        }
        engine::Input::PointerUp(shot.up);
        step();
    }
    // The character is ready again once it has stood still for a moment after the last release.
    constexpr float Settle = 0.1f;
    const float released = now();
    float readyAt = -1.0f;
    float readySince = -1.0f;
    while (now() < solution.timeLimit && !Ended()) {
        step();
        if (!Ready())
            readySince = -1.0f;
        else if (readySince < 0.0f)
            readySince = now();
        // Records when the still stretch began, not when it was confirmed: ready from 2.0 s and
        // still ready at about 2.1 s gives 2.0. Any unready frame restarts the stretch, but once
        // set, the time is kept even if the character moves again.
        if (readyAt < 0.0f && readySince >= 0.0f && now() - readySince >= Settle && now() - released > Settle)
            readyAt = readySince;
    }

    EndState end;
    end.readyAt = readyAt;
    end.won = GamePlayData::pass;
    end.time = now();
    end.stars = GamePlayData::starsClaimed;
    PlayerController* player = PlayerController::Instance.Get();
    end.characterDied = !player || player->IsDeath();
    // Without a player, position and points keep their defaults, and the character already counts
    // as dead.
    if (player) {
        end.player = player->GetTransform().Position();
        end.points = player->GetCurrentHealth();
    }
    // Dead enemies are listed too, with their flag set; only empty entries are skipped. With a
    // time limit of zero and no shots, no frame runs and this reports the level as it stands.
    if (LevelData* level = GamePlayData::levelData.Get())
        for (auto& enemy : level->enemies)
            if (enemy)
                end.enemies.push_back({enemy->GetTransform().Path(), enemy->isDied,
                                       enemy->GetTransform().Position(), enemy->GetCurrentHealth()});
    return end;
}
