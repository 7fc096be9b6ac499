/*
 * Computes easing curves and converts their names to and from text and JSON. Evaluate settles the
 * two ends first, then picks a formula by enum value; the in-out forms join two half-size curves
 * at t = 0.5. Names are looked up by the enum's integer value, and parsing compares folded
 * spellings, so the JSON reader accepts the same variants as ParseEase.
 */
#include "engine/tween/Ease.h"

#include "engine/core/FieldCodec.h"

#include <array>
#include <cctype>
#include <cmath>
#include <string>

namespace engine {

namespace {

constexpr float Pi = 3.14159265358979f;
// Makes the back curves pass their end by about 10%: InBack dips to about -0.1 near t = 0.42.
constexpr float BackOvershoot = 1.70158f;
// The in-out back curve scales the overshoot so each half overshoots by about 10%.
constexpr float BackInOutOvershoot = BackOvershoot * 1.525f;
// Elastic oscillation: a period of 0.3 of the duration, 0.45 for the in-out form.
constexpr float ElasticStep = 2.0f * Pi / 3.0f;
constexpr float ElasticInOutStep = 2.0f * Pi / 4.5f;

// Four parabolas of the same steepness, each shifted in time and raised. As n is d squared, they
// meet at exactly 1: at t = 2/2.75 the second gives 0.5 * 0.5 + 0.75 = 1, and the third gives
// 0.0625 + 0.9375 = 1. The low points between hits rise from 0.75 to 0.9375 to 0.984375.
float OutBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.0f / d) return n * t * t;
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

float Pow(float base, int exponent) {
    float r = 1.0f;
    for (int i = 0; i < exponent; ++i)
        r *= base;
    return r;
}

float InPower(float t, int p) {
    return Pow(t, p);
}
float OutPower(float t, int p) {
    return 1.0f - Pow(1.0f - t, p);
}
// With p = 3, t = 0.25 gives 4 * 0.015625 = 0.0625 and t = 0.75 gives 1 - 0.125 * 0.5 = 0.9375,
// which add up to 1 as the mirror requires.
float InOutPower(float t, int p) {
    // Both halves meet at (0.5, 0.5): 2^(p-1) t^p below, mirrored above.
    return t < 0.5f ? Pow(2.0f, p - 1) * Pow(t, p) : 1.0f - Pow(-2.0f * t + 2.0f, p) * 0.5f;
}

// Indexed by the enum's value, so the order must match Ease. A new entry belongs at the same place
// in both lists.
constexpr std::array<std::string_view, EaseCount> Names = {
    "Linear",    "InSine",     "OutSine",     "InOutSine",    "InQuad",    "OutQuad",    "InOutQuad",
    "InCubic",   "OutCubic",   "InOutCubic",  "InQuart",      "OutQuart",  "InOutQuart", "InQuint",
    "OutQuint",  "InOutQuint", "InExpo",      "OutExpo",      "InOutExpo", "InCirc",     "OutCirc",
    "InOutCirc", "InElastic",  "OutElastic",  "InOutElastic", "InBack",    "OutBack",    "InOutBack",
    "InBounce",  "OutBounce",  "InOutBounce",
};

// Lower case with the ignored separators dropped.
std::string Fold(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        if (c == '-' || c == '_' || c == ' ') continue;
        // The cast to unsigned char matters because tolower is undefined for negative values other
        // than EOF, which a plain char can hold for non-ASCII bytes.
        out.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    }
    return out;
}

} // namespace

float Evaluate(Ease ease, float t) {
    // The ends are exact so a finished tween lands precisely on its end value.
    if (!(t > 0.0f)) return 0.0f; // also catches NaN
    if (t >= 1.0f) return 1.0f;
    switch (ease) {
    case Ease::Linear:
        return t;
    case Ease::InSine:
        return 1.0f - std::cos(t * Pi * 0.5f);
    case Ease::OutSine:
        return std::sin(t * Pi * 0.5f);
    case Ease::InOutSine:
        return -(std::cos(Pi * t) - 1.0f) * 0.5f;
    case Ease::InQuad:
        return InPower(t, 2);
    case Ease::OutQuad:
        return OutPower(t, 2);
    case Ease::InOutQuad:
        return InOutPower(t, 2);
    case Ease::InCubic:
        return InPower(t, 3);
    case Ease::OutCubic:
        return OutPower(t, 3);
    case Ease::InOutCubic:
        return InOutPower(t, 3);
    case Ease::InQuart:
        return InPower(t, 4);
    case Ease::OutQuart:
        return OutPower(t, 4);
    case Ease::InOutQuart:
        return InOutPower(t, 4);
    case Ease::InQuint:
        return InPower(t, 5);
    case Ease::OutQuint:
        return OutPower(t, 5);
    case Ease::InOutQuint:
        return InOutPower(t, 5);
    case Ease::InExpo:
        // Approaches 2^-10, about 0.001, rather than 0 as t falls; the early return above supplies
        // the exact 0.
        return std::exp2(10.0f * t - 10.0f);
    case Ease::OutExpo:
        return 1.0f - std::exp2(-10.0f * t);
    case Ease::InOutExpo:
        return t < 0.5f ? std::exp2(20.0f * t - 10.0f) * 0.5f : (2.0f - std::exp2(-20.0f * t + 10.0f)) * 0.5f;
    case Ease::InCirc:
        return 1.0f - std::sqrt(1.0f - t * t);
    case Ease::OutCirc:
        return std::sqrt(1.0f - (t - 1.0f) * (t - 1.0f));
    case Ease::InOutCirc: {
        float u = 2.0f * t;
        return t < 0.5f ? (1.0f - std::sqrt(1.0f - u * u)) * 0.5f
                        : (std::sqrt(1.0f - (2.0f - u) * (2.0f - u)) + 1.0f) * 0.5f;
    }
    case Ease::InElastic:
        // The phase of 10.75 puts the sine at -1 when t = 1, so the growing swing arrives at 1.
        return -std::exp2(10.0f * t - 10.0f) * std::sin((10.0f * t - 10.75f) * ElasticStep);
    case Ease::OutElastic:
        return std::exp2(-10.0f * t) * std::sin((10.0f * t - 0.75f) * ElasticStep) + 1.0f;
    case Ease::InOutElastic: {
        // At t = 0.5 the sine is -1, so both branches give 0.5 and the halves join.
        float s = std::sin((20.0f * t - 11.125f) * ElasticInOutStep);
        return t < 0.5f ? -(std::exp2(20.0f * t - 10.0f) * s) * 0.5f
                        : std::exp2(-20.0f * t + 10.0f) * s * 0.5f + 1.0f;
    }
    case Ease::InBack:
        return (BackOvershoot + 1.0f) * t * t * t - BackOvershoot * t * t;
    case Ease::OutBack: {
        float u = t - 1.0f;
        return 1.0f + (BackOvershoot + 1.0f) * u * u * u + BackOvershoot * u * u;
    }
    case Ease::InOutBack: {
        constexpr float c = BackInOutOvershoot;
        float u = 2.0f * t;
        if (t < 0.5f) return u * u * ((c + 1.0f) * u - c) * 0.5f;
        // Runs from -1 to 0 over the second half; at -1 the formula gives 0.5, matching the first
        // half.
        float v = u - 2.0f;
        return (v * v * ((c + 1.0f) * v + c) + 2.0f) * 0.5f;
    }
    case Ease::InBounce:
        return 1.0f - OutBounce(1.0f - t);
    case Ease::OutBounce:
        return OutBounce(t);
    case Ease::InOutBounce:
        // Each half runs a full bounce at double speed and half height: t = 0.25 gives (1 -
        // OutBounce(0.5)) * 0.5 = (1 - 0.765625) * 0.5, about 0.117.
        return t < 0.5f ? (1.0f - OutBounce(1.0f - 2.0f * t)) * 0.5f
                        : (1.0f + OutBounce(2.0f * t - 1.0f)) * 0.5f;
    }
    // Reached only by a value outside the enum, which then moves linearly.
    return t;
}

std::string_view EaseName(Ease ease) {
    int i = static_cast<int>(ease);
    // A value outside the enum gives an empty view instead of reading past the table.
    return i >= 0 && i < EaseCount ? Names[static_cast<size_t>(i)] : std::string_view{};
}

std::optional<Ease> ParseEase(std::string_view text) {
    std::string folded = Fold(text);
    // Text made only of separators, such as "- _", folds to nothing and names no ease.
    if (folded.empty()) return std::nullopt;
    for (int i = 0; i < EaseCount; ++i) {
        if (Fold(Names[static_cast<size_t>(i)]) == folded) return static_cast<Ease>(i);
    }
    return std::nullopt;
}

// On failure the error goes to ctx and out keeps its earlier value.
bool FieldCodec<Ease, void>::Read(const nlohmann::json& value, Ease& out, ReadContext& ctx) {
    if (!value.is_string()) return ctx.Error("must be an ease name such as \"OutQuad\""), false;
    std::optional<Ease> ease = ParseEase(value.get<std::string>());
    if (!ease) return ctx.Error("names an unknown ease '" + value.get<std::string>() + "'"), false;
    out = *ease;
    return true;
}

nlohmann::json FieldCodec<Ease, void>::Write(Ease ease) {
    return std::string(EaseName(ease));
}

} // namespace engine
