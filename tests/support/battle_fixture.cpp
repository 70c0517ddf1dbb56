/*
 * Builds a game from master data and plain pictures, lets a test queue random draws and set up a
 * fight, then reads messages and pauses back from the recorded host events. SetUp must run before
 * the other helpers, which work on the state it resets. TearDown fails the test if queued draws
 * remain or an error was reported.
 */
#include "battle_fixture.h"

#include "core/core.h"
#include "data/game_files.h"
#include "text/sjis.h"

namespace holon::test {

void BattleTest::SetUp() {
  start();
  load_master_data(g);
  reset_state(s);
  s.my_name = sj("ソルベア");
  // A special item, rare items (299 a rebirth stone) and a phantom item; consumable 5 has kind 5.
  const std::pair<int, const char*> named[] = {{150, "謎の鍵"}, {250, "星のかけら"}, {299, "転生石α"}, {350, "幻の羽"}};
  for (auto [i, name] : named) {
    s.item_name[i] = sj(name);
    s.item_kind[i] = i;
  }
  s.item_kind[5] = 5;
  for (const char* file : {"die.bmp", "blood.bmp", "e1.bmp"}) write_bmp(tmp.path() / "cg" / file, 0x808080);
  for (int n = 380; n < 400; ++n) write_bmp(tmp.path() / "cg" / ("nakama" + std::to_string(n) + ".bmp"), 0x4040C0);
  g.f.main_com.visible = false;
  // Drops what setup recorded, so said() and pauses_of() count from here.
  forget();
}

void BattleTest::TearDown() {
  EXPECT_EQ(rng.left(), 0u) << "draws left unused";
  EXPECT_TRUE(errors().empty()) << (errors().empty() ? "" : errors().front());
}

void BattleTest::draws(std::initializer_list<ScriptedRng::Draw> list) {
  for (const auto& d : list) rng.push(d.n, d.value);
}

void BattleTest::draws_repeat(int32_t n, int32_t value, int count) {
  for (int i = 0; i < count; ++i) rng.push(n, value);
}

void BattleTest::enemy(int32_t hp, int32_t lv) {
  s.e_no = 1;
  s.e_name = sj("スライム");
  s.e_lv = lv;
  s.e_hp = s.e_maxhp = hp;
  s.e_exp = 9;
  s.e_gold = 15;
  s.e_item = 0;
  s.e_learn = 0;
  s.e_element = 0;
  s.e_st1 = s.e_st2 = 0;
  f.e_state_box.visible = true;
  f.battle_com.visible = false;
  f.main_com.visible = false;
}

std::vector<std::string> BattleTest::said() const {
  std::vector<std::string> out;
  std::string prev;
  for (const auto& e : host.events) {
    if (e.type != HostEvent::Pause || e.ms != kMsgWait) continue;
    // After "A", the text "A\rB" gives "+B"; an identical repeat is not longer, so it is listed
    // whole again.
    if (e.text.size() > prev.size() && e.text.compare(0, prev.size(), prev) == 0 && e.text[prev.size()] == '\r') {
      out.push_back("+" + u8(e.text.substr(prev.size() + 1)));
    } else {
      out.push_back(u8(e.text));
    }
    // The full text is kept, so a third line is compared with both earlier ones.
    prev = e.text;
  }
  return out;
}

int BattleTest::pauses_of(int ms) const {
  int n = 0;
  for (const auto& e : host.events) n += e.type == HostEvent::Pause && e.ms == ms;
  return n;
}

void BattleTest::forget() {
  host.events.clear();
  host.frames = 0;
  host.repaints = 0;
  // A line appended to a leftover caption would make said() list the old text too.
  f.moji_l.caption.clear();
}

}  // namespace holon::test
