/*
 * Holds one process-wide table of layer names and converts between names, indices and bit masks.
 * The table is built on first use with only layer 0 named; lookups scan it in index order, so a
 * duplicated name resolves to the lowest layer.
 */
#include "engine/core/Layers.h"

#include <array>
#include <mutex>

namespace engine {

namespace {
std::array<std::string, Layers::Count>& Names() {
    static std::array<std::string, Layers::Count> names = [] {
        std::array<std::string, Layers::Count> n;
        n[0] = "Default";
        return n;
    }();
    return names;
}
} // namespace

int Layers::NameToLayer(std::string_view name) {
    // Unnamed layers hold empty strings, so an empty query would otherwise match the first of
    // them.
    if (name.empty()) return -1;
    auto& names = Names();
    for (int i = 0; i < Count; ++i)
        if (names[static_cast<size_t>(i)] == name) return i;
    return -1;
}

const std::string& Layers::LayerToName(int layer) {
    static const std::string empty;
    if (layer < 0 || layer >= Count) return empty;
    return Names()[static_cast<size_t>(layer)];
}

void Layers::SetName(int layer, std::string name) {
    if (layer < 0 || layer >= Count) return;
    Names()[static_cast<size_t>(layer)] = std::move(name);
}

uint32_t Layers::GetMask(std::initializer_list<std::string_view> names) {
    uint32_t mask = 0;
    for (auto n : names) {
        int l = NameToLayer(n);
        // Layers 0 and 3 give 1 | 8 = 9.
        if (l >= 0) mask |= 1u << l;
    }
    return mask;
}

void Layers::Reset() {
    auto& names = Names();
    for (auto& n : names)
        n.clear();
    names[0] = "Default";
}

} // namespace engine
