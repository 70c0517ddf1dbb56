#include "core/rng.h"

namespace holon {

void SeededRng::seed(int64_t seconds) {
  uint32_t low = static_cast<uint32_t>(seconds);
  low = low * 22695477u + 1u;
  state_ = low;
}

uint32_t SeededRng::draw() {
  state_ = state_ * 1486058704437ull + 1ull;
  return static_cast<uint32_t>(state_ >> 32) & 0x7FFFFFFFu;
}

int32_t SeededRng::rnd(int32_t n) {
  if (n == 0) return 0;
  // The draw is never negative, so the truncating remainder lies in 0..|n|-1.
  int64_t r = static_cast<int64_t>(draw()) % static_cast<int64_t>(n);
  return static_cast<int32_t>(r);
}

}  // namespace holon
