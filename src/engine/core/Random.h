#pragma once

#include <cstdint>
#include <random>

namespace eng {

// The shared random generator. Deterministic for a given seed.
class Random {
  public:
    explicit Random(uint32_t seed = 5489u) : gen_(seed) {}
    void Seed(uint32_t seed) { gen_.seed(seed); }
    // Uniform integer with min <= r < max; returns min when max <= min.
    int Range(int min, int max) {
        if (max <= min) return min;
        return std::uniform_int_distribution<int>(min, max - 1)(gen_);
    }
    // Uniform float with min <= r < max.
    float Range(float min, float max) {
        return min + (max - min) * std::uniform_real_distribution<float>(0.0f, 1.0f)(gen_);
    }

  private:
    std::mt19937 gen_;
};

}  // namespace eng
