#pragma once
// The standard easing curves. Each maps t in [0, 1] to progress, exactly 0 at t = 0 and exactly 1
// at t = 1; back and elastic curves overshoot in between.

#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <string_view>

namespace engine {

struct ReadContext;
template <typename T, typename Enable> struct FieldCodec;

enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InElastic,
    OutElastic,
    InOutElastic,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
};

inline constexpr int EaseCount = static_cast<int>(Ease::InOutBounce) + 1;

// Progress along `ease` at t; t is clamped to [0, 1].
float Evaluate(Ease ease, float t);

// The enum value's own name, e.g. "InOutQuad".
std::string_view EaseName(Ease ease);

// Reads an authored name: case, dashes, underscores and spaces are ignored, so "OutQuad",
// "outQuad", "out-quad" and "OUT_QUAD" all name Ease::OutQuad. None for an unknown name.
std::optional<Ease> ParseEase(std::string_view text);

// Authored eases are names, read as ParseEase reads them.
template <> struct FieldCodec<Ease, void> {
    static bool Read(const nlohmann::json& value, Ease& out, ReadContext& ctx);
    static nlohmann::json Write(Ease ease);
};

} // namespace engine
