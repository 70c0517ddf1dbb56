// The partner's action, the player's statuses at the start of her turn, and the command panel.
#include <functional>

#include "battle/battle.h"
#include "battle_fixture.h"
#include "core/core.h"
#include "state/codes.h"

namespace holon {
namespace {

using Strings = std::vector<std::string>;

struct PartnerTest : test::BattleTest {
  void SetUp() override {
    BattleTest::SetUp();
    fight();
  }
  // Kept apart from SetUp so that a test can start a further battle, or restore these values after
  // reset_state. Both sides start wounded, 60 of 100 and 20 of 50, so that damage and healing both
  // show.
  void fight() {
    enemy(100, 5);
    s.e_hp = 60;
    s.my_maxhp = 50;
    s.my_hp = 20;
  }
  void stumble() { draws({{30, 0}}); }
};

TEST_F(PartnerTest, NoPartnerNoRollAndThePanelShowsTheUnlockedCommands) {
  // Entries 0 and 2 are set, and b2 and b5 are expected to show, while b3 and b4 stay hidden.
  s.my_waza[0] = 1;
  s.my_waza[2] = 1;
  partner_turn(g);
  EXPECT_TRUE(said().empty());
  EXPECT_TRUE(f.battle_com.visible);
  EXPECT_TRUE(f.b2.visible);
  EXPECT_FALSE(f.b4.visible);
  EXPECT_TRUE(f.b5.visible);
  EXPECT_FALSE(f.b3.visible);
  EXPECT_TRUE(f.BitBtn4.visible);
  EXPECT_TRUE(f.BitBtn12.visible);
  // Read from the label itself, because said() is empty here even though the caption has changed.
  EXPECT_EQ(test::u8(f.moji_l.caption), "ソルベアの攻撃");
  EXPECT_EQ(host.events.size(), 0u);  // the caption is set without a pause
}

TEST_F(PartnerTest, NothingOutsideABattle) {
  // The hidden state box is what tells partner_turn that no battle is on. A partner is present and
  // no roll is scripted, so the call has to return before rolling.
  f.e_state_box.visible = false;
  s.my_nakama = 385;
  partner_turn(g);
  EXPECT_FALSE(f.battle_com.visible);
}

TEST_F(PartnerTest, Odds) {
  struct Case {
    int32_t st2, job, odds;
  };
  // The odds start at 9 and are halved, dropping the fraction, by second status 5 and again by the
  // beast tamer job: 9 / 2 = 4 for either one, 4 / 2 = 2 for both.
  for (Case c :
       {Case{0, job::kHuman, 9}, Case{5, job::kHuman, 4}, Case{0, job::kBeastTamer, 4}, Case{5, job::kBeastTamer, 2}}) {
    SCOPED_TRACE(c.st2 * 100 + c.job);
    s.my_nakama = 385;
    // For a partner the item entry holds its HP.
    s.my_item[385] = 30;
    s.my_st2 = c.st2;
    s.my_job = c.job;
    // The size of the die is the odds value itself. A roll of 1 keeps the partner idle, so no roll
    // for an action has to follow.
    draws({{c.odds, 1}});
    partner_turn(g);
    EXPECT_EQ(s.nakama_odds, c.odds);
  }
}

struct TypeCase {
  int32_t type;
  std::vector<ScriptedRng::Draw> draws;
  Strings lines;  // after "パートナー「…」の攻撃"
  std::function<void(const GameState&)> check;
  // Empty by default, so that a row may leave it out; the loop tests it before the call.
  std::function<void(GameState&)> setup = nullptr;
};

TEST_F(PartnerTest, EveryPartnerType) {
  auto nothing = [](const GameState&) {};
  // Amounts follow from the 20 of 50 and 60 of 100 HP set by fight(): type 509 halves 60 to 30,
  // 511 adds half of 50 for 45, 516 moves 25 across for 35 and 45, and 521 cuts the maximum from
  // 100 to 80. Type 515 needs the larger enemy to survive 999. Type 512 ends the battle, so it has
  // its own test, and 530 does nothing beyond the opening line.
  const TypeCase cases[] = {
      {500, {{20, 5}, {2, 0}}, {"+2のダメージを与えた!!"}, [](const GameState& st) { EXPECT_EQ(st.e_hp, 58); }},
      {501, {{20, 5}, {2, 0}}, {"+3のダメージを与えた!!"}, [](const GameState& st) { EXPECT_EQ(st.e_hp, 57); }},
      {502, {{5, 2}}, {"+＞数珠", "+14回復させてくれた!"}, [](const GameState& st) { EXPECT_EQ(st.my_hp, 34); }},
      // The magics and skills the partner borrows: partner damage (a roll of 2 over the power).
      {503,
       {{20, 5}, {2, 0}},
       {"+＞遠き風", "+10のダメージを与えた!!"},
       [](const GameState& st) { EXPECT_EQ(st.e_hp, 50); }},
      {504,
       {{10, 1}},
       {"+＞盗む", "成功率 > 10％", "+失敗した!!"},
       [](const GameState& st) { EXPECT_EQ(st.e_item, 0); }},
      {505,
       {{3, 1}},
       {"+＞眠りの歌声", "+スライムは眠ってしまった"},
       [](const GameState& st) { EXPECT_EQ(st.e_st1, st1::kSleep); }},
      {506,
       {{2, 1}},
       {"+＞ガニュメート・ストレス", "+スライムには効かなかった。"},
       [](const GameState& st) { EXPECT_EQ(st.e_st1, 0); }},
      {507, {}, {"+＞パラノイア", "+効かなかった..."}, [](const GameState& st) { EXPECT_EQ(st.e_st1, 0); }},
      {508,
       {{20, 5}, {2, 1}},
       {"+＞妖精術", "+効果DOWN!!", "+36のダメージを与えた!!"},
       [](const GameState& st) { EXPECT_EQ(st.e_hp, 24); },
       [](GameState& st) { st.e_element = 1; }},
      {509, {}, {"+＞Ｍ法", "+敵のＨＰを半分にした!!"}, [](const GameState& st) { EXPECT_EQ(st.e_hp, 30); }},
      {510,
       {},
       {"+＞マジカル・ロンド", "+MPが2回復した!!"},
       [](const GameState& st) { EXPECT_EQ(st.my_mp, 3); },
       [](GameState& st) { st.my_mp = 1, st.my_maxmp = 10; }},
      {511,
       {},
       {"+＞天法", "+第１、第２ステータスが解除された!!", "+ＨＰが回復した。"},
       [](const GameState& st) {
         EXPECT_EQ(st.my_hp, 45);
         EXPECT_EQ(st.my_st1, 0);
         EXPECT_EQ(st.my_st2, 0);
       },
       [](GameState& st) { st.my_st1 = st1::kStone, st.my_st2 = 6; }},
      {513,
       {},
       {"+＞天界男子校", "+【天魔計】が10天界へ移動した。"},
       [](const GameState& st) { EXPECT_EQ(st.tenma, 60); }},
      {514,
       {},
       {"+＞魔王星女子校", "+【天魔計】が9魔王星へ移動した。"},
       [](const GameState& st) { EXPECT_EQ(st.tenma, 41); }},
      {515,
       {{20, 5}, {2, 0}},
       {"+＞死神の鎌", "+999のダメージを与えた!!"},
       [](const GameState& st) { EXPECT_EQ(st.e_hp, 4001); },
       [](GameState& st) { st.e_hp = st.e_maxhp = 5000; }},
      {516,
       {},
       {"+＞吸血", "+25のHPを吸い取った!!"},
       [](const GameState& st) {
         EXPECT_EQ(st.e_hp, 35);
         EXPECT_EQ(st.my_hp, 45);
       }},
      {517,
       {},
       {"＞生まれたままの姿に", "敵の【防御力】を0にした!"},
       [](const GameState& st) { EXPECT_EQ(st.e_st2, 7); }},
      {518, {}, {"＞星図の解読", "【魔反射】状態になった!!"}, [](const GameState& st) { EXPECT_EQ(st.my_st2, 11); }},
      {519, {}, {"＞真言", "敵の【攻撃力】を1/2にした!"}, [](const GameState& st) { EXPECT_EQ(st.e_st2, 8); }},
      {520, {{20, 5}, {2, 0}}, {"+21のダメージを与えた!!"}, [](const GameState& st) { EXPECT_EQ(st.e_hp, 39); }},
      {521,
       {},
       {"＞ネクロマンス", "敵の【最大HP】を20消滅させた!!"},
       [](const GameState& st) { EXPECT_EQ(st.e_maxhp, 80); }},
      {530, {}, {}, nothing},
  };
  const int32_t n = 399;
  for (const TypeCase& c : cases) {
    SCOPED_TRACE(c.type);
    forget();
    // The reset has to come before fight(), which puts the HP values and the enemy in place on top
    // of it.
    reset_state(s);
    s.my_name = test::sj("ソルベア");
    fight();
    s.my_nakama = n;
    // One item stands in for all the types, by overwriting its kind in each case.
    s.item_kind[n] = c.type;
    s.my_item[n] = 30;
    if (c.setup) c.setup(s);
    std::vector<bool> portrait;
    // Filtered to the message waits, so that the short sleeps of a screen effect add no entries
    // and there is one per line said.
    host.on_event = [&](const HostEvent& e) {
      if (e.type == HostEvent::Pause && e.ms == kMsgWait) portrait.push_back(f.nakama_cg2.visible);
    };
    // Odds of 9 with a roll of 0 make the partner act; the rolls of its type come after.
    draws({{9, 0}});
    for (auto d : c.draws) rng.push(d.n, d.value);
    partner_turn(g);
    // The lambda refers to portrait, which dies at the end of this pass, so it must not stay
    // installed for the next one.
    host.on_event = nullptr;
    Strings want{"パートナー「item399」の攻撃"};
    want.insert(want.end(), c.lines.begin(), c.lines.end());
    EXPECT_EQ(said(), want);
    // Compares the number of entries as well: one message wait for each expected line, all with
    // the portrait up.
    EXPECT_EQ(portrait, std::vector<bool>(want.size(), true));  // the portrait is up while it acts
    EXPECT_FALSE(f.nakama_cg2.visible);
    EXPECT_TRUE(f.battle_com.visible);  // no enemy turn in between
    c.check(s);
    EXPECT_EQ(rng.left(), 0u);
  }
}

TEST_F(PartnerTest, ActKindIsFixedPowerUnlessTheTypeHitsLikeAFlick) {
  s.my_nakama = 389;  // type 509
  // Any kind other than kFixed would do here; it shows that the partner's action replaces what the
  // player's last one left.
  s.act_kind = act::kMagic;
  draws({{9, 0}});
  partner_turn(g);
  EXPECT_EQ(s.act_kind, act::kFixed);
}

TEST_F(PartnerTest, SelfDestructionWinsAndThePartnerStaysWithNoHpUntilItShields) {
  s.my_nakama = 392;  // type 512
  s.my_item[392] = 30;
  // The roll to act comes first, then two for the damage; the 100 dealt is more than the enemy's
  // 60 HP, so the rolls of the victory follow at once.
  draws({{9, 0}, {20, 5}, {2, 0}});
  draws({{2, 0}, {4, 1}});  // victory
  partner_turn(g);
  EXPECT_EQ(said(), (Strings{"パートナー「item392」の攻撃", "+＞自爆", "+100のダメージを与えた!!",
                             "+item392は木っ端微塵に砕け散った", "スライムを見事倒した!!", "お金15円を入手!!",
                             "+経験値9を入手!!"}));
  EXPECT_EQ(s.my_nakama, 392);
  EXPECT_EQ(s.my_item[392], 0);
  EXPECT_FALSE(f.battle_com.visible);
  EXPECT_TRUE(f.main_com.visible);

  // The next battle: it still shields, and the shield removes it.
  forget();
  fight();
  s.e_atk_kind.clear();
  // A roll of 0 out of 8 puts the partner in front of the player.
  draws({{8, 0}});
  take_damage(g, 10);
  EXPECT_EQ(said(), (Strings{"パートナー「item392」が盾となった!!", "+item392は6のダメージをくらった!!",
                             "item392は力尽きた...", "+item392の肉体は消滅した。"}));
  // With no HP left, the 6 points taken by the shield finish the partner off and clear the slot.
  // The player's HP stays at 20, so none of the 10 reaches her.
  EXPECT_EQ(s.my_nakama, 0);
  EXPECT_EQ(s.my_item[392], 0);
  EXPECT_EQ(s.my_hp, 20);
}

struct StatusCase {
  const char* name;
  int32_t st1, st2;
  std::vector<ScriptedRng::Draw> draws;  // the enemy's turns in between stumble
  Strings lines;
  int32_t my_hp, st1_after;
};

TEST_F(PartnerTest, StatusesOfThePlayer) {
  const Strings enemy_turn_lines{"スライムの攻撃", "+スライムはつまづいた。"};
  // Joins the lines before and after the enemy's turn. When a status costs the player her turn,
  // the enemy acts and her next turn starts within the same partner_turn call, so one call yields
  // both parts.
  auto with = [&](Strings a, bool enemy_between, Strings b) {
    if (enemy_between) a.insert(a.end(), enemy_turn_lines.begin(), enemy_turn_lines.end());
    a.insert(a.end(), b.begin(), b.end());
    return a;
  };
  // For the lasting statuses a first roll of 0 ends the status and 1 keeps it. Asleep, for
  // example: 1 of 3 sleeps on, the enemy stumbles on 0 of 30, and 0 of 3 wakes her. A confused
  // player rolls 3 more: 0 idles, 1 hits herself, 2 acts, and then the status stays and no enemy
  // turn comes between.
  const StatusCase cases[] = {
      {"poison", st1::kPoison, 0, {{2, 1}}, {"ソルベアは4の毒ダメージを受けた。"}, 16, st1::kPoison},
      {"asleep, then wakes",
       st1::kSleep,
       0,
       {{3, 1}, {30, 0}, {3, 0}},
       with({"ソルベアは眠っている...", "+zzZZZ..."}, true, {"ソルベアは目を覚ました!"}),
       20,
       0},
      {"stone, then breaks",
       st1::kStone,
       0,
       {{5, 1}, {30, 0}, {5, 0}},
       with({"ソルベアは石化している..."}, true, {"ソルベアの石化が解けた!"}),
       20,
       0},
      {"confused and idle",
       st1::kConfusion,
       0,
       {{4, 1}, {3, 0}, {30, 0}, {4, 0}},
       with({"+ソルベアは混乱している...", "ソルベアはじっとしている..."}, true, {"ソルベアの混乱が解けた!"}),
       20,
       0},
      {"confused, hits herself",
       st1::kConfusion,
       0,
       {{4, 1}, {3, 1}, {5, 2}, {30, 0}, {4, 0}},
       with({"+ソルベアは混乱している...", "ソルベアは自分を攻撃した!!", "+7ダメージ受けた。"}, true,
            {"ソルベアの混乱が解けた!"}),
       13,
       0},
      {"confused but acts", st1::kConfusion, 0, {{4, 1}, {3, 2}}, {"+ソルベアは混乱している..."}, 20, st1::kConfusion},
      {"berserk with whatever act_kind holds",
       st1::kBerserk,
       0,
       {{4, 1}, {20, 5}, {30, 0}, {4, 0}},
       with({"ソルベアは暴走している...", "+12のダメージを与えた!!"}, true, {"ソルベアの暴走が解けた!"}),
       20,
       0},
      {"healing", 0, 1, {{2, 0}}, {"+ソルベアは3回復している。"}, 23, 0},
      {"infection does nothing here", st1::kInfection, 0, {}, {}, 20, st1::kInfection},
  };
  for (const StatusCase& c : cases) {
    SCOPED_TRACE(c.name);
    forget();
    // There is no reset_state in this loop, so HP comes back through fight() and both statuses are
    // set anew below; otherwise the damage of one row would carry into the next.
    fight();
    s.my_lv = 12;
    s.act_kind = 0;  // left by the item list
    s.my_st1 = c.st1;
    s.my_st2 = c.st2;
    for (auto d : c.draws) rng.push(d.n, d.value);
    partner_turn(g);
    EXPECT_EQ(said(), c.lines);
    EXPECT_EQ(s.my_hp, c.my_hp);
    EXPECT_EQ(s.my_st1, c.st1_after);
    // However many turns were lost on the way, the call ends with the player able to choose a
    // command.
    EXPECT_TRUE(f.battle_com.visible);
    EXPECT_EQ(rng.left(), 0u);
  }
}

}  // namespace
}  // namespace holon
