/*
 * Brings a game to the start of play with stand-alone flat pictures in its cg folder, and scripts
 * the random draws that a press uses up. walk and press_with queue the draws first, click, then
 * check for errors and leftover draws. messages and errors both read host.events, so clear_events
 * sets the point from which both count.
 */
#include "explore_fixture.h"

#include "core/core.h"
#include "data/layouts.h"
#include "text/sjis.h"

namespace holon::test {

void ExploreFixture::SetUp() {
  start();
  new_game();
  ASSERT_TRUE(errors().empty());
  for (const char* name :
       {"takara0", "takara1", "takara_neo0", "takara_neo1", "otoshi", "doku",  "rain", "e79", "ex3",   "ex5",  "rak",
        "koin",    "vomact",  "mara",        "die",         "blood",  "store", "yado", "lib", "dougu", "tochi"}) {
    write_bmp(tmp.path() / "cg" / (std::string(name) + ".bmp"), 0x4060A0);
  }
  // The number goes into the lowest colour byte, so each land picture has its own colour: number
  // 20 is 0x806014.
  for (int n = 0; n <= 20; ++n) write_bmp(tmp.path() / "cg" / ("tochi" + std::to_string(n) + ".bmp"), 0x806000 + n);
  for (int n = 0; n < kEnemyRecords; ++n) write_bmp(tmp.path() / "cg" / ("e" + std::to_string(n) + ".bmp"), 0xA04060);
  for (int i = 380; i < 400; ++i)
    write_bmp(tmp.path() / "cg" / ("nakama" + std::to_string(i) + ".bmp"), 0x30C0C0, 128, 128);
  // Must come after the error check above, because it also drops the recorded errors.
  clear_events();
}

void ExploreFixture::script_walk(int32_t e) {
  for (int i = 0; i < 16; ++i) rng.push(10, 3);
  rng.push(69, e);
}

void ExploreFixture::script(const std::vector<ScriptedRng::Draw>& draws) {
  for (const auto& d : draws) rng.push(d.n, d.value);
}

void ExploreFixture::walk(int32_t e, const std::vector<ScriptedRng::Draw>& then) {
  script_walk(e);
  script(then);
  EXPECT_TRUE(click("walk_b"));
  // Looks at every event since the last clear_events, so an earlier error fails here too.
  EXPECT_EQ(errors(), std::vector<std::string>{});
  EXPECT_EQ(rng.left(), 0u);
}

void ExploreFixture::press_with(const char* control, const std::vector<ScriptedRng::Draw>& draws) {
  script(draws);
  EXPECT_TRUE(click(control));
  EXPECT_EQ(errors(), std::vector<std::string>{});
  EXPECT_EQ(rng.left(), 0u);
}

std::vector<std::string> ExploreFixture::messages() const {
  std::vector<std::string> out;
  for (const auto& e : host.events) {
    if (e.type == HostEvent::Pause && e.ms == kMsgWait) out.push_back(u8(e.text));
  }
  return out;
}

void ExploreFixture::clear_events() {
  host.events.clear();
  host.frames = 0;
}

std::string ExploreFixture::caption() const { return u8(f.moji_l.caption); }

void ExploreFixture::quick_battles() {
  for (int n = 0; n < kEnemyRecords; ++n) {
    s.enemy_gold[n] = 5;
    s.enemy_item[n] = 1;
  }
}

bool ExploreFixture::side_buttons_enabled() const {
  return f.move_b.enabled && f.boss_b.enabled && f.store_b.enabled && f.item_b.enabled;
}

bool ExploreFixture::side_buttons_disabled() const {
  // Not the opposite of side_buttons_enabled: with only some of the four enabled, both return
  // false.
  return !f.move_b.enabled && !f.boss_b.enabled && !f.store_b.enabled && !f.item_b.enabled;
}

}  // namespace holon::test
