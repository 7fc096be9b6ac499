#pragma once
// An animator's named parameters: bools, floats, integers and triggers. A trigger stays set until a
// transition uses it or it is reset.

#include <map>
#include <set>
#include <string>

namespace engine {

class AnimatorParameters {
public:
    void SetBool(const std::string& name, bool value) { _bools[name] = value; }
    bool GetBool(const std::string& name) const { return Get(_bools, name, false); }
    void SetFloat(const std::string& name, float value) { _floats[name] = value; }
    float GetFloat(const std::string& name) const { return Get(_floats, name, 0.0f); }
    void SetInteger(const std::string& name, int value) { _ints[name] = value; }
    int GetInteger(const std::string& name) const { return Get(_ints, name, 0); }

    void SetTrigger(const std::string& name) { _triggers.insert(name); }
    void ResetTrigger(const std::string& name) { _triggers.erase(name); }
    bool IsTriggerSet(const std::string& name) const { return _triggers.count(name) > 0; }
    // True (and the trigger cleared) when it was set.
    bool ConsumeTrigger(const std::string& name) { return _triggers.erase(name) > 0; }

private:
    template <typename M, typename V> static V Get(const M& map, const std::string& name, V fallback) {
        auto it = map.find(name);
        return it == map.end() ? fallback : it->second;
    }
    std::map<std::string, bool> _bools;
    std::map<std::string, float> _floats;
    std::map<std::string, int> _ints;
    std::set<std::string> _triggers;
};

} // namespace engine
