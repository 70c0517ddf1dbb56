// All 42 enemy skills, with their rolls, messages, effects and attack kinds.
#include <functional>

#include "battle/battle.h"
#include "battle/battle_util.h"
#include "battle_fixture.h"
#include "core/core.h"
#include "state/codes.h"

namespace holon {
namespace {

using Strings = std::vector<std::string>;

// A level-5 enemy at 60/100 HP against a player at 50/50 HP, 2/3 MP, defence 0, meter 50.
// A healthy player takes HP / 20 + max HP / 10 = 7 more from every blow that reaches her.
struct SkillCase {
  // Goes straight to enemy_skill. Several rows may share a code, one for each branch of the skill.
  // Code 42 is one past the last skill, and its row expects no message, no draw and an empty
  // attack kind.
  int32_t code;
  // Used only in the SCOPED_TRACE text, where it tells rows of the same code apart when one fails.
  const char* note;
  // Scripted rolls as {n, value}, in the order in which the skill must ask for them. For skill 0 a
  // hit takes the 15-way roll and then two damage rolls, while a miss stops after the first.
  std::vector<ScriptedRng::Draw> draws;
  // The complete expected output in order. The match is exact, including the leading "+": the miss
  // of skill 0 has one and the miss of skill 16 does not.
  Strings lines;
  // The field is emptied before each row, so "" means the skill set no kind. A blow that misses is
  // still expected to leave "1".
  const char* kind;  // e_atk_kind afterwards
  // Runs after refresh_status, so it sees the refreshed state. It is called without a test for
  // emptiness, so a row with nothing to verify must pass a do-nothing lambda, not nullptr.
  std::function<void(const GameState&)> check;
  // Optional, and applied after the common starting values, so it can override them: the unhurt
  // enemy of skill 20 raises e_hp from 60 to 100 and then expects 0 damage.
  std::function<void(GameState&)> setup = nullptr;
};

// Compares both sides at once, so a skill that hurts or heals the wrong one is noticed. The player
// starts at 50, so 32 damage must leave 18; damage beyond her HP, such as the 77 of skill 22, must
// leave 0.
void hp_is(const GameState& s, int32_t my, int32_t e) {
  EXPECT_EQ(s.my_hp, my);
  EXPECT_EQ(s.e_hp, e);
}

// Adds nothing of its own; the state, the scripted rolls and the helpers used below come from
// BattleTest.
struct EnemySkillsTest : test::BattleTest {};

// Each row rebuilds the state, runs one skill outside any turn, and then compares messages, attack
// kind, state and unused rolls. A new skill needs a row here and a larger count in the coverage
// check at the end.
TEST_F(EnemySkillsTest, EveryEnemySkill) {
  // Names as the messages show them. The player's name is assigned again inside the loop from the
  // same text, so the two must be changed together.
  const std::string Y = "ソルベア", E = "スライム";
  // For rows where the messages and the attack kind say enough. An empty std::function would throw
  // when the loop calls it.
  auto none = [](const GameState&) {};
  // The rows sit on the edges of the rolls: for the flicks, 12 of 15 still hits, 13 is a critical
  // and 14 a miss. Resistance rows for skills 9 and 24 repeat the roll that succeeds elsewhere, so
  // only the job or the second status can explain the different result.
  const SkillCase cases[] = {
      {0,
       "hit",
       {{15, 3}, {2, 0}, {8, 1}},
       {"＞でこぴん2", "+32のダメージをくらった!!"},
       "1",
       [](const GameState& st) { hp_is(st, 18, 60); }},
      {0,
       "critical",
       {{15, 13}, {2, 0}, {8, 1}},
       {"＞でこぴんｸﾘﾃｨｶﾙ２!!", "+47のダメージをくらった!!"},
       "1",
       [](const GameState& st) { hp_is(st, 3, 60); }},
      {0, "miss", {{15, 14}}, {"＞でこぴん2", "+＞Miss!!"}, "1", [](const GameState& st) { hp_is(st, 50, 60); }},
      {1,
       "hit",
       {{15, 12}, {2, 0}, {8, 1}},
       {"＞でこぴん", "+22のダメージをくらった!!"},
       "1",
       [](const GameState& st) { hp_is(st, 28, 60); }},
      {1,
       "critical",
       {{15, 13}, {2, 0}, {8, 1}},
       {"＞でこぴんｸﾘﾃｨｶﾙ!!", "+32のダメージをくらった!!"},
       "1",
       [](const GameState& st) { hp_is(st, 18, 60); }},
      {1, "miss", {{15, 14}}, {"＞でこぴん", "+＞Miss!!"}, "1", none},
      {2, "", {}, {"＞スティックパン", "+20回復した。"}, "", [](const GameState& st) { hp_is(st, 50, 80); }},
      {3, "", {{2, 0}}, {"＞赤き風", "+27のダメージをくらった!!"}, "2", [](const GameState& st) { hp_is(st, 23, 60); }},
      {4,
       "cleared",
       {},
       {"＞ユージュアル２", "+" + Y + "の第２ステータスが解除された!!"},
       "",
       [](const GameState& st) { EXPECT_EQ(st.my_st2, 0); },
       [](GameState& st) { st.my_st2 = 3; }},
      {4,
       "magic reflect resists",
       {},
       {"＞ユージュアル２", "+効かなかった"},
       "",
       [](const GameState& st) { EXPECT_EQ(st.my_st2, 11); },
       [](GameState& st) { st.my_st2 = 11; }},
      {5,
       "",
       {},
       {"＞天使の雫", "+" + E + "のステータスが通常に戻った!!"},
       "",
       [](const GameState& st) { EXPECT_EQ(st.e_st1, 0); },
       [](GameState& st) { st.e_st1 = st1::kPoison; }},
      {6,
       "",
       {},
       {"＞ポイズンバタフライ", "+" + Y + "は毒におかされた!!"},
       "",
       [](const GameState& st) { EXPECT_EQ(st.my_st1, st1::kPoison); }},
      {6,
       "the eastern doctor resists",
       {},
       {"＞ポイズンバタフライ", "+Miss"},
       "",
       [](const GameState& st) { EXPECT_EQ(st.my_st1, 0); },
       [](GameState& st) { st.my_job = job::kEasternDoctor; }},
      {7, "", {}, {"＞数珠", "+12回復した。"}, "", [](const GameState& st) { hp_is(st, 50, 72); }},
      {8,
       "",
       {{3, 1}},
       {"＞眠りの歌声", "+" + Y + "は眠ってしまった"},
       "",
       [](const GameState& st) { EXPECT_EQ(st.my_st1, st1::kSleep); }},
      {8,
       "missed",
       {{3, 0}},
       {"＞眠りの歌声", "+" + Y + "の耳にその歌は届かなかった"},
       "",
       [](const GameState& st) { EXPECT_EQ(st.my_st1, 0); }},
      {8,
       "the moon folk resist",
       {{3, 2}},
       {"＞眠りの歌声", "+" + Y + "の耳にその歌は届かなかった"},
       "",
       [](const GameState& st) { EXPECT_EQ(st.my_st1, 0); },
       [](GameState& st) { st.my_job = job::kMoonFolk; }},
      {9,
       "",
       {{3, 2}},
       {"＞ガニュメート・ストレス", "+" + Y + "は石化してしまった!!"},
       "",
       [](const GameState& st) { EXPECT_EQ(st.my_st1, st1::kStone); }},
      {9,
       "the eastern doctor resists",
       {{3, 2}},
       {"＞ガニュメート・ストレス", "+" + Y + "には効かなかった。"},
       "",
       [](const GameState& st) { EXPECT_EQ(st.my_st1, 0); },
       [](GameState& st) { st.my_job = job::kEasternDoctor; }},
      {10,
       "",
       {{3, 1}},
       {"＞パラノイア", "+" + Y + "は混乱してしまった!!"},
       "",
       [](const GameState& st) { EXPECT_EQ(st.my_st1, st1::kConfusion); }},
      {10,
       "missed",
       {{3, 0}},
       {"＞パラノイア", "+" + Y + "には効かなかった。"},
       "",
       [](const GameState& st) { EXPECT_EQ(st.my_st1, 0); }},
      {11,
       "",
       {{2, 0}, {8, 1}},
       {"＞Ｍ剣", "+27のダメージをくらった!!", E + "は呪いを受けた", "+" + E + "は10のダメージを受けた"},
       "1",
       [](const GameState& st) { hp_is(st, 23, 50); }},
      {12,
       "",
       {{50, 7}, {2, 0}, {8, 1}},
       {"＞ミステリーソード", "+24のダメージをくらった!!"},
       "1",
       [](const GameState& st) { hp_is(st, 26, 60); }},
      {13, "", {}, {"＞泣く", "+えーんえーん"}, "", none},
      {14, "", {{2, 0}}, {"＞遠き風", "+47のダメージをくらった!!"}, "2", [](const GameState& st) { hp_is(st, 3, 60); }},
      {15,
       "theft",
       {{499, 200}, {499, 6}, {499, 5}},
       {"＞盗む", "【item5】を盗まれた!!"},
       "",
       [](const GameState& st) {
         // The draws 200 and 6 are passed over and 5 is accepted. Only one of the two owned is
         // taken, not the whole stack.
         EXPECT_EQ(st.my_item[5], 1);
         // Slot 6 was drawn just before 5 with none owned, so its count must not drop below zero.
         EXPECT_EQ(st.my_item[6], 0);
       },
       [](GameState& st) { st.my_item[5] = 2; }},
      {16,
       "hit",
       {{15, 0}, {2, 0}, {8, 1}},
       {"＞剣", "+27のダメージをくらった!!"},
       "1",
       [](const GameState& st) { hp_is(st, 23, 60); }},
      {16,
       "critical",
       {{15, 13}, {2, 0}, {8, 1}},
       {"＞剣ｸﾘﾃｨｶﾙ!!", "+47のダメージをくらった!!"},
       "1",
       [](const GameState& st) { hp_is(st, 3, 60); }},
      {16, "miss", {{15, 14}}, {"＞剣", "＞Miss!!"}, "1", none},
      {17, "", {}, {"＞吸血", "+15のHPを吸い取られた!!"}, "", [](const GameState& st) { hp_is(st, 35, 75); }},
      {18, "", {{2, 1}}, {"＞吸心", "+2のMPを吸い取られた!!"}, "", [](const GameState& st) { EXPECT_EQ(st.my_mp, 0); }},
      {18,
       "at 0 MP still 1",
       {},
       {"＞吸心", "+1のMPを吸い取られた!!"},
       "",
       [](const GameState& st) { EXPECT_EQ(st.my_mp, 0); },
       [](GameState& st) { st.my_mp = 0; }},
      {19,
       "",
       {{2, 0}, {8, 1}},
       {"＞かみつく", "+＞ガブッ", "+67のダメージをくらった!!"},
       "1",
       [](const GameState& st) { hp_is(st, 0, 60); }},
      {20,
       "",
       {},
       {"＞竜言語魔法", "+敵のダメージ分40のダメージを食らった!!"},
       "",
       [](const GameState& st) { hp_is(st, 10, 60); }},
      {20,
       "unhurt enemy",
       {},
       {"＞竜言語魔法", "+敵のダメージ分0のダメージを食らった!!"},
       "",
       [](const GameState& st) { hp_is(st, 50, 100); },
       [](GameState& st) { st.e_hp = 100; }},
      {21,
       "",
       {},
       {"＞寝る", "+zzzZZZZ", "+20回復した。"},
       "",
       [](const GameState& st) {
         // The enemy heals itself by 20, from 60 to 80, and pays for it with its own sleep; the
         // player keeps her 50.
         hp_is(st, 50, 80);
         EXPECT_EQ(st.e_st1, st1::kSleep);
       }},
      {22, "", {{2, 0}}, {"＞妖精術", "+77のダメージをくらった!!"}, "2", [](const GameState& st) { hp_is(st, 0, 60); }},
      {23,
       "",
       {{3, 0}},
       {"＞感染", "+" + Y + "は感染した。"},
       "",
       [](const GameState& st) { EXPECT_EQ(st.my_st1, st1::kInfection); }},
      {23, "failed", {{3, 1}}, {"＞感染", "+失敗した..."}, "", [](const GameState& st) { EXPECT_EQ(st.my_st1, 0); }},
      {24,
       "",
       {{3, 0}},
       {"＞バイオレンス・スパイス", "+" + Y + "は暴走した。"},
       "2",
       [](const GameState& st) { EXPECT_EQ(st.my_st1, st1::kBerserk); }},
      {24,
       "magic absorb protects",
       {{3, 0}},
       {"＞バイオレンス・スパイス", "+失敗した..."},
       "2",
       [](const GameState& st) { EXPECT_EQ(st.my_st1, 0); },
       [](GameState& st) { st.my_st2 = 12; }},
      {25,
       "",
       {{3, 0}},
       {"＞死神の鎌", "+" + Y + "は魂を抜かれた!!"},
       "2",
       [](const GameState& st) { hp_is(st, 1, 60); }},
      {25, "failed", {{3, 2}}, {"＞死神の鎌", "+失敗した..."}, "2", [](const GameState& st) { hp_is(st, 50, 60); }},
      {26,
       "",
       {{2, 1}},
       {"＞レーザー", "+68のダメージをくらった!!"},
       "2",
       [](const GameState& st) { hp_is(st, 0, 60); }},
      {27,
       "",
       {},
       {"＞ユージュアル１", "+敵の第１ステータスが通常に戻った"},
       "2",
       [](const GameState& st) { EXPECT_EQ(st.e_st1, 0); },
       [](GameState& st) { st.e_st1 = st1::kStone; }},
      {28,
       "",
       {{2, 0}, {8, 1}},
       {"＞でこぴん３", "+77のダメージをくらった!!"},
       "1",
       [](const GameState& st) { hp_is(st, 0, 60); }},
      {29,
       "",
       {},
       {"＞カカッテコンカイ", "+敵のLVが3上がった!!", "+敵のＨＰが33回復した!!"},
       "",
       [](const GameState& st) {
         // 60 + 33 = 93 stays below the maximum of 100, so no cap can hide a wrong amount.
         hp_is(st, 50, 93);
         // Level 5 from the common start plus the 3 announced in the message.
         EXPECT_EQ(st.e_lv, 8);
       }},
      {30,
       "",
       {},
       {"＞パワーアップ", "+敵の最大HPが25上がった!!"},
       "",
       [](const GameState& st) { EXPECT_EQ(st.e_maxhp, 125); }},
      {31,
       "",
       {{2, 0}},
       {"＞ヴァイスクロイツ", "+107のダメージをくらった!!"},
       "2",
       [](const GameState& st) { hp_is(st, 0, 60); }},
      {32,
       "",
       {},
       {"＞ブレイブ", "+敵の攻撃力が１．５倍になった!!"},
       "",
       [](const GameState& st) { EXPECT_EQ(st.e_st2, 2); }},
      {33,
       "",
       {},
       {"＞ブレイブ２", "+敵の攻撃力が２倍になった!!"},
       "",
       [](const GameState& st) { EXPECT_EQ(st.e_st2, 3); }},
      {34,
       "",
       {},
       {"＞心の壁", "+敵の防御力が２倍になった!!"},
       "",
       [](const GameState& st) { EXPECT_EQ(st.e_st2, 4); }},
      {35,
       "",
       {},
       {"＞時空壁", "+敵は【物理反射】状態になった!"},
       "",
       [](const GameState& st) { EXPECT_EQ(st.e_st2, 9); }},
      {36,
       "",
       {},
       {"＞ブラックホール", "+敵は【物理吸収】状態になった!"},
       "",
       [](const GameState& st) { EXPECT_EQ(st.e_st2, 10); }},
      {37,
       "",
       {},
       {"＞星図の解読", "+敵は【魔法反射】状態になった!"},
       "",
       [](const GameState& st) { EXPECT_EQ(st.e_st2, 11); }},
      {38,
       "",
       {},
       {"＞シヴァルツハイド", "+敵は【魔法吸収】状態になった!"},
       "",
       [](const GameState& st) { EXPECT_EQ(st.e_st2, 12); }},
      {39,
       "",
       {},
       {"＞心の壁を解き放つ", "+防御力を半分にさせられた!!"},
       "",
       [](const GameState& st) { EXPECT_EQ(st.my_st2, 6); }},
      {40,
       "",
       {},
       {"＞生まれたままの姿に", "+防御力を０にさせられた!!"},
       "",
       [](const GameState& st) { EXPECT_EQ(st.my_st2, 7); }},
      {41, "", {}, {"＞真言", "+攻撃力を半分にさせられた!!"}, "", [](const GameState& st) { EXPECT_EQ(st.my_st2, 8); }},
      {42, "unknown code", {}, {}, "", none},
  };
  // One flag for each skill, so that removing the last row of a skill fails the test instead of
  // quietly shrinking what it covers.
  std::vector<bool> covered(42, false);
  for (const SkillCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.code) + " " + c.note);
    // The bounds test keeps out row 42, whose index would lie one past the end of the flags.
    if (c.code >= 0 && c.code < 42) covered[static_cast<size_t>(c.code)] = true;
    forget();
    // Must come before the assignments below, which put back the name, MP and enemy that the
    // expected numbers rest on.
    reset_state(s);
    s.my_name = test::sj("ソルベア");
    // Just enough for the 2 MP that skill 18 drains to bring her to exactly 0.
    s.my_mp = 2;
    enemy(100, 5);
    // Set after the enemy is created with a maximum of 100. The missing 40 HP are the damage of
    // skill 20, and they leave room for the heals to show in full.
    s.e_hp = 60;
    // Without this, a skill that sets no kind would show a value left from before and not "".
    s.e_atk_kind.clear();
    // Has to follow the defaults, or they would overwrite what the row asks for.
    if (c.setup) c.setup(s);
    for (auto d : c.draws) rng.push(d.n, d.value);
    // Called directly and not through enemy_turn, so no stumble or pattern roll comes ahead of the
    // skill's own draws.
    enemy_skill(g, c.code);
    refresh_status(g);  // as the end of the enemy's turn does
    Strings want;
    for (const auto& l : c.lines) want.push_back(l);
    EXPECT_EQ(said(), want);
    EXPECT_EQ(s.e_atk_kind, c.kind);
    c.check(s);
    // A roll left over means the skill asked for fewer than scripted, and it would also be handed
    // to the next row.
    EXPECT_EQ(rng.left(), 0u);
  }
  for (size_t i = 0; i < covered.size(); ++i) EXPECT_TRUE(covered[i]) << "skill " << i;
}

// Owning something is not enough: item 150 comes up every time and is refused every time, until
// the skill gives up after 999 draws. That limit is what ends the search when nothing can be
// taken.
TEST_F(EnemySkillsTest, TheftFailsAfterItsDrawsWithoutAnOwnedConsumable) {
  enemy(100, 5);
  s.my_item[150] = 3;  // owned, but not a consumable
  draws_repeat(499, 150, 999);
  enemy_skill(g, 15);
  // The failure line has no leading "+", unlike the failures of most other skills.
  EXPECT_EQ(said(), (Strings{"＞盗む", "失敗..."}));
  EXPECT_EQ(s.my_item[150], 3);
}

// The other side of the limit: 998 useless draws followed by a good one still succeed, so the
// 999th draw counts.
TEST_F(EnemySkillsTest, TheftTakesTheLastAllowedDraw) {
  enemy(100, 5);
  s.my_item[7] = 1;
  // Together with the single draw below this makes 999; one more repeat would turn the theft into
  // a failure.
  draws_repeat(499, 150, 998);
  draws({{499, 7}});
  enemy_skill(g, 15);
  EXPECT_EQ(said(), (Strings{"＞盗む", "【item7】を盗まれた!!"}));
  // The only one owned is gone, so the count reaches 0.
  EXPECT_EQ(s.my_item[7], 0);
}

}  // namespace
}  // namespace holon
