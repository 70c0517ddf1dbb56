// Damage to the enemy and to the player: formulas, statuses, reflection, absorption, the
// critical hit, equipment, the meter, infection and the partner's shield.
#include <functional>

#include "battle/battle.h"
#include "battle_fixture.h"
#include "core/core.h"
#include "state/codes.h"

namespace holon {
namespace {

using Strings = std::vector<std::string>;

// Calls deal_damage and take_damage directly, without the command buttons, and checks the printed
// lines, both HP totals and the draws used. Two tables hold most of the formulas; each row changes
// a fresh state through its setup function and lists the rolls it expects. The enemy starts with
// 60 of its 100 HP, so absorbed damage has room to heal it and the healing can be seen. The
// remaining tests cover the flashes and the partner who may take a blow for the player.
struct DamageTest : test::BattleTest {
  void SetUp() override {
    BattleTest::SetUp();
    enemy(100, 5);
    s.e_hp = 60;
  }
};

// deal_damage(10) from level 1 with attack 0 and the meter at 50.
struct DealCase {
  // The name is shown through SCOPED_TRACE when a row fails, so it should say which rule the row
  // covers.
  const char* name;
  // Runs after the common state is built, so it can override any of it.
  std::function<void(GameState&)> setup;
  std::vector<ScriptedRng::Draw> draws;  // after the miss/critical roll
  // 1 misses, 0 is critical, and the rows use 5 for an ordinary hit. It stands apart from the
  // other draws because deal_damage takes it in all the rows.
  int32_t b;  // the miss/critical roll
  Strings lines;
  // Expected values after the call. HP stops at 0, as in the row that does 72 damage to 60 HP.
  int32_t e_hp, my_hp;
  // Last and with a default, so that just the rows needing another power, such as -50, have to
  // name it.
  int32_t power = 10;
};

TEST_F(DamageTest, DealDamage) {
  // The plain flick is 10 + 1 for the level + 1 from the roll = 12, and most rows vary that
  // number. Against e_st2 7 it is tripled and against 6 doubled, hence 12 * 2 * 3 = 72 and 12 * 3
  // / 2 * 2 = 36. Absorption wins over a critical roll: with b at 0 the enemy still heals by 12.
  // The minimum of 1 is applied before the tripling, so power -50 does 3. A reflected hit skips
  // that minimum, and its -49 leaves the player at 50.
  const DealCase cases[] = {
      {"miss, even for magic", [](GameState& st) { st.act_kind = act::kMagic; }, {}, 1, {"+MISS!!"}, 60, 50},
      {"flick", [](GameState& st) { st.act_kind = act::kFlick; }, {{2, 1}}, 5, {"+12のダメージを与えた!!"}, 48, 50},
      {"flick with attack x2 on defence 0",
       [](GameState& st) { st.act_kind = act::kFlick, st.my_st2 = 3, st.e_st2 = 7; },
       {{2, 1}},
       5,
       {"+72のダメージを与えた!!"},
       0,
       50},
      {"flick x1.5 on defence x1/2",
       [](GameState& st) { st.act_kind = act::kFlick, st.my_st2 = 2, st.e_st2 = 6; },
       {{2, 1}},
       5,
       {"+36のダメージを与えた!!"},
       24,
       50},
      {"flick x1/2",
       [](GameState& st) { st.act_kind = act::kFlick, st.my_st2 = 8; },
       {{2, 1}},
       5,
       {"+6のダメージを与えた!!"},
       54,
       50},
      {"attack, meter and weapon",
       [](GameState& st) {
         // The meter counts by its distance from 50, so 40 gives the 10 beside my_at 4. A weapon
         // gives 30 plus a third of its polish, and 7 / 3 is 2.
         st.act_kind = act::kFlick, st.my_at = 4, st.tenma = 40, st.my_wepon = 410, st.my_item[410] = 7;
       },
       {{2, 0}},
       5,
       {"+57のダメージを与えた!!"},
       3,
       50},  // 10 + 1 + (4 + 10) + (2 + 30)
      {"enemy defence x2 halves the attack value",
       [](GameState& st) { st.act_kind = act::kFlick, st.my_at = 9, st.e_st2 = 4; },
       {{2, 0}},
       5,
       {"+15のダメージを与えた!!"},
       45,
       50},
      {"physical reflect",
       [](GameState& st) { st.act_kind = act::kFlick, st.e_st2 = 9; },
       {{2, 1}},
       5,
       {"反射した!!", "+12のダメージ食らった!!"},
       60,
       38},
      {"physical absorb",
       [](GameState& st) { st.act_kind = act::kFlick, st.e_st2 = 10; },
       {{2, 1}},
       0,
       {"吸収した!!", "+敵は12回復した!!"},
       72,
       50},
      {"reflected amount is the raw value",
       [](GameState& st) { st.act_kind = act::kFlick, st.e_st2 = 9; },
       {{2, 0}},
       5,
       {"反射した!!", "+-49のダメージ食らった!!"},
       60,
       50,
       -50},
      {"magic with proficiency",
       [](GameState& st) { st.act_kind = act::kMagic, st.sel_no = 3, st.my_magic[3] = 9, st.my_chi = 2; },
       {{2, 0}},
       5,
       {"+16のダメージを与えた!!"},
       44,
       50},
      {"magic reflect",
       [](GameState& st) { st.act_kind = act::kMagic, st.e_st2 = 11; },
       {{2, 0}},
       5,
       {"反射した!!", "+11のダメージ食らった!!"},
       60,
       39},
      {"magic absorb",
       [](GameState& st) { st.act_kind = act::kMagic, st.e_st2 = 12; },
       {{2, 0}},
       5,
       {"吸収した!!", "+敵は11回復した!!"},
       71,
       50},
      {"physical reflect does not touch magic",
       [](GameState& st) { st.act_kind = act::kMagic, st.e_st2 = 9; },
       {{2, 0}},
       5,
       {"+11のダメージを与えた!!"},
       49,
       50},
      {"special skill",
       [](GameState& st) {
         // In the sum below, the halved bracket is a meter share of 10 plus my_chi 4, halved
         // because e_st2 is 4. The 2 is a third of my_extra's 6, and the 31 is the weapon's 30
         // plus a third of its polish 3.
         st.act_kind = act::kSkill, st.sel_no = 2, st.my_extra[2] = 6, st.my_chi = 4, st.tenma = 30, st.e_st2 = 4;
         st.my_wepon = 410, st.my_item[410] = 3;
       },
       {{2, 1}},
       5,
       {"+52のダメージを与えた!!"},
       8,
       50},  // 1 + 10 + 1 + (10 + 4) / 2 + 2 + 31
      {"destruction god doubles, then the critical triples",
       [](GameState& st) { st.act_kind = act::kFlick, st.my_job = job::kDestroyer; },
       {{2, 1}},
       0,
       {"+クリティカル!!", "+72のダメージを与えた!!"},
       0,
       50},
      {"minimum of 1 before the critical",
       [](GameState& st) { st.act_kind = act::kFlick; },
       {{2, 0}},
       0,
       {"+クリティカル!!", "+3のダメージを与えた!!"},
       57,
       50,
       -50},
      {"fixed power ignores everything but shows the critical",
       [](GameState& st) { st.act_kind = act::kFixed, st.my_job = job::kDestroyer, st.my_at = 50; },
       {{2, 1}},
       0,
       {"+クリティカル!!", "+11のダメージを与えた!!"},
       49,
       50},
      {"other kinds use the power",
       [](GameState& st) { st.act_kind = 0, st.my_at = 50; },
       {},
       5,
       {"+10のダメージを与えた!!"},
       50,
       50},
      {"infected player loses half",
       [](GameState& st) { st.act_kind = 0, st.my_st1 = st1::kInfection; },
       {},
       5,
       {"+9のダメージを与えた!!", "+感染によって、4のダメージを受けた!!"},
       51,
       46,
       9},
  };
  for (const DealCase& c : cases) {
    SCOPED_TRACE(c.name);
    forget();
    // The name and the enemy are set again after the reset, and the row's setup comes last so that
    // nothing overwrites it.
    reset_state(s);
    s.my_name = test::sj("ソルベア");
    enemy(100, 5);
    s.e_hp = 60;
    c.setup(s);
    // The miss or critical roll must be queued first. A miss ends the call there, which is why
    // that row lists no further draws.
    draws({{20, c.b}});
    for (auto d : c.draws) rng.push(d.n, d.value);
    deal_damage(g, c.power);
    EXPECT_EQ(said(), c.lines);
    EXPECT_EQ(s.e_hp, c.e_hp);
    EXPECT_EQ(s.my_hp, c.my_hp);
    // Fails when a row lists a roll that the formula no longer takes, even if the damage happens
    // to agree.
    EXPECT_EQ(rng.left(), 0u);
  }
}

TEST_F(DamageTest, FlashesOfTheDamageKinds) {
  struct Case {
    int32_t act_kind, ms1, ms2;  // pauses of 1 ms (picture flashes) and 2 ms (label flashes)
  };
  for (Case c : {Case{act::kFlick, 20, 0}, Case{act::kMagic, 20, 0}, Case{act::kSkill, 20, 0}, Case{act::kFixed, 20, 0},
                 Case{0, 0, 0}}) {
    SCOPED_TRACE(c.act_kind);
    forget();
    s.act_kind = c.act_kind;
    draws({{20, 5}});
    // Kind 0 uses the power as it is and takes no bonus roll, so a second draw would be left over.
    if (c.act_kind != 0) draws({{2, 0}});
    deal_damage(g, 3);
    EXPECT_EQ(pauses_of(1), c.ms1);
    EXPECT_EQ(pauses_of(2), c.ms2);
  }
}

// take_damage(10) from a level-5 enemy on a player at 50/50 HP with defence 0 and the meter at 50:
// a healthy player also takes HP / 20 = 2 and max HP / 10 = 5.
struct TakeCase {
  const char* name;
  std::function<void(GameState&)> setup;
  // For a physical blow these are the bonus roll and then a draw out of 8, which polishes a mantle
  // on 0. Magic takes the bonus roll alone, and reflection or absorption ends the blow before the
  // draw out of 8.
  std::vector<ScriptedRng::Draw> draws;
  Strings lines;
  int32_t my_hp, e_hp;
  // Optional extra check for rows that change more than HP.
  std::function<void(const GameState&)> check = nullptr;
};

TEST_F(DamageTest, TakeDamage) {
  // A physical blow from this enemy carries 10 more than magic, so the first row is 10 + 10 + 1 +
  // 7 = 28 and the second 10 + 7 = 17. The 7 is added after the status factors: 21 * 2 * 3 + 7 =
  // 133. Reflected and absorbed amounts leave it out, giving 21 or 11. At 30 of 50 HP just 30 / 20
  // = 1 is added, so magic does 11. An infected enemy loses half of what it dealt, 17 / 2 = 8.
  const TakeCase cases[] = {
      {"physical", [](GameState& st) { st.e_atk_kind = "1"; }, {{2, 1}, {8, 1}}, {"+28のダメージをくらった!!"}, 22, 60},
      {"magic", [](GameState& st) { st.e_atk_kind = "2"; }, {{2, 0}}, {"+17のダメージをくらった!!"}, 33, 60},
      {"no attack since start-up", [](GameState&) {}, {}, {"+17のダメージをくらった!!"}, 33, 60},
      {"attack x2 on defence 0",
       [](GameState& st) { st.e_atk_kind = "1", st.e_st2 = 3, st.my_st2 = 7; },
       {{2, 1}, {8, 1}},
       {"+133のダメージをくらった!!"},
       0,
       60},
      {"attack x1.5 on defence x1/2",
       [](GameState& st) { st.e_atk_kind = "1", st.e_st2 = 2, st.my_st2 = 6; },
       {{2, 1}, {8, 1}},
       {"+69のダメージをくらった!!"},
       0,
       60},  // 21 * 3 / 2 * 2 + 7
      {"attack x1/2",
       [](GameState& st) { st.e_atk_kind = "1", st.e_st2 = 8; },
       {{2, 1}, {8, 1}},
       {"+17のダメージをくらった!!"},
       33,
       60},
      {"defence, meter, defence x2 and mantle, at least 1",
       [](GameState& st) {
         // Defence, the meter above 50, the doubling and the mantle push the 20 far below zero.
         // The blow is held at 1, and the 7 for a healthy player still comes on top, so defence
         // cannot bring the total under 8 here.
         st.e_atk_kind = "1", st.my_def = 3, st.tenma = 60, st.my_st2 = 4, st.my_manto = 460, st.my_item[460] = 6;
       },
       {{2, 0}, {8, 0}},
       {"+8のダメージをくらった!!"},
       42,
       60,
       [](const GameState& st) { EXPECT_EQ(st.my_item[460], 7); }},
      {"mantle polish stops at 99",
       [](GameState& st) { st.e_atk_kind = "1", st.my_manto = 460, st.my_item[460] = 99; },
       {{2, 1}, {8, 0}},
       {"+8のダメージをくらった!!"},
       42,
       60,  // 21 - 63 becomes 1, then 2 + 5
       [](const GameState& st) { EXPECT_EQ(st.my_item[460], 99); }},
      {"physical reflect",
       [](GameState& st) { st.e_atk_kind = "1", st.my_st2 = 9; },
       {{2, 1}},
       {"反射した!!", "+21のダメージ与えた!!"},
       50,
       39},
      {"physical absorb",
       [](GameState& st) { st.e_atk_kind = "1", st.my_st2 = 10, st.my_hp = 20; },
       {{2, 1}},
       {"吸収した!!", "+ソルベアは21回復した!!"},
       41,
       60},
      {"magic reflect",
       [](GameState& st) { st.e_atk_kind = "2", st.my_st2 = 11; },
       {{2, 1}},
       {"反射した!!", "+11のダメージ与えた!!"},
       50,
       49},
      {"magic absorb",
       [](GameState& st) { st.e_atk_kind = "2", st.my_st2 = 12, st.my_hp = 20; },
       {{2, 1}},
       {"吸収した!!", "+ソルベアは11回復した!!"},
       31,
       60},
      {"weak player takes less",
       [](GameState& st) { st.e_atk_kind = "2", st.my_hp = 30; },
       {{2, 0}},
       {"+11のダメージをくらった!!"},
       19,
       60},
      {"infected enemy",
       [](GameState& st) { st.e_atk_kind = "2", st.e_st1 = st1::kInfection; },
       {{2, 0}},
       {"+17のダメージをくらった!!", "+スライムは感染によって、8のダメージを受けている!!"},
       33,
       52},
  };
  for (const TakeCase& c : cases) {
    SCOPED_TRACE(c.name);
    forget();
    reset_state(s);
    s.my_name = test::sj("ソルベア");
    enemy(100, 5);
    s.e_hp = 60;
    s.e_atk_kind.clear();  // kept across battles, so set by each case
    c.setup(s);
    for (auto d : c.draws) rng.push(d.n, d.value);
    take_damage(g, 10);
    EXPECT_EQ(said(), c.lines);
    EXPECT_EQ(s.my_hp, c.my_hp);
    EXPECT_EQ(s.e_hp, c.e_hp);
    // Most rows leave check empty, and calling an empty std::function throws.
    if (c.check) c.check(s);
    EXPECT_EQ(rng.left(), 0u);
  }
}

TEST_F(DamageTest, PartnerShieldsTheBlow) {
  s.my_nakama = 385;
  s.my_item[385] = 30;
  std::vector<bool> portrait;
  // Looks at the picture during each message pause, since it is hidden again by the time
  // take_damage returns. Two lines make two pauses, hence two entries.
  host.on_event = [&](const HostEvent& e) {
    if (e.type == HostEvent::Pause && e.ms == kMsgWait) portrait.push_back(f.nakama_cg2.visible);
  };
  // A 0 out of 8 makes the partner step in. No attack kind is set, so no bonus roll comes before
  // it.
  draws({{8, 0}});
  take_damage(g, 10);
  EXPECT_EQ(said(), (Strings{"パートナー「item385」が盾となった!!", "+item385は6のダメージをくらった!!"}));
  EXPECT_EQ(portrait, (std::vector<bool>{true, true}));
  EXPECT_FALSE(f.nakama_cg2.visible);
  // The partner's strength is kept in my_item under its own number: 30 - 6 = 24. The player loses
  // nothing.
  EXPECT_EQ(s.my_item[385], 24);
  EXPECT_EQ(s.my_hp, 50);
  EXPECT_EQ(pauses_of(10), 20);  // flash 15
  EXPECT_EQ(f.nakama_l.color, 0x400040u);
}

TEST_F(DamageTest, PartnerLostInItsShieldAndInfectionDoesNotAct) {
  s.my_nakama = 385;
  s.my_item[385] = 5;
  s.e_st1 = st1::kInfection;
  s.e_atk_kind = "2";
  // With a magic attack the bonus roll comes first and the partner's roll second.
  draws({{2, 0}, {8, 0}});
  take_damage(g, 10);
  EXPECT_EQ(said(), (Strings{"パートナー「item385」が盾となった!!", "+item385は6のダメージをくらった!!",
                             "item385は力尽きた...", "+item385の肉体は消滅した。"}));
  // 5 - 6 is stored as 0 and not as a negative number, and the partner slot is emptied as well.
  EXPECT_EQ(s.my_item[385], 0);
  EXPECT_EQ(s.my_nakama, 0);
  EXPECT_EQ(s.my_hp, 50);
  // Infection takes half of the damage dealt to the player. The partner took the blow, so the
  // infected enemy keeps its 60 HP.
  EXPECT_EQ(s.e_hp, 60);
}

TEST_F(DamageTest, PartnerShieldOdds) {
  struct Case {
    int32_t st2, job, odds;
  };
  // Either my_st2 5 or the job kBeastTamer improves the odds from 1 in 8 to 1 in 3, and having
  // both brings nothing more.
  for (Case c :
       {Case{0, job::kHuman, 8}, Case{5, job::kHuman, 3}, Case{0, job::kBeastTamer, 3}, Case{5, job::kBeastTamer, 3}}) {
    SCOPED_TRACE(c.st2 * 100 + c.job);
    forget();
    s.my_nakama = 385;
    s.my_item[385] = 30;
    s.my_st2 = c.st2;
    s.my_job = c.job;
    // The previous round cost 17 HP. Both additions for a healthy player depend on the current HP,
    // so it goes back to 50.
    s.my_hp = 50;
    draws({{c.odds, 1}});
    take_damage(g, 10);
    EXPECT_EQ(s.nakama_odds, c.odds);
    EXPECT_EQ(s.my_hp, 33);  // no shield: the player took 17
  }
}

}  // namespace
}  // namespace holon
