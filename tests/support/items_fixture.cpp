/*
 * Sets up items and turns the host's pauses into a readable trace of messages and screen effects.
 * Each pause reaches on_event, which tells messages from effects by their length and appends to
 * seen_. Using an item takes open_items, choose and press_ok in that order, each going through the
 * game's own handlers.
 */
#include "items_fixture.h"

#include "battle/battle_util.h"
#include "core/core.h"
#include "dispatch/handlers.h"
#include "lists/lists.h"
#include "text/sjis.h"

namespace holon::test {
namespace {

// The screen effect showing at the first pause of its run, by its pause and colours.
std::string effect_name(const Game& g, int ms) {
  struct Mark {
    int ms;
    uint32_t rgb;
    int code;
  };
  // The pause length alone is not enough, as several effects share one; the colour read from the
  // screen decides between them.
  static constexpr Mark kMarks[] = {
      {1, 0xFF0000, 0}, {1, 0xFFFF00, 1},   {1, 0x008000, 8},   {1, 0xFFFFFF, 17}, {2, 0xFF0000, 3},
      {2, 0xFFFF00, 4}, {2, 0x008000, 9},   {2, 0xFF80FF, 12},  {2, 0xC0C0C0, 13}, {2, 0xFFFFFF, 14},
      {3, 0x0080C0, 5}, {10, 0xFF0000, 15}, {10, 0x0080C0, 16},
  };
  uint32_t rgb = 0;
  // The mask drops the alpha byte, which the table's colours lack.
  if (ms == 1) rgb = g.f.cg.canvas.pixel(100, 100) & 0xFFFFFF;
  if (ms == 2 || ms == 3) rgb = g.f.moji_l.color;
  if (ms == 10) rgb = g.f.nakama_l.color;
  for (const Mark& m : kMarks) {
    if (m.ms == ms && m.rgb == rgb) return "fx" + std::to_string(m.code);
  }
  // An unlisted pair keeps its pause and colour (in decimal) in the name, so a failed comparison
  // shows what was seen.
  return "fx?" + std::to_string(ms) + "/" + std::to_string(rgb);
}

}  // namespace

void ItemTest::SetUp() {
  BattleTest::SetUp();
  host.on_event = [this](const HostEvent& e) { on_event(e); };
  s.my_lv = 1;
  s.my_maxhp = 500;
  s.my_hp = 100;
  s.my_maxmp = 50;
  s.my_mp = 10;
  s.tenma = 50;
  reset();
}

void ItemTest::item(int32_t i, const char* name, int32_t kind, int32_t value, int32_t count) {
  s.item_name[i] = sj(name);
  s.item_text[i] = sj("説明");
  s.item_kind[i] = kind;
  s.item_value[i] = value;
  s.my_item[i] = count;
}

void ItemTest::reset() {
  forget();
  seen_.clear();
  last_text_.clear();
  frames_mark_ = 0;
  effect_pauses_ = 0;
}

void ItemTest::on_event(const HostEvent& e) {
  if (e.type != HostEvent::Pause) return;
  // An effect pause has one frame taken off below. With the mark at 0, a message pause at frame 20
  // already counts as a sweep, an effect pause only from frame 21.
  const bool message = e.ms == kMsgWait;
  // Frames without pauses before this one: a band sweep.
  if (host.frames - frames_mark_ - (message ? 0 : 1) >= 20) seen_.push_back("fx18");
  frames_mark_ = host.frames;
  if (!message) {
    // Twenty effect pauses count as one effect, so 40 in a row give two entries. A message
    // restarts the count.
    if (effect_pauses_++ % 20 == 0) seen_.push_back(effect_name(g, e.ms));
    return;
  }
  effect_pauses_ = 0;
  const std::string& prev = last_text_;
  // After "A", the text "A\rB" is traced as "+B". The size test comes first, so that the index
  // stays inside the text.
  if (e.text.size() > prev.size() && e.text.compare(0, prev.size(), prev) == 0 && e.text[prev.size()] == '\r') {
    seen_.push_back("+" + u8(e.text.substr(prev.size() + 1)));
  } else {
    seen_.push_back(u8(e.text));
  }
  last_text_ = e.text;
}

void ItemTest::open_items(const char* category_button) {
  if (f.e_state_box.visible) {
    f.battle_com.visible = true;
    f.b4.visible = true;
    ASSERT_TRUE(click("b4"));
  } else {
    f.main_com.visible = true;
    ASSERT_TRUE(click("item_b"));
  }
  // Shown by force, because a hidden control refuses the press.
  f.Button11.visible = f.rea_b.visible = f.wepon_b.visible = true;
  f.md_b.visible = f.nakama_b.visible = f.tochi_b.visible = f.job_b.visible = true;
  ASSERT_TRUE(click(category_button));
}

void ItemTest::choose(const char* row) {
  const std::string want = sj(row);
  // Cleared first so that a missing row fails below instead of leaving an old choice. Of equal
  // rows the last is taken.
  f.list.selected = -1;
  for (size_t r = 0; r < f.list.rows.size(); ++r) {
    if (f.list.rows[r] == want) f.list.selected = static_cast<int>(r);
  }
  ASSERT_GE(f.list.selected, 0) << "no row " << row;
  run_handler(g, find_click("listMouseDown"));
}

void ItemTest::press_ok() { ASSERT_TRUE(click("ok_b")); }

}  // namespace holon::test
