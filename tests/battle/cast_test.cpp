// OK on the magic and skill lists in battle: the cost, the proficiency and its level-up, the
// announcement, the effect and the enemy's turn.
#include "battle/battle.h"
#include "battle_fixture.h"
#include "core/core.h"
#include "dispatch/handlers.h"
#include "lists/lists.h"
#include "state/codes.h"

namespace holon {
namespace {

using test::sj;
using test::u8;
using Strings = std::vector<std::string>;

struct CastTest : test::BattleTest {
  void SetUp() override {
    BattleTest::SetUp();
    enemy(5000, 5);
    f.battle_com.visible = true;
    s.my_waza[0] = 1;  // the magic and skill commands stay unlocked turn after turn
    s.my_waza[3] = 1;
    f.b2.visible = true;
    f.b3.visible = true;
    s.magic_name[3] = sj("かぜ");
    s.magic_mp[3] = 4;
    s.extra_name[24] = sj("つつく");
    s.extra_ark[24] = 3;
  }
  // Opens the list with `opener`, chooses row r and presses OK.
  void cast(const char* opener, int r) {
    ASSERT_TRUE(click(opener));
    f.list.selected = r;
    ASSERT_TRUE(run_handler(g, find_click("listMouseDown")));
    forget();
    ASSERT_TRUE(click("ok_b"));
  }
  void stumble() { draws({{30, 0}}); }
  const Strings kStumble{"スライムの攻撃", "+スライムはつまづいた。"};
};

TEST_F(CastTest, CastingPaysGrowsAndActs) {
  struct Case {
    int32_t prof, mp;
    Strings before;  // messages before the damage
    int32_t prof_after, mp_after;
  };
  const Case cases[] = {
      {1, 10, {"【かぜLv1】を使った!!"}, 2, 6},
      {5, 4, {"【かぜLv1】を使った!!"}, 6, 0},  // exactly the cost
      {9, 10, {"なんと【かぜ】がLVUPした!!", "+LV 1→2", "【かぜLv2】を使った!!"}, 10, 6},
      {19, 10, {"なんと【かぜ】がLVUPした!!", "+LV 2→3", "【かぜLv3】を使った!!"}, 20, 6},
      {98, 10, {"【かぜLv10】を使った!!"}, 99, 6},
      {99, 10, {"【かぜLv10】を使った!!"}, 99, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.prof);
    s.my_magic[3] = c.prof;
    s.my_maxmp = 20;
    s.my_mp = c.mp;
    s.e_hp = 5000;
    f.battle_com.visible = true;
    draws({{20, 5}, {2, 0}});
    stumble();
    cast("b2", 3);
    Strings want;
    for (const auto& m : c.before) want.push_back(m);
    // Magic damage: roll 0 + power 10 + level 1 + proficiency / 3.
    want.push_back("+" + std::to_string(11 + c.prof_after / 3) + "のダメージを与えた!!");
    want.insert(want.end(), kStumble.begin(), kStumble.end());
    EXPECT_EQ(said(), want);
    EXPECT_EQ(s.my_magic[3], c.prof_after);
    EXPECT_EQ(s.my_mp, c.mp_after);
    EXPECT_EQ(s.act_kind, act::kMagic);
    EXPECT_FALSE(f.list_box.visible);
    EXPECT_TRUE(f.battle_com.visible);  // the player's turn again
  }
}

TEST_F(CastTest, NotEnoughLeavesEverythingOpen) {
  s.my_magic[3] = 4;
  s.my_mp = 3;
  cast("b2", 3);
  EXPECT_EQ(u8(f.moji_l.caption), "ＭＰが足りません...");
  EXPECT_EQ(said(), Strings{"ＭＰが足りません..."});  // in battle the refusal pauses too
  EXPECT_EQ(s.my_magic[3], 4);
  EXPECT_EQ(s.my_mp, 3);
  EXPECT_TRUE(f.list_box.visible);
  EXPECT_TRUE(f.battle_com.visible);

  f.list_box.visible = false;
  s.my_extra[24] = 1;
  s.my_ark = 2;
  cast("b3", 24);
  EXPECT_EQ(u8(f.moji_l.caption), "Ａｒｋが足りません...");
  EXPECT_EQ(s.my_ark, 2);
  EXPECT_EQ(s.my_extra[24], 1);
}

TEST_F(CastTest, SkillsPayArk) {
  s.my_extra[24] = 9;
  s.my_ark = 5;
  stumble();
  cast("b3", 24);
  EXPECT_EQ(said(), (Strings{"なんと【つつく】がLVUPした!!", "+LV 1→2", "【つつくLv2】を使った!!",
                             "+敵に1ダメージ与えた!!", "スライムの攻撃", "+スライムはつまづいた。"}));
  EXPECT_EQ(s.my_ark, 2);
  EXPECT_EQ(s.act_kind, act::kSkill);
  EXPECT_EQ(s.e_hp, 4999);
}

TEST_F(CastTest, AnUnlearnedRowDoesNothing) {
  s.my_magic[3] = 1;
  s.my_mp = 10;
  s.sel_no = 3;
  cast("b2", 2);  // row 2 is empty
  EXPECT_TRUE(host.events.empty());
  EXPECT_EQ(s.my_mp, 10);
  EXPECT_TRUE(f.list_box.visible);
}

}  // namespace
}  // namespace holon
