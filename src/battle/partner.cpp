// The partner's action, the player's statuses at the start of the turn, and the command panel.
#include "battle/battle.h"
#include "battle/battle_util.h"
#include "core/core.h"
#include "core/game.h"
#include "state/codes.h"
#include "text/sjis.h"

namespace holon {
namespace {

// The action of the partner by its type (item kind 500..521); other types do nothing.
void partner_action(Game& g, int32_t type) {
  GameState& s = g.s;
  // The partner's item number, not its type; self-destruction needs it to find the right stock
  // entry.
  const int32_t n = s.my_nakama;
  switch (type) {
    case 500:
    case 501:
    // kFlick replaces the kFixed that partner_turn set, and must be in place before deal_damage
    // runs.
    case 520: s.act_kind = act::kFlick; return deal_damage(g, type == 500 ? 1 : type == 501 ? 2 : 20);
    case 502: {
      add_msg(g, SJ("＞数珠"));
      flash(g, 5);
      // A quarter of the maximum plus 0 to 4: 50 to 54 for a maximum of 200.
      const int32_t h = rnd(g, 5) + s.my_maxhp / 4;
      add_msg(g, dec(h) + SJ("回復させてくれた!"));
      s.my_hp += h;
      refresh_status(g);
      return;
    }
    // Borrowed magics and skills use the player's own stats and run their whole ending, apart from
    // the enemy's turn, which the visible partner picture holds back.
    case 503: add_msg(g, SJ("＞遠き風")); return magic_effect(g, 3);
    case 504: add_msg(g, SJ("＞盗む")); return extra_effect(g, 4);
    case 505: add_msg(g, SJ("＞眠りの歌声")); return magic_effect(g, 4);
    case 506: add_msg(g, SJ("＞ガニュメート・ストレス")); return magic_effect(g, 5);
    case 507: add_msg(g, SJ("＞パラノイア")); return magic_effect(g, 6);
    case 508: add_msg(g, SJ("＞妖精術")); return magic_effect(g, 7);
    case 509:
      add_msg(g, SJ("＞Ｍ法"));
      flash(g, 1);
      // Rounds down, so 7 becomes 3 and 1 becomes 0, which the victory check after the action
      // picks up.
      s.e_hp = s.e_hp / 2;
      add_msg(g, SJ("敵のＨＰを半分にした!!"));
      refresh_status(g);
      return;
    case 510: add_msg(g, SJ("＞マジカル・ロンド")); return extra_effect(g, 6);
    case 511:
      add_msg(g, SJ("＞天法"));
      flash(g, 5);
      // Helpful second statuses such as kHealing or kReflectMagic are lost along with the harmful
      // ones.
      s.my_st1 = 0;
      s.my_st2 = 0;
      s.my_hp += s.my_maxhp / 2;
      add_msg(g, SJ("第１、第２ステータスが解除された!!"));
      add_msg(g, SJ("ＨＰが回復した。"));
      refresh_status(g);
      return;
    case 512:
      add_msg(g, SJ("＞自爆"));
      s.act_kind = act::kFlick;
      // One short of the enemy's maximum: 300 gives a power of 299. The partner is then used up by
      // setting its stock to 0.
      deal_damage(g, s.e_maxhp - 1);
      if (int32_t* hp = cell(s.my_item, n)) *hp = 0;
      add_msg(g, at(s.item_name, n) + SJ("は木っ端微塵に砕け散った"));
      refresh_status(g);
      return;
    case 513:
      add_msg(g, SJ("＞天界男子校"));
      flash(g, 14);
      // A higher tenma strengthens skill 19 and weakens magic 18; type 514 moves it the other way.
      s.tenma += 10;
      add_msg(g, SJ("【天魔計】が10天界へ移動した。"));
      refresh_status(g);
      return;
    case 514:
      add_msg(g, SJ("＞魔王星女子校"));
      flash(g, 20);
      s.tenma -= 9;
      add_msg(g, SJ("【天魔計】が9魔王星へ移動した。"));
      refresh_status(g);
      return;
    case 515:
      add_msg(g, SJ("＞死神の鎌"));
      magic_effect(g, 20);
      refresh_status(g);
      return;
    case 516:
      add_msg(g, SJ("＞吸血"));
      extra_effect(g, 12);
      refresh_status(g);
      return;
    case 517:
      show_msg(g, SJ("＞生まれたままの姿に"));
      flash(g, 18);
      show_msg(g, SJ("敵の【防御力】を0にした!"));
      // e_st2 holds one code, so this replaces a halved attack, and type 519 replaces this in
      // turn.
      s.e_st2 = st2::kDefenceZero;
      refresh_status(g);
      return;
    case 518:
      show_msg(g, SJ("＞星図の解読"));
      flash(g, 14);
      show_msg(g, SJ("【魔反射】状態になった!!"));
      s.my_st2 = st2::kReflectMagic;
      refresh_status(g);
      return;
    case 519:
      show_msg(g, SJ("＞真言"));
      flash(g, 18);
      show_msg(g, SJ("敵の【攻撃力】を1/2にした!"));
      s.e_st2 = st2::kAttackHalf;
      refresh_status(g);
      return;
    case 521: {
      show_msg(g, SJ("＞ネクロマンス"));
      flash(g, 18);
      // A maximum of 500 loses 100 and becomes 400. Below 5 the cut is 0.
      const int32_t cut = s.e_maxhp / 5;
      show_msg(g, SJ("敵の【最大HP】を") + dec(cut) + SJ("消滅させた!!"));
      s.e_maxhp -= cut;
      // Twice on purpose: the second refresh shows the enemy's HP clamped under its cut maximum.
      refresh_status(g);
      refresh_status(g);
      return;
    }
    default: return;
  }
}

// The player's first status. True when it costs the player the turn (the enemy's turn has then
// been played).
bool player_status(Game& g) {
  GameState& s = g.s;
  const std::string& name = s.my_name;
  switch (s.my_st1) {
    case 1: {
      flash(g, 9);
      // A maximum of 150 costs 10 or 11 HP. Poison has no recovery roll here and does not cost the
      // turn; partner_turn checks for death afterwards.
      const int32_t d = rnd(g, 2) + s.my_maxhp / 15;
      show_msg(g, name + SJ("は") + dec(d) + SJ("の毒ダメージを受けた。"));
      s.my_hp -= d;
      return false;
    }
    case 2:
      if (rnd(g, 3) != 0) {
        show_msg(g, name + SJ("は眠っている..."));
        add_msg(g, "zzZZZ...");
        // The enemy must be played here, because partner_turn returns at once on true and never
        // opens the command panel. Waking up instead lets the player act in the same turn.
        enemy_turn(g);
        return true;
      }
      show_msg(g, name + SJ("は目を覚ました!"));
      s.my_st1 = 0;
      return false;
    case 3:
      if (rnd(g, 5) != 0) {
        show_msg(g, name + SJ("は石化している..."));
        enemy_turn(g);
        return true;
      }
      show_msg(g, name + SJ("の石化が解けた!"));
      s.my_st1 = 0;
      return false;
    case 4:
      if (rnd(g, 4) != 0) {
        add_msg(g, name + SJ("は混乱している..."));
        // Confusion lasts with three chances in four and then splits in thirds, so standing still,
        // self-harm, acting while confused and recovery come to one in four each.
        const int32_t k = rnd(g, 3);
        if (k == 0) {
          show_msg(g, name + SJ("はじっとしている..."));
          enemy_turn(g);
          return true;
        }
        if (k == 1) {
          show_msg(g, name + SJ("は自分を攻撃した!!"));
          flash(g, 3);
          const int32_t d = rnd(g, 5) + s.my_maxhp / 10;
          s.my_hp -= d;
          add_msg(g, dec(d) + SJ("ダメージ受けた。"));
          enemy_turn(g);
          return true;
        }
        return false;
      }
      show_msg(g, name + SJ("の混乱が解けた!"));
      s.my_st1 = 0;
      return false;
    case 5:
      if (rnd(g, 4) != 0) {
        show_msg(g, name + SJ("は暴走している..."));
        deal_damage(g, s.my_lv);
        enemy_turn(g);
        return true;
      }
      show_msg(g, name + SJ("の暴走が解けた!"));
      s.my_st1 = 0;
      return false;
    default: return false;
  }
}

}  // namespace

void partner_turn(Game& g) {
  GameState& s = g.s;
  MainForm& f = g.f;
  // A hidden enemy box means the battle is over. The test is repeated after each victory check
  // below, since that check may end the battle.
  if (!f.e_state_box.visible) return;

  if (s.my_nakama != 0) {
    // One chance in nakama_odds. A nakama_rate of 5 gives 6, halved to 3 for the beast tamer;
    // kSupport sets 4 whatever the rate, or 2 after halving.
    s.nakama_odds = s.my_st2 == st2::kSupport ? 4 : s.nakama_rate + 1;
    if (s.my_job == job::kBeastTamer) s.nakama_odds = s.nakama_odds / 2;
    if (rnd(g, s.nakama_odds) == 0) {
      // The default for the action; types that strike directly overwrite it.
      s.act_kind = act::kFixed;
      show_partner(g);
      show_msg(g, SJ("パートナー「") + at(s.item_name, s.my_nakama) + SJ("」の攻撃"));
      partner_action(g, at(s.item_kind, s.my_nakama));
      hide_partner(g);
      check_victory(g);
      if (!f.e_state_box.visible) return;
    }
  }

  // A lost turn also skips the healing below.
  if (player_status(g)) return;
  if (s.my_st2 == st2::kHealing) {
    flash(g, 5);
    const int32_t h = rnd(g, 2) + s.my_maxhp / 15;
    add_msg(g, s.my_name + SJ("は") + dec(h) + SJ("回復している。"));
    s.my_hp += h;
  }

  g.host.repaint();
  // Settles the HP changes made since the partner acted, such as poison, before the player is
  // offered a command.
  check_victory(g);
  if (!f.e_state_box.visible) return;
  // The buttons do not follow the order of my_waza: entries 1, 2 and 3 belong to b4, b5 and b3.
  f.b2.visible = s.my_waza[0] == 1;
  f.b4.visible = s.my_waza[1] == 1;
  f.b5.visible = s.my_waza[2] == 1;
  f.b3.visible = s.my_waza[3] == 1;
  f.moji_l.caption = s.my_name + SJ("の攻撃");
  f.battle_com.visible = true;
}

}  // namespace holon
