/*
 * Checks how refresh_status turns the game state into captions, gauges and button states, and how
 * it pulls values back into range. The tests write to the state s, call refresh_status(g) and read
 * the controls in f. Captions are built before the values are clamped, so an excess value is shown
 * once and only a second refresh shows the corrected one. The last test goes through run_timer and
 * run_handler instead: it relies on that two-step settling and compares snapshots to prove that a
 * tick left out would have changed nothing.
 */
#include <gtest/gtest.h>

#include "core/core.h"
#include "data/game_files.h"
#include "dispatch/handlers.h"
#include "fixture.h"
#include "state/codes.h"
#include "text/sjis.h"

namespace holon {
namespace {

using test::sj;
using test::u8;

// The names in the expected texts, such as "item410" and "map3", come from the tables
// load_master_data fills, so a test that renames an item changes what later refreshes show.
struct StatusTest : test::GameFixture {
  void SetUp() override {
    start();
    load_master_data(g);
  }
};

TEST_F(StatusTest, NewGameTexts) {
  s.my_name = sj("ソルベア");
  refresh_status(g);
  EXPECT_EQ(u8(f.my_l.caption), "●ソルベア Lv:1(exp:0/100)\rHP> 50/50\r\r攻>0 知>0 防>0");
  EXPECT_EQ(u8(f.my_l2.caption), "ARK:10\rGOLD:0円");
  EXPECT_EQ(u8(f.wepon_l.caption), "武器>なし\r ﾏﾝﾄ>なし");
  EXPECT_EQ(u8(f.mp_l.caption), "MP > 0/3");
  EXPECT_EQ(u8(f.nakama_l.caption), "ﾊﾟｰﾄﾅｰ>なし (Hp>0/0)");
  EXPECT_EQ(u8(f.point_l.caption), "★0点");
  EXPECT_EQ(u8(f.tanken_l.caption), "◇map0(MapLV:1)\r戦闘必要状態\r\rWALK>0 DIE>0 TIME>0");
  EXPECT_FALSE(f.job_l.visible);
  EXPECT_FALSE(f.tochi_l.visible);
  EXPECT_FALSE(f.my_state2_l.visible);
  // boss_b needs a map_clear of 99 and tochiya_b a level of 15; MapProgressAndButtons checks both
  // limits.
  EXPECT_FALSE(f.boss_b.visible);
  EXPECT_FALSE(f.tochiya_b.visible);
  EXPECT_EQ(f.tenma_l.value, 50);
  EXPECT_EQ(f.hp_l.max, 50);
}

TEST_F(StatusTest, EquipmentPartnerJobAndLand) {
  s.my_wepon = 410;
  // my_item means something else for each kind of item: here it is the bonus after the plus sign,
  // "30+3", and for the partner 385 it is the current HP, "12/30". Item 460 has no entry set and
  // shows "+0".
  s.my_item[410] = 3;
  s.my_manto = 460;
  s.my_nakama = 385;
  s.my_item[385] = 12;
  s.my_job = job::kMMachine;
  // 40 is the first value shown as Master; 39, tried further down, still reads Lv:4.
  s.my_job_exp[job::kMMachine] = 40;
  s.my_tochi = 420;
  s.my_st1 = st1::kStone;
  s.my_st2 = 11;
  refresh_status(g);
  EXPECT_EQ(u8(f.wepon_l.caption), "武器>item410(△30+3)\r ﾏﾝﾄ>item460(△30+0)");
  EXPECT_EQ(u8(f.nakama_l.caption), "ﾊﾟｰﾄﾅｰ>item385 (Hp>12/30)");
  EXPECT_EQ(u8(f.job_l.caption), "CLASS>【Ｍマシン】Lv:Master");
  EXPECT_TRUE(f.job_l.visible);
  EXPECT_EQ(u8(f.tochi_l.caption), "Ex土地>【item420】");
  EXPECT_TRUE(f.tochi_l.visible);
  EXPECT_EQ(u8(f.my_state2_l.caption), "<石化>");
  EXPECT_EQ(u8(f.my_state3_l.caption), "<魔反射>");
  EXPECT_FALSE(f.b2.enabled);
  EXPECT_FALSE(f.b3.enabled);
  s.my_job_exp[job::kMMachine] = 39;
  // Experience is kept per job: the 39 stored for kMMachine does not count for this one, which
  // shows Lv:1.
  s.my_job = job::kHeavenlyKnight;
  refresh_status(g);
  EXPECT_EQ(u8(f.job_l.caption), "CLASS>【天界騎士】Lv:1");
  s.my_job = job::kMMachine;
  s.my_job_exp[job::kMMachine] = 39;
  refresh_status(g);
  EXPECT_EQ(u8(f.job_l.caption), "CLASS>【Ｍマシン】Lv:4");
  // Of the values set in this test only the job changes here, with my_st1 left at kStone, so it is
  // the job that gives b2 and b3 back.
  s.my_job = job::kGoldenKing;
  refresh_status(g);
  EXPECT_TRUE(f.b2.enabled);
  EXPECT_TRUE(f.b3.enabled);
}

TEST_F(StatusTest, EnemyBox) {
  s.e_name = sj("スライム");
  s.e_lv = 3;
  s.e_hp = 20;
  s.e_maxhp = 25;
  s.e_element = 2;
  s.e_st1 = st1::kPoison;
  s.e_st2 = 5;  // support: the enemy shows no label for it
  s.e_item = 0;
  s.e_learn = 0;  // magic 0, known from the start
  s.my_magic[0] = 1;
  refresh_status(g);
  EXPECT_EQ(u8(f.e_state_l.caption), "◎スライム (Lv:3)  【月】\rHP> 20/25\r\rexITEM> random exSKILL> 無し");
  EXPECT_TRUE(f.e_state_la.visible);
  EXPECT_EQ(u8(f.e_state_la.caption), "<毒>");
  EXPECT_FALSE(f.e_state_lb.visible);
  EXPECT_TRUE(f.e_hp_l.visible);
  s.boss_flag = true;
  // 9 has no element mark, so the caption keeps just the two spaces that stand before it.
  s.e_element = 9;
  refresh_status(g);
  EXPECT_EQ(u8(f.e_state_l.caption),
            "◎スライム (Lv:3)  \rHP> ????"
            "/"
            "????\r\rexITEM> random exSKILL> 無し");
  EXPECT_FALSE(f.e_hp_l.visible);
}

TEST_F(StatusTest, DropAndSkillTexts) {
  struct Case {
    int32_t item, kind;
    bool owned;
    const char* text;
  } drops[] = {
      {0, 0, false, "random"},   {-1, 0, false, "無し"},   {5, 3, false, "item5"},       {5, 3, true, "item5"},
      {150, 150, false, "????"}, {150, 150, true, "無し"}, {450, 450, false, "item450"}, {450, 450, true, "無し"},
      {450, 650, false, "無し"}, {7, -2, false, "無し"},   {9999, 0, false, ""},  // an index outside the table reads as
                                                                                  // an empty consumable
  };
  for (const auto& c : drops) {
    s.e_item = c.item;
    // -1 and 9999 are tried as drops too, but they must not be used to write into the 500-entry
    // item arrays.
    if (c.item >= 0 && c.item < 500) {
      s.item_kind[c.item] = c.kind;
      s.item_name[c.item] = sj(("item" + std::to_string(c.item)).c_str());
      s.my_item[c.item] = c.owned;
    }
    refresh_status(g);
    const std::string text = u8(f.e_state_l.caption);
    // "exITEM> " is 8 characters long: the text starts right after it and ends before " exSKILL".
    // The labels are ASCII, so these byte offsets hold in UTF-8 as well.
    EXPECT_EQ(text.substr(text.find("exITEM> ") + 8, text.find(" exSKILL") - text.find("exITEM> ") - 8), c.text)
        << c.item << "/" << c.kind;
  }
  struct Skill {
    int32_t learn;
    // Numbers above 100 lead to the second skill table, 104 to entry 4. Magic 0 reads as nothing
    // to learn because it is marked as known just below, while magic 3 is named.
    const char* text;
  } skills[] = {{3, "magic3"}, {0, "無し"}, {100, "無し"}, {104, "skill4"}, {-5, "無し"}, {1000, ""}};
  s.my_magic[0] = 1;
  for (const auto& c : skills) {
    s.e_learn = c.learn;
    refresh_status(g);
    const std::string text = u8(f.e_state_l.caption);
    EXPECT_EQ(text.substr(text.find("exSKILL> ") + 9), c.text) << c.learn;
  }
}

TEST_F(StatusTest, ClampsComeAfterTheTexts) {
  s.my_maxmp = 120;
  s.my_mp = 130;
  s.my_hp = 70;
  s.my_maxhp = 60;
  s.my_lv = 2500;
  s.my_ark = -3;
  s.my_gold = 1000000000;
  s.tenma = 140;
  s.e_hp = -4;
  s.e_maxhp = 10;
  refresh_status(g);
  EXPECT_EQ(u8(f.mp_l.caption), "MP > 130/120");  // shown as the rule left it
  // The gauge, like the caption, gets the value from before the clamp, although tenma itself ends
  // at 100.
  EXPECT_EQ(f.tenma_l.value, 140);
  refresh_status(g);
  EXPECT_EQ(u8(f.mp_l.caption), "MP > 99/99");
  EXPECT_EQ(s.my_hp, 60);
  EXPECT_EQ(s.my_lv, 1999);
  EXPECT_EQ(s.my_ark, 0);
  EXPECT_EQ(s.my_gold, 999999999);
  EXPECT_EQ(s.tenma, 100);
  EXPECT_EQ(s.e_hp, 0);
  s.my_maxhp = 10;
  s.my_maxmp = 0;
  s.my_lv = -5;
  s.my_hp = -8;
  // e_maxhp is still 10 from the first half, so 50 comes down to 10.
  s.e_hp = 50;
  s.tenma = -1;
  refresh_status(g);
  EXPECT_EQ(s.my_maxhp, 50);
  EXPECT_EQ(s.my_maxmp, 3);
  EXPECT_EQ(s.my_lv, 1);
  EXPECT_EQ(s.my_hp, 0);
  EXPECT_EQ(s.e_hp, 10);
  EXPECT_EQ(s.tenma, 0);
  s.kagaku = 500;  // attributes are not limited
  refresh_status(g);
  EXPECT_EQ(s.kagaku, 500);
}

TEST_F(StatusTest, MapProgressAndButtons) {
  // The boss button shows at exactly 99: one less is too early, and at 100 the map is cleared. 101
  // lies outside the range and leaves the stage line empty.
  struct Case {
    int32_t clear;
    const char* stage;
    bool boss;
  } cases[] = {{0, "戦闘必要状態", false},
               {98, "戦闘必要状態", false},
               {99, "ボス戦可能状態", true},
               {100, "ThisMAPクリア", false},
               {101, "", false}};
  s.now_map = 3;
  for (const auto& c : cases) {
    s.map_clear[3] = c.clear;
    refresh_status(g);
    EXPECT_EQ(u8(f.tanken_l.caption), std::string("◇map3(MapLV:4)\r") + c.stage + "\r\rWALK>0 DIE>0 TIME>0");
    EXPECT_EQ(f.boss_b.visible, c.boss);
  }
  s.my_lv = 14;
  refresh_status(g);
  EXPECT_FALSE(f.tochiya_b.visible);
  s.my_lv = 15;
  refresh_status(g);
  EXPECT_TRUE(f.tochiya_b.visible);
}

// What the player sees of the main window and the values the refresh clamps.
std::string status_snapshot(const Game& g) {
  // Visible and enabled become one digit each, so a visible but disabled control reads "10".
  std::string out;
  for (const Control* c : g.f.controls) {
    out += std::string(c->name) + "|" + c->caption + "|" + char('0' + c->visible) + char('0' + c->enabled);
    if (c->kind == Kind::Gauge) {
      const auto& gauge = static_cast<const Gauge&>(*c);
      out += "|" + std::to_string(gauge.value) + "/" + std::to_string(gauge.max);
    }
    out += "\n";
  }
  const GameState& s = g.s;
  // These are the values ClampsComeAfterTheTexts sees limited. Another clamp in the refresh has to
  // be added here, or the comparison will not notice it.
  for (int32_t v : {s.my_maxhp, s.my_maxmp, s.my_lv, s.my_hp, s.my_mp, s.my_ark, s.my_gold, s.e_hp, s.tenma})
    out += std::to_string(v) + " ";
  return out;
}

// The window leaves out a tick of the status timer once it has run twice in a row: a third run
// would change nothing, whatever state the rules left (values out of range included).
TEST_F(StatusTest, TheStatusTimerIsLeftOutOnlyWhenItCouldChangeNothing) {
  const Handler timer1 = find_timer("Timer1");
  struct Case {
    const char* name;
    void (*set)(GameState&);
  } cases[] = {
      {"as loaded", [](GameState&) {}},
      {"out of range",
       [](GameState& st) {
         st.my_maxmp = 120, st.my_mp = 130, st.my_hp = 70, st.my_maxhp = 60, st.my_lv = 2500, st.my_ark = -3;
         st.my_gold = 1000000000, st.tenma = 140, st.e_hp = -4, st.e_maxhp = 10;
       }},
      {"below range",
       [](GameState& st) {
         st.my_maxhp = 10, st.my_maxmp = 0, st.my_lv = -5, st.my_hp = -8, st.e_hp = 50, st.tenma = -1;
       }},
      {"in battle with a boss",
       [](GameState& st) {
         st.boss_flag = true, st.e_hp = 900, st.e_maxhp = 800, st.my_job = job::kMMachine, st.map_clear[0] = 99;
       }},
  };
  // The state is not reset between cases: "below range" sets e_hp to 50 against the e_maxhp of 10
  // left by the case before it.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.set(s);
    // set() writes to the state directly, which run_timer cannot notice. The empty handler counts
    // as a run of another handler and so wakes the timer that the previous case left at rest.
    ASSERT_TRUE(run_handler(g, [](Game&) {}));  // the rule that left the state so
    // The first run shows the values as they were left and clamps them; the second shows the
    // clamped ones.
    EXPECT_TRUE(run_timer(g, timer1));
    EXPECT_TRUE(run_timer(g, timer1));
    const std::string settled = status_snapshot(g);
    ASSERT_TRUE(run_handler(g, timer1));  // what the left-out run would have done: nothing
    EXPECT_EQ(status_snapshot(g), settled);
    EXPECT_TRUE(run_timer(g, timer1));  // the direct run was another handler: two more
    EXPECT_TRUE(run_timer(g, timer1));
    EXPECT_FALSE(run_timer(g, timer1));
    EXPECT_FALSE(run_timer(g, timer1));
    EXPECT_EQ(status_snapshot(g), settled);
  }
  // Any other handler, a timer's included, lets it run again.
  EXPECT_TRUE(run_timer(g, find_timer("Timer3")));  // one second more of play time
  EXPECT_TRUE(run_timer(g, timer1));
  EXPECT_NE(u8(f.tanken_l.caption).find("TIME>1"), std::string::npos) << u8(f.tanken_l.caption);
  // Not while another handler runs: the tick comes again.
  g.busy = true;
  EXPECT_FALSE(run_timer(g, timer1));
  g.busy = false;
  // The refused tick did not count: this run and the one before the busy spell are the two in a
  // row, so the next is left out.
  EXPECT_TRUE(run_timer(g, timer1));
  EXPECT_FALSE(run_timer(g, timer1));

  // The score timer: a run that changes the score lets the status show it; one that leaves it
  // as it was (it always runs) changes nothing and keeps the status timer at rest.
  const Handler timer4 = find_timer("Timer4");
  // A score the timer does not arrive at itself, so its next run is sure to change something.
  s.point = -1;
  EXPECT_TRUE(run_timer(g, timer4));
  const int32_t point = s.point;
  EXPECT_NE(point, -1);
  EXPECT_TRUE(run_timer(g, timer1));
  EXPECT_TRUE(run_timer(g, timer1));
  EXPECT_NE(u8(f.point_l.caption).find(std::to_string(point)), std::string::npos) << u8(f.point_l.caption);
  const uint64_t runs = g.runs;
  // For this timer false means that nothing changed, not that the run was left out. g.runs stays
  // the same too, which is why Timer1 remains at rest.
  EXPECT_FALSE(run_timer(g, timer4));  // ran: the same score
  EXPECT_EQ(s.point, point);
  EXPECT_EQ(g.runs, runs);
  EXPECT_FALSE(run_timer(g, timer1));
}

}  // namespace
}  // namespace holon
