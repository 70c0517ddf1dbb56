// Many seeded battles fought by pressing the battle commands at random: every battle ends, the
// player always gets a command panel while it lasts, no error box appears, and the values the
// status refresh clamps stay in their ranges.
#include <gtest/gtest.h>

#include "battle/battle.h"
#include "core/core.h"
#include "core/game.h"
#include "data/game_files.h"
#include "dispatch/handlers.h"
#include "fixture.h"
#include "state/codes.h"
#include "story/story.h"
#include "testing/recording_host.h"
#include "title/title.h"

namespace holon {
namespace {

void expect_in_range(const GameState& s) {
  EXPECT_GE(s.my_hp, 0);
  EXPECT_LE(s.my_hp, s.my_maxhp);
  EXPECT_GE(s.my_maxhp, 50);
  EXPECT_GE(s.my_mp, 0);
  EXPECT_LE(s.my_mp, s.my_maxmp);
  EXPECT_GE(s.my_lv, 1);
  EXPECT_LE(s.my_lv, 1999);
  EXPECT_GE(s.tenma, 0);
  EXPECT_LE(s.tenma, 100);
  EXPECT_GE(s.my_gold, 0);
  EXPECT_GE(s.my_ark, 0);
  EXPECT_GE(s.e_hp, 0);
  EXPECT_LE(s.e_hp, s.e_maxhp);
}

TEST(BattleSoak, SeededBattlesWithRandomCommandsAlwaysEnd) {
  test::TempDir tmp;
  test::write_game_folder(tmp.path());
  for (const char* file : {"die.bmp", "blood.bmp"}) test::write_bmp(tmp.path() / "cg" / file, 0x800000);
  for (int n = 0; n < 150; ++n) test::write_bmp(tmp.path() / "cg" / ("e" + std::to_string(n) + ".bmp"), 0x404040);
  for (int n = 380; n < 400; ++n)
    test::write_bmp(tmp.path() / "cg" / ("nakama" + std::to_string(n) + ".bmp"), 0x4040C0);

  RecordingHost host;
  SeededRng rng(20261215);
  Game g(host, rng, tmp.path());
  host.watch(&g.f.moji_l);
  ASSERT_TRUE(run_handler(g, FormCreate));
  load_master_data(g);
  reset_state(g.s);
  GameState& s = g.s;
  s.my_name = test::sj("ソルベア");
  s.my_waza[2] = 1;  // "何もしない"
  for (int m = 0; m <= 30; ++m) s.map_clear[m] = 50;

  SeededRng choose(4242);  // the player's choices, apart from the game's chance
  int battles = 0, presses = 0, victories = 0, deaths = 0, chapters = 0;
  for (; battles < 200; ++battles) {
    SCOPED_TRACE(battles);
    host.events.clear();
    s.my_job = choose.rnd(33);
    s.now_map = choose.rnd(11);
    s.my_nakama = choose.rnd(3) == 0 ? 380 + choose.rnd(20) : 0;
    if (s.my_nakama != 0 && s.my_item[s.my_nakama] <= 0) s.my_item[s.my_nakama] = 30;
    s.boss_flag = choose.rnd(10) == 0;
    s.extra_flag = !s.boss_flag && choose.rnd(10) == 0;
    s.act_kind = act::kFlick;
    g.f.main_com.visible = false;
    const int32_t died_before = s.die_count;
    ASSERT_TRUE(run_handler(g, [](Game& game) { start_battle(game, 0); }));
    for (int turn = 0; g.f.e_state_box.visible; ++turn) {
      ASSERT_LT(turn, 500) << "a battle that does not end";
      ASSERT_TRUE(g.f.battle_com.visible) << "a battle without the command panel";
      const int32_t r = choose.rnd(10);
      Control& button = r < 7 ? static_cast<Control&>(g.f.BitBtn4) : r < 9 ? g.f.b5 : g.f.BitBtn12;
      ASSERT_TRUE(press(g, button));
      ++presses;
      refresh_status(g);
      expect_in_range(s);
    }
    EXPECT_TRUE(g.f.main_com.visible);
    EXPECT_FALSE(g.f.battle_com.visible);
    EXPECT_FALSE(s.boss_flag);
    for (const auto& e : host.events) ASSERT_NE(e.type, HostEvent::Error) << test::u8(e.text);
    // A boss won opens its chapter over the main window: closed, the main window comes back.
    if (g.story.visible) {
      ASSERT_TRUE(run_handler(g, story::FormClose));
      ASSERT_TRUE(g.f.visible) << "the main window back after the chapter";
      ++chapters;
    }
    deaths += s.die_count != died_before;
    victories += s.e_hp < 1;
    refresh_status(g);
    expect_in_range(s);
    if (HasFatalFailure()) return;
  }
  EXPECT_GT(victories, 0);
  EXPECT_GT(deaths, 0);
  EXPECT_GT(presses, battles);
  EXPECT_GT(chapters, 0);
}

}  // namespace
}  // namespace holon
