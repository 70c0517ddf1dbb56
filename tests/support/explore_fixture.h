// A new game on the test folder, standing on the road of map 0 with every event picture in
// place, and helpers to script a walk.
#pragma once

#include <string>
#include <vector>

#include "fixture.h"

namespace holon::test {

struct ExploreFixture : GameFixture {
  void SetUp() override;

  // The shake's sixteen rnd(10) draws, then the road roll rnd(69) = e.
  void script_walk(int32_t e);
  void script(const std::vector<ScriptedRng::Draw>& draws);
  // A list of draws: `count` times the same draw.
  static std::vector<ScriptedRng::Draw> times(int count, ScriptedRng::Draw d) {
    return std::vector<ScriptedRng::Draw>(static_cast<size_t>(count), d);
  }
  // Presses walk_b after script_walk(e) and the given draws; expects every draw used and no error.
  void walk(int32_t e, const std::vector<ScriptedRng::Draw>& then = {});
  // Presses a control after the given draws; expects every draw used and no error.
  void press_with(const char* control, const std::vector<ScriptedRng::Draw>& draws = {});
  // The message line during every message pause (not the short pauses of screen effects), UTF-8.
  std::vector<std::string> messages() const;
  // The messages shown since the last clear_events().
  void clear_events();
  std::string caption() const;  // the message line now, UTF-8
  // Every enemy with a fixed gold reward and drop, so that a battle's set-up draws only its
  // slot rnd(7) and the first move rnd(10).
  void quick_battles();
  bool side_buttons_enabled() const;  // all four of move_b, boss_b, store_b, item_b
  bool side_buttons_disabled() const;  // none of them
};

}  // namespace holon::test
