// A game in the middle of an adventure, ready for battles: the fixture folder's master data with
// a few special items, the battle pictures, and helpers to script draws and read the messages.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "fixture.h"

namespace holon::test {

struct BattleTest : GameFixture {
  void SetUp() override;
  void TearDown() override;

  // Queues draws: {n, value} pairs, in the order the rules must ask for them.
  void draws(std::initializer_list<ScriptedRng::Draw> list);
  // Queues `count` draws of rnd(n) all returning `value`.
  void draws_repeat(int32_t n, int32_t value, int count);

  // Puts the game into a battle against a plain enemy (no start-up roll): enemy 1 of map 0,
  // named "スライム", level 5, HP 100/100, the enemy box shown, the command panel hidden.
  void enemy(int32_t hp = 100, int32_t lv = 5);

  // The messages the player saw, one per message pause: a line that add_msg (or a show_msg of the
  // old text plus a line) appended is given as "+line"; a new text is given whole. UTF-8.
  std::vector<std::string> said() const;
  // The number of pauses of `ms` milliseconds (the screen effects' sleeps).
  int pauses_of(int ms) const;

  // Forget what was seen so far.
  void forget();
};

}  // namespace holon::test
