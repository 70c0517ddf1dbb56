// The 42 enemy skills, theft included.
#include "battle/battle.h"
#include "battle/battle_util.h"
#include "core/core.h"
#include "core/game.h"
#include "state/codes.h"
#include "text/sjis.h"

namespace holon {
namespace {

// Skills that pick a hit, a critical or a miss with rnd(15); the name is shown after the draw.
void rolled_hit(Game& g, const std::string& name, const std::string& critical_name, int32_t normal, int32_t critical,
                bool miss_is_new_line) {
  // Of the fifteen values, 13 is the critical, 14 the miss and the other thirteen the normal hit.
  // The powers go through take_damage, so the caller sets e_atk_kind first.
  const int32_t r = rnd(g, 15);
  if (r == 13) {
    show_msg(g, critical_name);
    take_damage(g, critical);
    return;
  }
  show_msg(g, name);
  if (r == 14) {
    if (miss_is_new_line) add_msg(g, SJ("＞Miss!!"));
    else show_msg(g, SJ("＞Miss!!"));
    return;
  }
  take_damage(g, normal);
}

// A status on the player that the roll rnd(3) != 0 gives unless the job resists.
void player_status(Game& g, const std::string& name, int32_t immune_job, const std::string& hit,
                   const std::string& miss, int32_t st1) {
  // The flash and the draw come for a resisting job as well; only the outcome differs. A status
  // that lands replaces the player's current first status.
  GameState& s = g.s;
  show_msg(g, name);
  flash(g, 4);
  if (rnd(g, 3) != 0 && s.my_job != immune_job) {
    add_msg(g, s.my_name + hit);
    s.my_st1 = st1;
  } else {
    add_msg(g, s.my_name + miss);
  }
}

// A second status the enemy gives itself (flash 19) or the player (flash 4).
void second_status(Game& g, const std::string& name, int32_t fx, const std::string& text, int32_t* st2, int32_t code) {
  // A fighter has one second status at a time, so the new code overwrites what was there. The
  // pointer decides whether the enemy or the player receives it.
  show_msg(g, name);
  flash(g, fx);
  add_msg(g, text);
  *st2 = code;
  refresh_status(g);
}

// Skills 24 and 25: one chance in 3, magic reflection or absorption protects.
bool curse_lands(Game& g) {
  // The flash plays before the outcome is known, so it also accompanies a failure.
  flash(g, 20);
  return rnd(g, 3) == 0 && g.s.my_st2 != st2::kReflectMagic && g.s.my_st2 != st2::kAbsorbMagic;
}

void theft(Game& g) {
  GameState& s = g.s;
  // Only an item that is owned, has a name and is of a kind below 99 can be stolen.
  auto qualifies = [&](int32_t i) {
    return at(s.item_kind, i) < 99 && at(s.my_item, i) >= 1 && !at(s.item_name, i).empty();
  };
  int32_t i = rnd(g, 499);
  // Redraws until an item fits, 998 times at most; without the bound a player who owns nothing
  // suitable would hold the loop forever.
  for (int k = 0; k < 998 && !qualifies(i); ++k) i = rnd(g, 499);
  // The loop may also have ended on its bound, so the last draw is tested again before anything is
  // taken.
  if (!qualifies(i)) {
    show_msg(g, SJ("失敗..."));
    return;
  }
  show_msg(g, SJ("【") + at(s.item_name, i) + SJ("】を盗まれた!!"));
  add_item(s, i, -1, -1);
}

}  // namespace

// One switch of every skill code in order, so that each skill reads as one row of the table of
// skills; long, but flat.
void enemy_skill(Game& g, int32_t code) {
  GameState& s = g.s;
  // Read once, so every amount within a skill uses the level the enemy had when the skill began.
  const int32_t lv = s.e_lv;
  switch (code) {
    case 0:
      s.e_atk_kind = "1";
      // At level 10 the powers are 25 and 50. As a kind "1" attack, take_damage then adds twice
      // the enemy's level, another 20.
      return rolled_hit(g, SJ("＞でこぴん2"), SJ("＞でこぴんｸﾘﾃｨｶﾙ２!!"), lv * 2 + 5, lv * 4 + 10, true);
    case 1: s.e_atk_kind = "1"; return rolled_hit(g, SJ("＞でこぴん"), SJ("＞でこぴんｸﾘﾃｨｶﾙ!!"), lv, lv * 3, true);
    case 2:
      show_msg(g, SJ("＞スティックパン"));
      flash(g, 2);
      s.e_hp += 20;
      add_msg(g, SJ("20回復した。"));
      return;
    case 3:
      s.e_atk_kind = "2";
      show_msg(g, SJ("＞赤き風"));
      return take_damage(g, 20);
    case 4:
      show_msg(g, SJ("＞ユージュアル２"));
      flash(g, 20);
      // Magic reflection and absorption protect themselves here; any other second status of the
      // player is removed.
      if (s.my_st2 == st2::kReflectMagic || s.my_st2 == st2::kAbsorbMagic) {
        add_msg(g, SJ("効かなかった"));
      } else {
        add_msg(g, s.my_name + SJ("の第２ステータスが解除された!!"));
        s.my_st2 = 0;
      }
      return;
    case 5:
      show_msg(g, SJ("＞天使の雫"));
      flash(g, 2);
      add_msg(g, s.e_name + SJ("のステータスが通常に戻った!!"));
      // enemy_status has already run this turn, so the cure is felt from the enemy's next turn.
      s.e_st1 = 0;
      return;
    case 6:
      show_msg(g, SJ("＞ポイズンバタフライ"));
      flash(g, 9);
      // No draw is made: the poison lands on every job but this one.
      if (s.my_job == job::kEasternDoctor) {
        add_msg(g, "Miss");
      } else {
        add_msg(g, s.my_name + SJ("は毒におかされた!!"));
        s.my_st1 = st1::kPoison;
      }
      return;
    case 7: {
      show_msg(g, SJ("＞数珠"));
      // An eighth of the maximum, rounded down: 100 gives 12. The refresh in enemy_turn after the
      // skill brings the panel up to date.
      const int32_t n = s.e_maxhp / 8;
      flash(g, 2);
      s.e_hp += n;
      add_msg(g, dec(n) + SJ("回復した。"));
      return;
    }
    case 8:
      return player_status(g, SJ("＞眠りの歌声"), job::kMoonFolk, SJ("は眠ってしまった"),
                           SJ("の耳にその歌は届かなかった"), st1::kSleep);
    case 9:
      return player_status(g, SJ("＞ガニュメート・ストレス"), job::kEasternDoctor, SJ("は石化してしまった!!"),
                           SJ("には効かなかった。"), st1::kStone);
    case 10:
      return player_status(g, SJ("＞パラノイア"), job::kEasternDoctor, SJ("は混乱してしまった!!"),
                           SJ("には効かなかった。"), st1::kConfusion);
    case 11:
      s.e_atk_kind = "1";
      show_msg(g, SJ("＞Ｍ剣"));
      // The player's share goes through take_damage, with defence, statuses and partner. The enemy
      // then loses the bare lv + 5, 15 at level 10, which can defeat it in the check that follows
      // the skill.
      take_damage(g, lv + 5);
      show_msg(g, s.e_name + SJ("は呪いを受けた"));
      flash(g, 0);
      add_msg(g, s.e_name + SJ("は") + dec(lv + 5) + SJ("のダメージを受けた"));
      s.e_hp -= lv + 5;
      refresh_status(g);
      return;
    case 12:
      s.e_atk_kind = "1";
      show_msg(g, SJ("＞ミステリーソード"));
      // The draw gives a power of 0 to 49, to which take_damage adds the level and subtracts the
      // defences.
      return take_damage(g, rnd(g, 50));
    case 13:
      show_msg(g, SJ("＞泣く"));
      add_msg(g, SJ("えーんえーん"));
      return;
    case 14:
      s.e_atk_kind = "2";
      show_msg(g, SJ("＞遠き風"));
      return take_damage(g, 40);
    case 15: show_msg(g, SJ("＞盗む")); return theft(g);
    // At level 10 the powers are 15 and 45, lower than those of skill 0.
    case 16: s.e_atk_kind = "1"; return rolled_hit(g, SJ("＞剣"), SJ("＞剣ｸﾘﾃｨｶﾙ!!"), lv + 5, lv * 3 + 15, false);
    case 17: {
      show_msg(g, SJ("＞吸血"));
      // Based on the player's maximum: 100 gives 25. It is taken directly, so defence, mantle and
      // partner do not help, and the enemy gains the full amount even if the player had less left.
      const int32_t n = s.my_maxhp / 5 + 5;
      add_msg(g, dec(n) + SJ("のHPを吸い取られた!!"));
      s.my_hp -= n;
      flash(g, 2);
      refresh_status(g);
      s.e_hp += n;
      flash(g, 3);
      return;
    }
    case 18: {
      show_msg(g, SJ("＞吸心"));
      // With 5 MP the loss is 1 to 5.
      const int32_t n = rnd(g, s.my_mp) + 1;
      add_msg(g, dec(n) + SJ("のMPを吸い取られた!!"));
      s.my_mp -= n;
      flash(g, 4);
      refresh_status(g);
      return;
    }
    case 19:
      s.e_atk_kind = "1";
      show_msg(g, SJ("＞かみつく"));
      add_msg(g, SJ("＞ガブッ"));
      return take_damage(g, 50);
    case 20: {
      show_msg(g, SJ("＞竜言語魔法"));
      flash(g, 4);
      // The more the enemy has suffered, the harder this hits: at 30 of 100 HP it costs the player
      // 70, at full health nothing. It bypasses take_damage, so neither defence nor partner
      // softens it.
      const int32_t n = s.e_maxhp - s.e_hp;
      add_msg(g, SJ("敵のダメージ分") + dec(n) + SJ("のダメージを食らった!!"));
      s.my_hp -= n;
      refresh_status(g);
      return;
    }
    case 21:
      show_msg(g, SJ("＞寝る"));
      add_msg(g, "zzzZZZZ");
      flash(g, 2);
      s.e_hp += s.e_maxhp / 5;
      add_msg(g, dec(s.e_maxhp / 5) + SJ("回復した。"));
      // The price of the healing: from its next turn the enemy has to pass the waking draw in
      // enemy_status.
      s.e_st1 = st1::kSleep;
      return;
    case 22:
      s.e_atk_kind = "2";
      show_msg(g, SJ("＞妖精術"));
      return take_damage(g, 70);
    case 23:
      show_msg(g, SJ("＞感染"));
      // One chance in three, and neither a job nor a second status protects against it.
      if (rnd(g, 3) == 0) {
        flash(g, 20);
        s.my_st1 = st1::kInfection;
        add_msg(g, s.my_name + SJ("は感染した。"));
      } else {
        add_msg(g, SJ("失敗した..."));
      }
      return;
    case 24:
      s.e_atk_kind = "2";
      show_msg(g, SJ("＞バイオレンス・スパイス"));
      if (curse_lands(g)) {
        s.my_st1 = st1::kBerserk;
        add_msg(g, s.my_name + SJ("は暴走した。"));
      } else {
        add_msg(g, SJ("失敗した..."));
      }
      return;
    case 25:
      s.e_atk_kind = "2";
      show_msg(g, SJ("＞死神の鎌"));
      if (curse_lands(g)) {
        // HP is set rather than reduced, so this skill alone does not kill; the next loss of even
        // 1 HP would.
        s.my_hp = 1;
        add_msg(g, s.my_name + SJ("は魂を抜かれた!!"));
      } else {
        add_msg(g, SJ("失敗した..."));
      }
      return;
    case 26:
      s.e_atk_kind = "2";
      show_msg(g, SJ("＞レーザー"));
      return take_damage(g, 60);
    case 27:
      s.e_atk_kind = "2";
      show_msg(g, SJ("＞ユージュアル１"));
      flash(g, 2);
      s.e_st1 = 0;
      add_msg(g, SJ("敵の第１ステータスが通常に戻った"));
      return;
    case 28:
      s.e_atk_kind = "1";
      show_msg(g, SJ("＞でこぴん３"));
      // Level 10 gives a power of 90, before the level bonus of take_damage.
      return take_damage(g, lv * 6 + 30);
    case 29: {
      show_msg(g, SJ("＞カカッテコンカイ"));
      flash(g, 2);
      add_msg(g, SJ("敵のLVが3上がった!!"));
      // The raise stays for later turns: each use adds 6 to the enemy's kind "1" attacks, which
      // count the level twice.
      s.e_lv += 3;
      refresh_status(g);
      const int32_t n = s.e_maxhp / 3;
      add_msg(g, SJ("敵のＨＰが") + dec(n) + SJ("回復した!!"));
      s.e_hp += n;
      return;
    }
    case 30: {
      show_msg(g, SJ("＞パワーアップ"));
      flash(g, 2);
      const int32_t n = s.e_maxhp / 4;
      add_msg(g, SJ("敵の最大HPが") + dec(n) + SJ("上がった!!"));
      // Only the maximum grows, not the current HP. Uses build on each other: 100, 125, 156.
      // Effects that take a share of e_maxhp grow with it.
      s.e_maxhp += n;
      refresh_status(g);
      return;
    }
    case 31:
      s.e_atk_kind = "2";
      show_msg(g, SJ("＞ヴァイスクロイツ"));
      return take_damage(g, 100);
    // From here on the last argument must be the st2 code that deal_damage and take_damage test.
    // Skills 32 to 38 strengthen the enemy through e_st2, 39 to 41 weaken the player through
    // my_st2.
    case 32: return second_status(g, SJ("＞ブレイブ"), 19, SJ("敵の攻撃力が１．５倍になった!!"), &s.e_st2, 2);
    case 33: return second_status(g, SJ("＞ブレイブ２"), 19, SJ("敵の攻撃力が２倍になった!!"), &s.e_st2, 3);
    case 34: return second_status(g, SJ("＞心の壁"), 19, SJ("敵の防御力が２倍になった!!"), &s.e_st2, 4);
    case 35: return second_status(g, SJ("＞時空壁"), 19, SJ("敵は【物理反射】状態になった!"), &s.e_st2, 9);
    case 36: return second_status(g, SJ("＞ブラックホール"), 19, SJ("敵は【物理吸収】状態になった!"), &s.e_st2, 10);
    case 37: return second_status(g, SJ("＞星図の解読"), 19, SJ("敵は【魔法反射】状態になった!"), &s.e_st2, 11);
    case 38: return second_status(g, SJ("＞シヴァルツハイド"), 19, SJ("敵は【魔法吸収】状態になった!"), &s.e_st2, 12);
    case 39: return second_status(g, SJ("＞心の壁を解き放つ"), 4, SJ("防御力を半分にさせられた!!"), &s.my_st2, 6);
    case 40: return second_status(g, SJ("＞生まれたままの姿に"), 4, SJ("防御力を０にさせられた!!"), &s.my_st2, 7);
    case 41: return second_status(g, SJ("＞真言"), 4, SJ("攻撃力を半分にさせられた!!"), &s.my_st2, 8);
    // An unknown code leaves the state untouched, and enemy_turn still passes the turn on.
    default: return;
  }
}

}  // namespace holon
