// The simple item kinds: what each shows and changes, and which are used up.
#include <functional>

#include "items/items.h"
#include "items_fixture.h"
#include "state/codes.h"
#include "text/sjis.h"

namespace holon {
namespace {

using test::sj;
using test::Strings;

// Runs the simple item kinds through use_item and compares three results: the recorded sounds and
// messages, the changed value in the game state, and the number of units left. The fixture starts
// a battle first, because messages that do not pause would be missing from seen(). use() builds
// item 10 again with two units, clears the record and uses one, so a count of 1 afterwards means
// the item was used up and 2 means it was refused or kept. Most checks are tables run against one
// shared state, so a case has to read or set the values it depends on.
struct SimpleItemTest : test::ItemTest {
  void SetUp() override {
    ItemTest::SetUp();
    enemy();  // in battle every message pauses, so each one is seen
    s.my_ark = 10;
    s.my_gold = 100;
  }
  // Item 10 of `kind` and number v, two owned; used once.
  void use(int32_t kind, int32_t v, int32_t count = 2) {
    item(10, "謎の石", kind, v, count);
    reset();
    use_item(g, 10);
  }
};

// The state is not put back between cases, so each one is judged by the difference it makes and
// not by a final value.
TEST_F(SimpleItemTest, OneLineKindsChangeOneValueAndAreUsedUp) {
  struct Case {
    int32_t kind, v;
    Strings seen;
    // A pointer to member lets one loop check many different fields. With nullptr only the
    // messages and the count are compared.
    I32 GameState::*var;
    // Signed and separate from v, because some kinds subtract: kind 2 with v 40 expects -40, and
    // kind 20 with v 5 expects -5.
    int32_t change;
  };
  const Case cases[] = {
      {0, 30, {"fx5", "HPが30回復した!"}, &GameState::my_hp, 30},
      {1, 7, {"fx12", "MPが7回復した!"}, &GameState::my_mp, 7},
      {2, 40, {"fx3", "HPが40減った!"}, &GameState::my_hp, -40},
      {6, 9, {"fx5", "ARKが9回復した!"}, &GameState::my_ark, 9},
      {7, 20, {"fx14", "【最大HP】が20上がった!"}, &GameState::my_maxhp, 20},
      {8, 2, {"fx14", "【最大MP】が2上がった!"}, &GameState::my_maxmp, 2},
      {9, 3, {"fx14", "【攻撃力】が3上がった!"}, &GameState::my_at, 3},
      {10, 3, {"fx14", "【防御力】が3上がった!"}, &GameState::my_def, 3},
      {11, 4, {"fx14", "【科学】が4上がった!"}, &GameState::kagaku, 4},
      {12, 4, {"fx14", "【野性】が4上がった!"}, &GameState::yasei, 4},
      {13, 4, {"fx14", "【神】が4上がった!"}, &GameState::kami, 4},
      {14, 4, {"fx14", "【痛み】が4上がった!"}, &GameState::itami, 4},
      {15, 4, {"fx14", "【夢】が4上がった!"}, &GameState::yume, 4},
      {16, 4, {"fx14", "【無】が4上がった!"}, &GameState::mu, 4},
      {17, 4, {"fx14", "【忠誠】が4上がった!"}, &GameState::tyusei, 4},
      {18, 4, {"fx14", "【気高さ】が4上がった!"}, &GameState::kedakasa, 4},
      {19, 5, {"fx14", "【天魔計】が天界へと5移動した!"}, &GameState::tenma, 5},
      {20, 5, {"fx14", "【天魔計】が魔王星へと5移動した!"}, &GameState::tenma, -5},
      {29, 500, {"お金が500円ふってきた。"}, &GameState::my_gold, 500},
      {79, 2, {"fx14", "【知力】が2上がった!"}, &GameState::my_chi, 2},
      {85, 3, {"fx14", "【過去】が3上がった!"}, nullptr, 0},
      {86, 3, {"fx14", "【全能】が3上がった!"}, nullptr, 0},
      {87, 3, {"fx14", "【謎】が3上がった!"}, nullptr, 0},
      {88, 30, {"fx14", "【経験値】が30上がった!"}, &GameState::my_exp, 30},
      {89, 2, {"fx14", "【LV】が2上がった!"}, &GameState::my_lv, 2},
      // Kinds without an effect of their own show nothing and are used up all the same.
      {22, 5, {}, nullptr, 0},
      {30, 5, {}, nullptr, 0},
      {78, 5, {}, nullptr, 0},
      {90, 5, {}, nullptr, 0},
      {93, 5, {}, nullptr, 0},
      {98, 5, {}, nullptr, 0},
      {99, 5, {}, nullptr, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    // Has to be read before the use, since earlier cases have already moved some fields. Kinds 0
    // and 2 both act on my_hp, and kind 20 takes back the 5 that kind 19 added to tenma.
    const int32_t before = c.var ? s.*c.var : 0;
    use(c.kind, c.v);
    EXPECT_EQ(seen(), c.seen);
    if (c.var) {
      EXPECT_EQ(s.*c.var, before + c.change);
    }
    // Two units were set, so exactly one was taken, even for the kinds that show nothing.
    EXPECT_EQ(s.my_item[10], 1);
  }
}

TEST_F(SimpleItemTest, SeveralLineKinds) {
  struct Case {
    int32_t kind, v;
    // Runs after the common starting values are set and just before the use, so it can override
    // them. It may be null.
    std::function<void(GameState&)> before;
    Strings seen;
    // Looks at the state after the use. Null where the messages and the count are all there is to
    // compare.
    std::function<void(const GameState&)> check;
  };
  const Case cases[] = {
      {5, 1, nullptr, {"「謎の石」は音もなく砕け散ってしまった..."}, nullptr},
      {21, 1, nullptr, {"fx14", "不思議な力が満ちてくる....", "+スペシャリストの記憶がほんの少し蘇った。"}, nullptr},
      {24, 1, nullptr, {"fx5", "HPが完全回復した!"}, [](const GameState& st) { EXPECT_EQ(st.my_hp, 500); }},
      {26,
       1,
       [](GameState& st) { st.my_st1 = st1::kPoison, st.my_st2 = 3; },
       {"fx5", "HP・MPが完全回復した!", "+ステータスが通常に戻った!"},
       [](const GameState& st) {
         EXPECT_EQ(st.my_hp, 500);
         EXPECT_EQ(st.my_mp, 50);
         // The poison set beforehand is cleared, while my_st2 is left alone by this kind.
         EXPECT_EQ(st.my_st1, 0);
         EXPECT_EQ(st.my_st2, 3);  // the second status stays
       }},
      {28,
       60,
       nullptr,
       {"fx5", "HPが60回復した!", "fx14", "+眠ってしまった..."},
       [](const GameState& st) {
         EXPECT_EQ(st.my_hp, 160);
         EXPECT_EQ(st.my_st1, st1::kSleep);
       }},
      {28,
       60,
       [](GameState& st) { st.my_job = job::kMoonFolk; },
       {"fx5", "HPが60回復した!", "fx14"},
       [](const GameState& st) {
         // Same item as in the case before, but this job does not fall asleep: the healing and the
         // second sound still happen, and only the sleep line and the status are missing.
         EXPECT_EQ(st.my_hp, 160);
         EXPECT_EQ(st.my_st1, 0);
       }},
      {80,
       5,
       [](GameState& st) { st.kagaku = 1, st.kami = 1; },
       {"fx14", "【科学】が5上がった!", "+【神】が3減った!"},
       [](const GameState& st) {
         EXPECT_EQ(st.kagaku, 6);
         EXPECT_EQ(st.kami, -2);  // attributes have no lower limit
       }},
      {81,
       4,
       [](GameState& st) { st.my_at = 10, st.my_chi = 10; },
       {"fx14", "【攻撃力】が4上がった!", "+【知力】が3減った!"},
       [](const GameState& st) {
         // The gain follows v, the loss does not: kind 80 with v 5 and kind 81 with v 4 both take
         // 3 from the other value, here 10 - 3 = 7.
         EXPECT_EQ(st.my_at, 14);
         EXPECT_EQ(st.my_chi, 7);
       }},
      {82,
       1,
       [](GameState& st) { st.kami = 0, st.kagaku = 0; },
       {"fx14", "【神】が1上がった!", "+【科学】が1減った!"},
       [](const GameState& st) {
         EXPECT_EQ(st.kami, 1);
         EXPECT_EQ(st.kagaku, -1);
       }},
      {83,
       20,
       [](GameState& st) { st.itami = 3; },
       {"fx5", "HPが20回復した!", "+【痛み】が1減った!"},
       [](const GameState& st) {
         EXPECT_EQ(st.my_hp, 120);
         EXPECT_EQ(st.itami, 2);
       }},
      {83,
       20,
       [](GameState& st) { st.itami = 0; },
       {"fx5", "HPが20回復した!", "+【痛み】が1減った!"},
       [](const GameState& st) { EXPECT_EQ(st.itami, 0); }},
      {84,
       6,
       [](GameState& st) { st.mu = 0; },
       {"fx14", "ARKが6回復した!", "+【無】が1減った!"},
       [](const GameState& st) {
         // Ark goes from 10 to 16. The line announces a loss of 1, yet mu stays at 0, unlike
         // kagaku in kind 82, which goes down to -1.
         EXPECT_EQ(st.my_ark, 16);
         EXPECT_EQ(st.mu, 0);
       }},
      {91,
       250,
       nullptr,
       {"fx5", "HPが250回復した!", "+おなかを壊してArkが3減少してしまった。"},
       [](const GameState& st) {
         // The Ark lost grows with the healing: 250 costs 3 (10 to 7), while 99 in the next case
         // costs only 1 (10 to 9).
         EXPECT_EQ(st.my_hp, 350);
         EXPECT_EQ(st.my_ark, 7);
       }},
      {91,
       99,
       nullptr,
       {"fx5", "HPが99回復した!", "+おなかを壊してArkが1減少してしまった。"},
       [](const GameState& st) { EXPECT_EQ(st.my_ark, 9); }},
  };
  for (const Case& c : cases) {
    // Kind and value together name the case, as kind 91 occurs with two values: 91250 and 91099.
    // Cases that differ only in their preparation share a number, such as 28060.
    SCOPED_TRACE(c.kind * 1000 + c.v);
    // These values are set again for every case because earlier ones change them: full healing
    // raises HP and MP, kind 28 leaves the player asleep, and one case changes the job.
    s.my_hp = 100;
    s.my_mp = 10;
    s.my_ark = 10;
    s.my_job = job::kHuman;
    s.my_st1 = 0;
    if (c.before) c.before(s);
    use(c.kind, c.v);
    EXPECT_EQ(seen(), c.seen);
    if (c.check) c.check(s);
    EXPECT_EQ(s.my_item[10], 1);
  }
}

// The status panel's refresh keeps values in range; the dream attribute is kept at 0 or more.
TEST_F(SimpleItemTest, LimitsAfterTheChange) {
  // The message states the full 1000 although HP stops at 500, so the limit is applied to the
  // value and not to the text.
  use(0, 1000);
  EXPECT_EQ(seen(), (Strings{"fx5", "HPが1000回復した!"}));
  EXPECT_EQ(s.my_hp, 500);
  s.tenma = 50;
  // 50 - 80 would be -30; the meter stops at 0.
  use(20, 80);
  EXPECT_EQ(s.tenma, 0);
  s.yume = 3;
  // A negative value is printed as it is, and 3 - 7 = -4 is raised to 0. The second use, 3 - 2 =
  // 1, shows that a result above 0 is not touched.
  use(15, -7);
  EXPECT_EQ(seen(), (Strings{"fx14", "【夢】が-7上がった!"}));
  EXPECT_EQ(s.yume, 0);
  s.yume = 3;
  use(15, -2);
  EXPECT_EQ(s.yume, 1);
}

TEST_F(SimpleItemTest, PolishNeedsTheEquipment) {
  // Without the weapon or mantle: refused after the effect, kept, and no closing step runs.
  f.list_l.caption = "pane";
  use(3, 10);
  EXPECT_EQ(seen(), (Strings{"fx13", "武器を装備していないので使用できません"}));
  use(4, 10);
  EXPECT_EQ(seen(), (Strings{"fx13", "マントを装備していないので使用できません"}));
  EXPECT_EQ(s.my_item[10], 2);
  // The caption is a marker: a closing step would write the pane again, so the old text shows that
  // none ran.
  EXPECT_EQ(f.list_l.caption, "pane");

  // With them: the polish grows without a limit.
  item(400, "木の剣", 400, 5, 150);
  // 98 is chosen so that adding 10 goes past 99, where the proficiency of a magic would stop.
  item(450, "布のマント", 450, 5, 98);
  // my_wepon and my_manto hold item indexes. The polish is added to my_item of that index: 150 +
  // 10 = 160 for the weapon and 98 + 10 = 108 for the mantle.
  s.my_wepon = 400;
  s.my_manto = 450;
  use(3, 10);
  EXPECT_EQ(seen(), (Strings{"fx13", "武器【木の剣】の磨きが10上がった!!"}));
  EXPECT_EQ(s.my_item[400], 160);
  use(4, 10);
  EXPECT_EQ(seen(), (Strings{"fx13", "マント【布のマント】の磨きが10上がった!!"}));
  EXPECT_EQ(s.my_item[450], 108);
  EXPECT_EQ(s.my_item[10], 1);
}

TEST_F(SimpleItemTest, PartnerTonicHealsUpToTheMaximum) {
  use(25, 100);
  EXPECT_EQ(seen(), Strings{"パートナーが選択されていないので使用できません"});
  EXPECT_EQ(s.my_item[10], 2);

  // For a partner the item value, 120, is the maximum HP and my_item, 50, the current HP.
  item(380, "ミケ", 500, 120, 50);
  s.my_nakama = 380;
  struct Case {
    int32_t v, hp_before, hp_after;
    Strings seen;
  };
  const Case cases[] = {
      {100, 10, 110, {"ミケありがとう...", "fx16", "+仲間「ミケ」のHPが100回復した!"}},
      {101, 10, 111, {"ミケありがとう...", "+ポッ...////", "fx16", "+仲間「ミケ」のHPが101回復した!"}},
      {100, 50, 120, {"ミケありがとう...", "fx16", "+仲間「ミケ」のHPが100回復した!"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.v);
    // Set for each case, since the healing before changed it. From 50 a tonic of 100 stops at 120
    // but still reports 100; a value of 101 adds a line that 100 does not.
    s.my_item[380] = c.hp_before;
    use(25, c.v);
    EXPECT_EQ(seen(), c.seen);
    EXPECT_EQ(s.my_item[380], c.hp_after);
    EXPECT_EQ(s.my_item[10], 1);
    EXPECT_FALSE(f.nakama_cg2.visible);
  }
}

TEST_F(SimpleItemTest, MagicTrainingDrawsAKnownMagic) {
  // Clears whatever the fixture knows, so that entry 3 is the only magic that can be found.
  s.my_magic.fill(0);
  s.my_magic[3] = 95;
  s.magic_name[3] = sj("ほのお");
  // The draw is repeated until it hits a known magic: 200 and 0 have no proficiency and are passed
  // over, then 3 is taken.
  draws({{254, 200}, {254, 0}, {254, 3}});
  use(27, 10);
  EXPECT_EQ(seen(), (Strings{"fx14", "マジック【ほのお】の熟練度が10上がった!"}));
  // 95 + 10 would be 105; the proficiency stops at 99.
  EXPECT_EQ(s.my_magic[3], 99);
  EXPECT_EQ(s.my_item[10], 1);

  // No magic known among 0..253: nothing is drawn, nothing happens, the item is kept.
  s.my_magic[3] = 0;
  // Index 254 lies just past the range of the draw, so knowing it must not count. Drawing until a
  // hit would find nothing here.
  s.my_magic[254] = 5;
  use(27, 10);
  EXPECT_EQ(seen(), Strings{"なにも起きなかった..."});
  EXPECT_EQ(s.my_item[10], 2);
}

TEST_F(SimpleItemTest, NothingHappensAndTheItemStays) {
  for (int32_t kind : {92, 96}) {
    SCOPED_TRACE(kind);
    // One unit, set outside the inner loop, so that all three uses meet the same unit and a loss
    // in any of them would show.
    item(10, "謎の石", kind, 0, 1);
    for (int n = 0; n < 3; ++n) {
      reset();
      use_item(g, 10);
      EXPECT_EQ(seen(), Strings{"なにも起きなかった..."});
      EXPECT_EQ(s.my_item[10], 1);
    }
  }
}

}  // namespace
}  // namespace holon
