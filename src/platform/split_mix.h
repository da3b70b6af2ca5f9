// The one random generator of the suite: a small seeded splitmix64 whose output is the same on
// every machine and with every standard library, so that a seed and a step budget always give
// the same wheel, and a test's fixed seed the same fills.
#pragma once

#include <cstdint>

namespace platform {

struct SplitMix {
  uint64_t state = 0;

  uint64_t Next() {
    uint64_t z = (state += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
  }
  // 0..n-1 for n >= 1 (the bias of the remainder is far below anything that matters here).
  uint64_t Below(uint64_t n) { return Next() % n; }
  uint32_t Next32() { return static_cast<uint32_t>(Next() >> 32); }
};

}  // namespace platform
