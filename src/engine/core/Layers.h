#pragma once
// The 32 named physics layers. Layer 0 is "Default"; the physics settings asset names the rest.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

class Layers {
public:
    static constexpr int Count = 32;
    // -1 when no layer has the name.
    static int NameToLayer(std::string_view name);
    static const std::string& LayerToName(int layer);
    static void SetName(int layer, std::string name);
    // Mask of the named layers; unknown names are left out.
    static uint32_t GetMask(std::initializer_list<std::string_view> names);
    static void Reset();
};

} // namespace engine
