/*
 * Converts constraint flags between JSON and the bit mask. Reading masks an integer directly,
 * while a name or list of names is looked up in one table and its bits are combined. Writing walks
 * the single-axis part of that same table, so the result is a list of axis names whichever form
 * was read.
 */
#include "engine/physics/RigidBodyConstraints.h"

#include <array>
#include <utility>

namespace engine {

namespace {
// Order matters: Write relies on indexes 1 to 6 being the six single-axis flags.
constexpr std::array<std::pair<const char*, RigidBodyConstraints>, 10> Names{{
    {"None", RigidBodyConstraints::None},
    {"FreezePositionX", RigidBodyConstraints::FreezePositionX},
    {"FreezePositionY", RigidBodyConstraints::FreezePositionY},
    {"FreezePositionZ", RigidBodyConstraints::FreezePositionZ},
    {"FreezeRotationX", RigidBodyConstraints::FreezeRotationX},
    {"FreezeRotationY", RigidBodyConstraints::FreezeRotationY},
    {"FreezeRotationZ", RigidBodyConstraints::FreezeRotationZ},
    {"FreezePosition", RigidBodyConstraints::FreezePosition},
    {"FreezeRotation", RigidBodyConstraints::FreezeRotation},
    {"FreezeAll", RigidBodyConstraints::FreezeAll},
}};

bool ReadName(const Json& v, RigidBodyConstraints& out, ReadContext& ctx) {
    if (!v.is_string()) return ctx.Error("must be a constraint name"), false;
    const std::string name = v.get<std::string>();
    for (auto& [n, value] : Names)
        if (name == n) {
            // Adds to what is already set, so a list accumulates: FreezePositionZ (8) then
            // FreezeRotationX (16) gives 24.
            out = out | value;
            return true;
        }
    return ctx.Error("names an unknown constraint '" + name + "'"), false;
}
} // namespace

bool FieldCodec<RigidBodyConstraints>::Read(const Json& v, RigidBodyConstraints& out, ReadContext& ctx) {
    if (v.is_number_integer()) {
        // Drops bits that name no axis: 130 (128 + 2) becomes 2, FreezePositionX.
        out = static_cast<RigidBodyConstraints>(v.get<uint32_t>()) & RigidBodyConstraints::FreezeAll;
        return true;
    }
    // Collected locally so a bad name midway through a list leaves `out` unchanged.
    RigidBodyConstraints value = RigidBodyConstraints::None;
    if (v.is_string()) {
        if (!ReadName(v, value, ctx)) return false;
    } else if (v.is_array()) {
        for (auto& item : v)
            if (!ReadName(item, value, ctx)) return false;
    } else {
        return ctx.Error("must be a constraint name, a list of names or a number"), false;
    }
    out = value;
    return true;
}

Json FieldCodec<RigidBodyConstraints>::Write(RigidBodyConstraints c) {
    Json names = Json::array();
    // Skips None and the combined names; FreezePosition comes out as its three axes, and None as
    // an empty list.
    for (size_t i = 1; i <= 6; ++i)
        if ((c & Names[i].second) != RigidBodyConstraints::None) names.push_back(Names[i].first);
    return names;
}

} // namespace engine
