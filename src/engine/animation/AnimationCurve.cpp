/*
 * Builds, evaluates and serialises curves whose keys stay sorted by time. The constructor sets
 * that order and AddKey preserves it, because the binary search in Evaluate depends on it. JSON
 * input is checked entry by entry in FromJson and then passed to the sorting constructor, so a
 * file may list keys in any order. The field codec wraps FromJson and ToJson and turns a failed
 * parse into an error on the read context.
 */
#include "engine/animation/AnimationCurve.h"

#include "engine/core/FieldCodec.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

namespace engine {

AnimationCurve::AnimationCurve(std::vector<Key> keys) : _keys(std::move(keys)) {
    // A stable sort keeps keys that share a time in the order given, which decides the values on
    // either side of a step.
    std::stable_sort(_keys.begin(), _keys.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    // Equal times would divide by zero, so the slope falls back to 0. Using the slope for every
    // tangent makes the cubic a straight line: from (0, 0) to (2, 4) it is 2, and Evaluate(1)
    // gives 0.5 + 2 - 0.5 = 2.
    float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.0f;
    return AnimationCurve({{t0, v0, slope, slope}, {t1, v1, slope, slope}});
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
    return AnimationCurve({{t0, v0, 0.0f, 0.0f}, {t1, v1, 0.0f, 0.0f}});
}

float AnimationCurve::Evaluate(float time) const {
    if (_keys.empty()) return 0.0f;
    if (!(time > _keys.front().time)) return _keys.front().value; // also NaN
    // With the check above, this leaves a time strictly inside the key range, so the search below
    // finds neither the first key nor the end and both neighbours exist.
    if (time >= _keys.back().time) return _keys.back().value;
    // First key strictly after `time`; the one before it is at or before `time`, so the span is
    // never empty even where two keys share a time.
    auto next =
        std::upper_bound(_keys.begin(), _keys.end(), time, [](float t, const Key& k) { return t < k.time; });
    const Key& a = *(next - 1);
    const Key& b = *next;
    float span = b.time - a.time;
    float s = (time - a.time) / span;
    float s2 = s * s, s3 = s2 * s;
    float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
    float h10 = s3 - 2.0f * s2 + s;
    float h01 = -2.0f * s3 + 3.0f * s2;
    float h11 = s3 - s2;
    // Tangents are per unit of time while s runs from 0 to 1 across the span, so they are scaled
    // by the span.
    return h00 * a.value + h10 * span * a.outTangent + h01 * b.value + h11 * span * b.inTangent;
}

int AnimationCurve::AddKey(const Key& key) {
    auto at = std::upper_bound(_keys.begin(), _keys.end(), key.time,
                               [](float t, const Key& k) { return t < k.time; });
    auto inserted = _keys.insert(at, key);
    return static_cast<int>(inserted - _keys.begin());
}

Result<AnimationCurve> AnimationCurve::FromJson(const nlohmann::json& data) {
    static constexpr const char* FieldNames[4] = {"time", "value", "inTangent", "outTangent"};
    if (!data.is_object()) return Failure{"curve: expected an object with \"keys\""};
    auto keys = data.find("keys");
    if (keys == data.end()) return Failure{"keys: missing"};
    if (!keys->is_array()) return Failure{"keys: expected an array of [time, value, inTangent, outTangent]"};
    std::vector<Key> out;
    out.reserve(keys->size());
    for (size_t i = 0; i < keys->size(); ++i) {
        const nlohmann::json& entry = (*keys)[i];
        std::string where = "keys[" + std::to_string(i) + "]";
        if (!entry.is_array() || entry.size() < 2 || entry.size() > 4)
            return Failure{where + ": expected [time, value] with up to two tangents"};
        float numbers[4] = {0.0f, 0.0f, 0.0f, 0.0f};
        for (size_t j = 0; j < entry.size(); ++j) {
            const nlohmann::json& n = entry[j];
            double v = n.is_number() ? n.get<double>() : NAN;
            // NAN stands in for a non-number, so one test rejects wrong types and values too large
            // to stay finite as a float.
            if (!std::isfinite(v) || std::fabs(v) > 3.0e38)
                return Failure{where + "[" + std::to_string(j) + "] (" + FieldNames[j] +
                               "): expected a number"};
            numbers[j] = static_cast<float>(v);
        }
        out.push_back({numbers[0], numbers[1], numbers[2], numbers[3]});
    }
    return AnimationCurve(std::move(out));
}

nlohmann::json AnimationCurve::ToJson() const {
    nlohmann::json keys = nlohmann::json::array();
    for (const Key& k : _keys)
        keys.push_back({k.time, k.value, k.inTangent, k.outTangent});
    return {{"keys", std::move(keys)}};
}

bool FieldCodec<AnimationCurve, void>::Read(const nlohmann::json& value, AnimationCurve& out,
                                            ReadContext& ctx) {
    Result<AnimationCurve> curve = AnimationCurve::FromJson(value);
    if (!curve) return ctx.Error("is not a curve (" + curve.Error() + ")"), false;
    // Assigned only after a successful parse, so a failed read leaves the caller's curve as it
    // was.
    out = std::move(*curve);
    return true;
}

nlohmann::json FieldCodec<AnimationCurve, void>::Write(const AnimationCurve& curve) {
    return curve.ToJson();
}

} // namespace engine
