#pragma once
// An authored animator controller, loaded as "Animators/Player" from assets/Animators/Player.json:
//   {"defaultState": "Armature_001|Ground_Idle",
//    "states": [{"name": "Armature_001|Ground_Idle", "length": 2, "loop": true,
//                "events": [{"time": 0.5, "method": "OnIdleStep", "argument": 1}]}, ...],
//    "transitions": [{"from": "...", "to": "...", "trigger": "Hit", "duration": 0.1}]}
// Each layer starts in its default state: `defaultState` for its layer, the first listed otherwise.

#include "engine/animation/AnimatorState.h"
#include "engine/animation/AnimatorTransition.h"

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {

class Registry;

class AnimatorController {
public:
    std::string name;
    std::string defaultState;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;

    // Checks the data and builds the lookups; bad states, events and transitions are logged with
    // `source` and left out. Call once after filling the fields by hand.
    void Prepare(const std::string& source);
    // Where the controller came from ("assets/Animators/Player.json"), for messages.
    const std::string& Source() const { return _source; }

    int LayerCount() const { return _layerCount; }
    // Index into `states`, or -1. A layer below 0 searches every layer.
    int FindState(const std::string& stateName, int layer = -1) const;
    int DefaultState(int layer) const;
    // Transition i's target state and the state it leaves (-1: any), found by name in Prepare; a
    // state is told by the first state of its name, so one name in two layers counts as one.
    struct Route {
        int to = -1;
        int from = -1;
    };
    const std::vector<Route>& Routes() const { return _routes; }
    int NameOf(int state) const { return _names[static_cast<size_t>(state)]; }

    static std::shared_ptr<AnimatorController> LoadFromResources(const std::string& path);
    static void Register(Registry& registry);

private:
    std::string _source;
    std::map<std::pair<int, std::string>, int> _byLayerAndName;
    std::map<std::string, int> _byName; // first state of that name in any layer
    std::vector<int> _defaults;         // per layer
    int _layerCount = 0;
    std::vector<Route> _routes; // per transition
    std::vector<int> _names;    // per state: the first state of its name
};

} // namespace engine
