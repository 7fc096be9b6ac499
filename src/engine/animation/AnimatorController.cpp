/*
 * Turns authored animator data into a checked, indexed form. LoadFromResources reads the JSON,
 * fills a controller through its registered fields and hands it to Prepare, which drops bad
 * entries and then builds the lookups that FindState and DefaultState answer from. Those lookups
 * hold positions in `states`, so they match only as long as that list keeps its order after
 * Prepare.
 */
#include "engine/animation/AnimatorController.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/Resources.h"

#include <algorithm>
#include <cmath>

namespace engine {

void AnimatorController::Prepare(const std::string& source) {
    _source = source;
    _byLayerAndName.clear();
    _byName.clear();
    _defaults.clear();
    _layerCount = 0;

    // Survivors move to a new vector because the maps store final positions: with states A, one
    // unnamed, and B, state B gets index 1, not 2.
    std::vector<AnimatorState> kept;
    for (auto& s : states) {
        std::string where = source + ": state '" + s.name + "'";
        if (s.name.empty()) {
            Log::Error(source, ": a state has no name; it is left out");
            continue;
        }
        if (s.layer < 0) {
            Log::Error(where, ": layer ", s.layer, " is below 0; it is left out");
            continue;
        }
        if (_byLayerAndName.count({s.layer, s.name})) {
            Log::Error(where, ": a second state of that name in layer ", s.layer, "; it is left out");
            continue;
        }
        // The negated test also catches NaN, which compares false with everything. Length is
        // settled before the events are checked against it: a length of -2 becomes 1, so an event
        // at 0.5 stays and one at 1.5 goes.
        if (!(s.length > 0.0f) || !std::isfinite(s.length)) {
            Log::Error(where, ": length ", s.length, " must be above 0 seconds; using 1");
            s.length = 1.0f;
        }
        std::erase_if(s.events, [&](const AnimationEvent& e) {
            // The comma operator logs first and then yields true, which tells erase_if to drop the
            // event.
            if (e.method.empty()) return Log::Error(where, ": an event has no method; it is left out"), true;
            if (e.time < 0.0f || e.time > s.length || !std::isfinite(e.time))
                return Log::Error(where, ": event '", e.method, "' at ", e.time, " s is outside the clip's ",
                                  s.length, " s; it is left out"),
                       true;
            return false;
        });
        // Events at the same time keep their authored order.
        std::stable_sort(s.events.begin(), s.events.end(),
                         [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
        int index = static_cast<int>(kept.size());
        _byLayerAndName[{s.layer, s.name}] = index;
        // emplace leaves an existing key alone, so a name used in two layers keeps the index of
        // its first state. Both maps copy the name before the state is moved from below.
        _byName.emplace(s.name, index);
        _layerCount = std::max(_layerCount, s.layer + 1);
        kept.push_back(std::move(s));
    }
    states = std::move(kept);

    // A layer number that no state uses keeps -1: states in layers 0 and 2 give three entries,
    // with -1 in the middle.
    _defaults.assign(static_cast<size_t>(_layerCount), -1);
    // Walks backwards so that the first listed state of each layer writes last and wins.
    for (int i = static_cast<int>(states.size()) - 1; i >= 0; --i)
        _defaults[static_cast<size_t>(states[static_cast<size_t>(i)].layer)] = i;
    if (!defaultState.empty()) {
        int d = FindState(defaultState);
        if (d < 0)
            Log::Error(source, ": default state '", defaultState, "' is not one of its states");
        else
            _defaults[static_cast<size_t>(states[static_cast<size_t>(d)].layer)] = d;
    }

    // Needs the finished state maps, so a transition to or from a state left out above is dropped
    // as well.
    std::erase_if(transitions, [&](const AnimatorTransition& t) {
        std::string where = source + ": transition '" + t.from + "' -> '" + t.to + "'";
        if (FindState(t.to) < 0) return Log::Error(where, ": no state '", t.to, "'"), true;
        if (!t.from.empty() && FindState(t.from) < 0)
            return Log::Error(where, ": no state '", t.from, "'"), true;
        if (t.trigger.empty() && t.exitTime < 0.0f)
            return Log::Error(where, ": needs a trigger or an exit time"), true;
        return false;
    });
    // With "Run" at index 0 in layer 0 and again at index 3 in layer 1, _names[3] is 0.
    _names.clear();
    for (const AnimatorState& s : states)
        _names.push_back(FindState(s.name));
    // Built after the erase so that route i belongs to transitions[i]. Unknown names are gone by
    // now, so a `from` of -1 can only mean that none was authored.
    _routes.clear();
    for (const AnimatorTransition& t : transitions)
        _routes.push_back({FindState(t.to), t.from.empty() ? -1 : FindState(t.from)});
}

int AnimatorController::FindState(const std::string& stateName, int layer) const {
    if (layer < 0) {
        auto it = _byName.find(stateName);
        return it == _byName.end() ? -1 : it->second;
    }
    auto it = _byLayerAndName.find({layer, stateName});
    return it == _byLayerAndName.end() ? -1 : it->second;
}

int AnimatorController::DefaultState(int layer) const {
    return layer >= 0 && layer < _layerCount ? _defaults[static_cast<size_t>(layer)] : -1;
}

std::shared_ptr<AnimatorController> AnimatorController::LoadFromResources(const std::string& path) {
    Result<Json> json = Resources::ReadJson(path);
    if (!json) {
        Log::Error(json.HasError()
                       ? json.Error()
                       : "Resources: no animator controller at " + Resources::FilePath(path, ".json"));
        return nullptr;
    }
    auto controller = std::make_shared<AnimatorController>();
    ReadContext ctx;
    ctx.source = Resources::FilePath(path, ".json");
    ctx.objectPath = "AnimatorController";
    detail::ReadRecord(typeid(AnimatorController), controller.get(), *json, ctx);
    // Runs after the record is read, so an authored name takes precedence over the path.
    if (controller->name.empty()) controller->name = path;
    controller->Prepare(ctx.source);
    return controller;
}

void AnimatorController::Register(Registry& r) {
    AnimationEvent::Register(r);
    PoseTable::Register(r);
    AnimatorState::Register(r);
    AnimatorTransition::Register(r);
    ENGINE_RECORD(r, AnimatorController)
        .Field("name", &AnimatorController::name)
        .Field("defaultState", &AnimatorController::defaultState)
        .Field("states", &AnimatorController::states)
        .Field("transitions", &AnimatorController::transitions);
    Resources::RegisterLoader<AnimatorController>(&AnimatorController::LoadFromResources);
}

} // namespace engine
