#pragma once
// Axes along which a RigidBody may not move or about which it may not turn. Authored as a number,
// one name ("FreezeRotation") or a list of names (["FreezePositionZ", "FreezeRotationX"]).

#include "engine/core/FieldCodec.h"

#include <cstdint>

namespace engine {

enum class RigidBodyConstraints : uint32_t {
    None = 0,
    FreezePositionX = 1u << 1,
    FreezePositionY = 1u << 2,
    FreezePositionZ = 1u << 3,
    FreezeRotationX = 1u << 4,
    FreezeRotationY = 1u << 5,
    FreezeRotationZ = 1u << 6,
    FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ,
    FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ,
    FreezeAll = FreezePosition | FreezeRotation,
};

constexpr RigidBodyConstraints operator|(RigidBodyConstraints a, RigidBodyConstraints b) {
    return static_cast<RigidBodyConstraints>(static_cast<uint32_t>(a) | static_cast<uint32_t>(b));
}
constexpr RigidBodyConstraints operator&(RigidBodyConstraints a, RigidBodyConstraints b) {
    return static_cast<RigidBodyConstraints>(static_cast<uint32_t>(a) & static_cast<uint32_t>(b));
}
constexpr RigidBodyConstraints operator~(RigidBodyConstraints a) {
    return static_cast<RigidBodyConstraints>(~static_cast<uint32_t>(a) &
                                             static_cast<uint32_t>(RigidBodyConstraints::FreezeAll));
}
// True when every axis of `flags` is frozen in `c`.
constexpr bool HasAll(RigidBodyConstraints c, RigidBodyConstraints flags) {
    return (c & flags) == flags;
}

template <> struct FieldCodec<RigidBodyConstraints> {
    static bool Read(const Json& v, RigidBodyConstraints& out, ReadContext& ctx);
    static Json Write(RigidBodyConstraints c);
};

} // namespace engine
