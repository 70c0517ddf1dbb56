// Travel between maps, the boss button and leaving the buildings panel.
#include <gtest/gtest.h>

#include "dispatch/handlers.h"
#include "explore_fixture.h"
#include "lists/lists.h"
#include "state/codes.h"
#include "text/sjis.h"

namespace holon {
namespace {

using test::sj;
using test::u8;
using Strings = std::vector<std::string>;

// Drives the tests through button presses and then reads back state, captions, panel visibility
// and canvas pixels. SetUp writes the travel picture in one flat colour, so a single pixel tells
// whether that picture is still on show. A move takes two steps: choose opens the list and picks a
// row, and the test then presses ok_b to confirm it.
struct MapsTest : test::ExploreFixture {
  void SetUp() override {
    ExploreFixture::SetUp();
    test::write_bmp(tmp.path() / "cg" / "idou.bmp", 0x12AB34);
  }
  // Opens the travel list and chooses the row of map m.
  void choose(int m) {
    press_with("move_b");
    // The map number doubles as the row index, which holds only while the list has no gaps below
    // m; Moving unlocks maps 0 to 2 for this reason.
    f.list.selected = m;
    // A failed ASSERT in a helper returns from choose only, so the calling test would still run
    // on.
    ASSERT_TRUE(run_handler(g, find_click("listMouseDown")));
  }
};

TEST_F(MapsTest, TravelIsLockedUntilTheFirstBossFalls) {
  // One short of the 100 used for a beaten map, so progress of 5 on map 1 does not open travel.
  s.map_clear[0] = 99;
  s.map_clear[1] = 5;
  press_with("move_b");
  EXPECT_EQ(caption(), "※この土地のボスを倒すまで移動はできません");
  EXPECT_FALSE(f.list_box.visible);
  EXPECT_TRUE(f.main_com.visible);
  EXPECT_EQ(f.cg.canvas.pixel(100, 100), 0x12AB34u);  // the travel picture stays
}

TEST_F(MapsTest, TheTravelListOffersTheMapsReached) {
  s.map_clear[0] = 100;
  s.map_clear[1] = 100;
  s.map_clear[2] = 7;
  // Starts from another action kind, so the check below proves that the press sets it.
  s.act_kind = act::kFlick;
  press_with("move_b");
  EXPECT_EQ(s.act_kind, act::kMapMove);
  EXPECT_EQ(u8(f.ok_b.caption), "MAP MOVE");
  EXPECT_TRUE(f.list_box.visible);
  EXPECT_FALSE(f.main_com.visible);
  // Map 2 is listed with a progress of only 7: being reached is enough, it need not be finished.
  EXPECT_EQ(f.list.rows.size(), 3u);
}

TEST_F(MapsTest, Moving) {
  struct Case {
    const char* what;
    int32_t now, to, ark;
    const char* message;
    int32_t now_after, ark_after;
    bool moved;
  };
  // The fare differs between moves: 0 to 2 takes 11, so 11 leaves 0 and 10 is refused, while 2 to
  // 0 takes 1 and turns 5 into 4.
  const Case cases[] = {
      {"exact fare", 0, 2, 11, "ソルベアはMAP【map2】へ進入した", 2, 0, true},
      {"back to map 0", 2, 0, 5, "ソルベアはMAP【map0】へ進入した", 0, 4, true},
      {"one short", 0, 2, 10, "Ａｒｋが足りません...", 0, 10, false},
      {"the current map", 1, 1, 50, "そこは今あなたがいる場所だよ", 1, 50, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    s.my_name = sj("ソルベア");
    for (int m = 0; m <= 2; ++m) s.map_clear[m] = 100;
    s.now_map = c.now;
    s.my_ark = c.ark;
    // The refused cases leave the list open and this panel hidden, so it is put back before the
    // next round.
    f.main_com.visible = true;
    choose(c.to);
    clear_events();
    press_with("ok_b");
    EXPECT_EQ(caption(), c.message);
    EXPECT_EQ(s.now_map, c.now_after);
    EXPECT_EQ(s.my_ark, c.ark_after);
    EXPECT_EQ(f.list_box.visible, !c.moved);
    EXPECT_EQ(f.main_com.visible, c.moved);
    EXPECT_EQ(messages().size(), c.moved ? 1u : 0u);  // only the arrival pauses
    if (c.moved) {
      EXPECT_EQ(f.cg.canvas.pixel(100, 100), f.haikei.canvas.pixel(32, 32));
      // Rules out that the match above came from the travel picture still being shown.
      EXPECT_NE(f.cg.canvas.pixel(100, 100), 0x12AB34u);
    }
    for (int m = 0; m <= 2; ++m) EXPECT_EQ(s.map_clear[m], 100);
  }
}

TEST_F(MapsTest, HiddenMapsNeedTheirKeys) {
  // Maps 0 to 8 are finished and 9 to 11 merely started, yet the list shows only the nine finished
  // ones until the keys are held.
  for (int m = 0; m <= 11; ++m) s.map_clear[m] = m <= 8 ? 100 : 1;
  press_with("move_b");
  EXPECT_EQ(f.list.rows.size(), 9u);
  press_with("Button8");
  s.my_item[264] = 1;  // the second key alone opens nothing
  press_with("move_b");
  EXPECT_EQ(f.list.rows.size(), 9u);
  press_with("Button8");
  s.my_item[241] = 1;
  press_with("move_b");
  // With both items held two more rows appear, 9 + 2 = 11, so one of the twelve maps still stays
  // off the list.
  EXPECT_EQ(f.list.rows.size(), 11u);
}

TEST_F(MapsTest, TheBossButtonStartsTheBossBattle) {
  quick_battles();
  s.map_clear[0] = 99;
  s.enemy_name[9] = sj("ボスA");
  f.boss_b.visible = true;
  press_with("boss_b", {{7, 3}, {10, 1}});  // the slot roll (unused for a boss), the player moves first
  const Strings said = messages();
  // Stops here when nothing was said, since the next line would read past the end.
  ASSERT_GE(said.size(), 1u);
  EXPECT_EQ(said[0], "ボスが出現した!!");
  EXPECT_TRUE(s.boss_flag);
  EXPECT_EQ(s.e_no, 9);
  EXPECT_TRUE(f.e_state_box.visible);
}

TEST_F(MapsTest, LeavingTheBuildings) {
  // The panels are set by hand, so the test does not depend on how the buildings are entered.
  f.main_com.visible = false;
  f.system_com.visible = true;
  f.list_box.visible = true;
  press_with("BitBtn11");
  EXPECT_FALSE(f.system_com.visible);
  EXPECT_FALSE(f.list_box.visible);
  EXPECT_TRUE(f.main_com.visible);
  EXPECT_EQ(f.cg.canvas.pixel(100, 100), f.haikei.canvas.pixel(32, 32));
}

}  // namespace
}  // namespace holon
