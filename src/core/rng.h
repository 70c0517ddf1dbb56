// Chance: the game's generator and the interface tests script.
#pragma once

#include <cstdint>

namespace holon {

class Rng {
 public:
  virtual ~Rng() = default;
  // Uniform in 0..|n|-1; 0 for n = 0 without consuming a draw.
  virtual int32_t rnd(int32_t n) = 0;
  virtual void seed(int64_t seconds) = 0;
};

// The game's linear congruential generator, bit for bit.
class SeededRng : public Rng {
 public:
  explicit SeededRng(int64_t seconds = 0) { seed(seconds); }
  void seed(int64_t seconds) override;
  // Next raw draw: 0..2147483647.
  uint32_t draw();
  int32_t rnd(int32_t n) override;
  uint64_t state() const { return state_; }

 private:
  uint64_t state_ = 0;
};

}  // namespace holon
