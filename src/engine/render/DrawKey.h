#pragma once

#include <cstdint>
#include <cstring>
#include <span>

#include "engine/core/Vec2.h"
#include "engine/core/Vec3.h"

namespace eng {

// A 64-bit digest of the values a drawing depends on, fed in one by one: two frames whose
// digests agree draw the same pixels (floats are compared bit for bit). Never 0, which
// stands for "no key".
class DrawKey {
  public:
    void Add(uint64_t v) {
        // FNV-1a over words, with a final mix in value().
        h_ = (h_ ^ v) * 0x100000001B3ull;
    }
    void Add(int v) { Add(static_cast<uint64_t>(static_cast<uint32_t>(v))); }
    void Add(bool v) { Add(uint64_t{v ? 1u : 0u}); }
    void Add(float v) { Add(uint64_t{Bits(v)}); }
    void Add(Vec2 v) { Add((uint64_t{Bits(v.x)} << 32) | Bits(v.y)); }
    void Add(const Color& c) { Add(c.r), Add(c.g), Add(c.b), Add(c.a); }
    void Add(std::span<const Vec2> points) {
        Add(static_cast<uint64_t>(points.size()));
        for (Vec2 p : points) Add(p);
    }

    uint64_t value() const {
        uint64_t z = h_ + 0x9E3779B97F4A7C15ull;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        z ^= z >> 31;
        return z ? z : 1;
    }

  private:
    // A float's bits (std::bit_cast, which the browser build's standard library lacks).
    static uint32_t Bits(float v) {
        uint32_t bits;
        std::memcpy(&bits, &v, sizeof bits);
        return bits;
    }
    uint64_t h_ = 0xCBF29CE484222325ull;
};

}  // namespace eng
