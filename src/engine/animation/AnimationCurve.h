#pragma once
// A curve of authored keys evaluated by cubic Hermite interpolation. Tangents are slopes (value per
// unit of time). Before the first key and after the last the curve holds the end values.

#include "engine/core/Result.h"

#include <nlohmann/json_fwd.hpp>

#include <string>
#include <vector>

namespace engine {

struct ReadContext;
template <typename T, typename Enable> struct FieldCodec;

class AnimationCurve {
public:
    struct Key {
        float time = 0.0f;
        float value = 0.0f;
        float inTangent = 0.0f;  // slope arriving at the key
        float outTangent = 0.0f; // slope leaving the key
        bool operator==(const Key&) const = default;
    };

    AnimationCurve() = default;
    // Keys may come in any order; they are kept sorted by time.
    explicit AnimationCurve(std::vector<Key> keys);

    // A straight line from (t0, v0) to (t1, v1).
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    // Flat at both ends; from (0, 0) to (1, 1) this is smoothstep, 3t² - 2t³.
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);

    // 0 with no keys, the one value with one key.
    float Evaluate(float time) const;

    // Inserts in time order, after any key at the same time (two keys at one time make a step).
    // Returns the new key's index.
    int AddKey(const Key& key);
    int AddKey(float time, float value, float inTangent = 0.0f, float outTangent = 0.0f) {
        return AddKey(Key{time, value, inTangent, outTangent});
    }
    const std::vector<Key>& Keys() const { return _keys; }
    // The number of keys.
    int Length() const { return static_cast<int>(_keys.size()); }
    // Time of the first and last key; 0 with no keys.
    float StartTime() const { return _keys.empty() ? 0.0f : _keys.front().time; }
    float EndTime() const { return _keys.empty() ? 0.0f : _keys.back().time; }

    // Reads {"keys": [[time, value, inTangent, outTangent], ...]}; the tangents may be left out
    // (0). On bad data the error names the field, e.g. "keys[2][0] (time): expected a number".
    static Result<AnimationCurve> FromJson(const nlohmann::json& data);
    nlohmann::json ToJson() const;

    bool operator==(const AnimationCurve&) const = default;

private:
    std::vector<Key> _keys;
};

// Authored curve fields use the JSON form above.
template <> struct FieldCodec<AnimationCurve, void> {
    static bool Read(const nlohmann::json& value, AnimationCurve& out, ReadContext& ctx);
    static nlohmann::json Write(const AnimationCurve& curve);
};

} // namespace engine
