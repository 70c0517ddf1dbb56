#include <gtest/gtest.h>

#include "core/rng.h"

namespace holon {
namespace {

TEST(SeededRng, MatchesTheGeneratorBitForBit) {
  // Seed 0: the low word becomes 1; each draw is the high word of the 64-bit state, top bit clear.
  SeededRng r(0);
  EXPECT_EQ(r.state(), 1u);
  for (uint32_t want : {346u, 13854878u, 1621890440u, 816282396u, 1778554774u}) EXPECT_EQ(r.draw(), want);

  SeededRng t(12345);
  for (int32_t want : {1220244142 % 69, 1374406965 % 69, 308141128 % 69}) EXPECT_EQ(t.rnd(69), want);
}

TEST(SeededRng, SeedUsesTheLow32BitsOfTheTime) {
  SeededRng a(0x100000005LL), b(5);
  EXPECT_EQ(a.state(), b.state());
}

TEST(SeededRng, EdgeRanges) {
  SeededRng r(7);
  const uint64_t before = r.state();
  EXPECT_EQ(r.rnd(0), 0);
  EXPECT_EQ(r.state(), before);  // rnd(0) draws nothing
  for (int i = 0; i < 100; ++i) EXPECT_EQ(r.rnd(1), 0);
  for (int i = 0; i < 1000; ++i) {
    int32_t v = r.rnd(-5);
    EXPECT_GE(v, 0);
    EXPECT_LT(v, 5);
    v = r.rnd(INT32_MIN);
    EXPECT_GE(v, 0);
  }
}

}  // namespace
}  // namespace holon
