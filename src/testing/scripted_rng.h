// A random source for tests: returns given values and checks that each call asks for the
// expected range, so a test pins the order of the draws as well as their use.
#pragma once

#include <cstdint>
#include <deque>
#include <stdexcept>
#include <string>
#include <utility>

#include "core/rng.h"

namespace holon {

class ScriptedRng : public Rng {
 public:
  struct Draw {
    int32_t n;  // the range the rule must ask for
    int32_t value;  // what rnd(n) returns
  };
  ScriptedRng() = default;
  ScriptedRng(std::initializer_list<Draw> draws) : draws_(draws) {}
  void push(int32_t n, int32_t value) { draws_.push_back({n, value}); }

  int32_t rnd(int32_t n) override {
    if (n == 0) return 0;
    if (draws_.empty()) throw std::logic_error("unexpected rnd(" + std::to_string(n) + ")");
    Draw d = draws_.front();
    draws_.pop_front();
    if (d.n != n) {
      throw std::logic_error("rnd(" + std::to_string(n) + ") where rnd(" + std::to_string(d.n) + ") was expected");
    }
    return d.value;
  }
  void seed(int64_t seconds) override { seeded = seconds; }
  size_t left() const { return draws_.size(); }

  int64_t seeded = -1;

 private:
  std::deque<Draw> draws_;
};

}  // namespace holon
