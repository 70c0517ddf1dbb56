// A game ready to use items, in battle or outside: items set up by kind, number and count, and
// a trace of what the player saw: the messages and the screen effects, in order.
#pragma once

#include <string>
#include <vector>

#include "battle_fixture.h"

namespace holon::test {

using Strings = std::vector<std::string>;

struct ItemTest : BattleTest {
  void SetUp() override;

  // Item i with a name (UTF-8), a kind, a number and an owned count.
  void item(int32_t i, const char* name, int32_t kind, int32_t value, int32_t count);

  // What the player saw since the last reset: each message pause as in said() (a line added to
  // the message is "+line"), and each screen effect as "fx<code>" before the message it goes
  // with (a band sweep without pauses shows as "fx18").
  const Strings& seen() const { return seen_; }
  void reset();

  // Opens the item list through "ITEM･仲間" (the battle panel's in battle, the exploration
  // panel's outside), picks the category by its button, chooses the row named `row` (UTF-8) and
  // presses OK.
  void open_items(const char* category_button = "Button11");
  void choose(const char* row);
  void press_ok();

  // The enemy's turn that ends at once: it stumbles.
  void stumble() { draws({{30, 0}}); }

 private:
  void on_event(const HostEvent& e);
  Strings seen_;
  std::string last_text_;
  int frames_mark_ = 0;
  int effect_pauses_ = 0;
};

}  // namespace holon::test
