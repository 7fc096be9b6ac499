#pragma once
// A 64-bit digest of values a layout reads, so a later frame can tell cheaply whether any of them
// changed. Values are folded in order; equal inputs give equal digests.

#include "engine/math/Math.h"

#include <bit>
#include <cstdint>
#include <string_view>

namespace engine {

class LayoutDigest {
public:
    LayoutDigest& Add(uint64_t v) {
        // splitmix64's finaliser spreads each value before it is folded in.
        v += 0x9E3779B97F4A7C15ull;
        v = (v ^ (v >> 30)) * 0xBF58476D1CE4E5B9ull;
        v = (v ^ (v >> 27)) * 0x94D049BB133111EBull;
        _value = (_value ^ (v ^ (v >> 31))) * 0x100000001B3ull;
        return *this;
    }
    LayoutDigest& Add(int v) { return Add(static_cast<uint64_t>(static_cast<int64_t>(v))); }
    LayoutDigest& Add(bool v) { return Add(static_cast<uint64_t>(v)); }
    LayoutDigest& Add(float v) { return Add(static_cast<uint64_t>(std::bit_cast<uint32_t>(v))); }
    LayoutDigest& Add(Vec2 v) { return Add(v.x).Add(v.y); }
    LayoutDigest& Add(const void* p) { return Add(static_cast<uint64_t>(reinterpret_cast<uintptr_t>(p))); }
    LayoutDigest& Add(std::string_view text) {
        Add(static_cast<uint64_t>(text.size()));
        uint64_t word = 0;
        for (size_t i = 0; i < text.size(); ++i) {
            word = (word << 8) | static_cast<unsigned char>(text[i]);
            if (i % 8 == 7) Add(word), word = 0;
        }
        return Add(word);
    }
    uint64_t Value() const { return _value; }

private:
    uint64_t _value = 0xCBF29CE484222325ull;
};

} // namespace engine
