/*
 * Redraws the main window's captions, gauges and buttons from the game state and then pulls that
 * state back into its limits. A refresh works through the enemy box, the player's box, the
 * exploration box, the clamps and the buttons, in that order. The helpers before it turn item,
 * skill and gear codes into display text. The pass writes to the state as well as reading it, so
 * the game's rules rely on it running regularly, which the timer handler at the end provides.
 */
#include "core/core.h"
#include "core/game.h"
#include "state/codes.h"
#include "text/sjis.h"

namespace holon {
namespace {

constexpr char CR = '\r';

std::string drop_text(const GameState& s) {
  // The codes 0 and -1 are settled before any table is indexed, so neither reaches the lookups
  // below.
  if (s.e_item == 0) return "random";
  if (s.e_item == -1) return SJ("無し");
  const int32_t k = at(s.item_kind, s.e_item);
  const bool owned = at(s.my_item, s.e_item) != 0;
  // Kinds 0 to 99 are named whether or not the player owns one. From here on ownership matters: an
  // owned item of any other kind falls through to the "nothing" text at the end.
  if (k >= 0 && k <= 99) return at(s.item_name, s.e_item);
  if (kSpecialKinds.contains(k) && !owned) return "????";
  if (k >= 200 && k <= 599 && !owned) return at(s.item_name, s.e_item);
  return SJ("無し");
}

std::string skill_text(const GameState& s) {
  // One code covers two tables: 0 to 99 index my_magic directly, and codes above 100 index
  // my_extra after subtracting 100, so 103 means entry 3. A skill already learned, a negative code
  // and 100 itself all give the "nothing" text.
  if (s.e_learn >= 0 && s.e_learn < 100 && at(s.my_magic, s.e_learn) == 0) return at(s.magic_name, s.e_learn);
  if (s.e_learn > 100) {
    const long long x = static_cast<long long>(s.e_learn) - 100;
    if (at(s.my_extra, x) == 0) return at(s.extra_name, x);
  }
  return SJ("無し");
}

// "name(△strength+polish)" of an equipped weapon or mantle.
std::string gear_text(const GameState& s, int32_t i) {
  // With item_value 30 and my_item 2 the suffix reads "(△30+2)".
  return at(s.item_name, i) + SJ("(△") + dec(at(s.item_value, i)) + "+" + dec(at(s.my_item, i)) + ")";
}

void set_label(Label& l, const std::string& text) {
  l.caption = text;
  l.visible = !text.empty();
}

template <class T>
void clamp(T& v, T lo, T hi) {
  if (v < lo) v = lo;
  if (v > hi) v = hi;
}

}  // namespace

void refresh_status(Game& g) {
  GameState& s = g.s;
  MainForm& f = g.f;

  // Enemy box, built from whatever the current-enemy block holds.
  const std::string& la = st1_label(s.e_st1);
  const std::string& lb = st2_label_enemy(s.e_st2);
  const std::string& elem = element_label(s.e_element);
  f.e_hp_l.visible = !s.boss_flag;
  const std::string hp = s.boss_flag ? std::string(
                                           "????"
                                           "/"
                                           "????")
                                     : dec(s.e_hp) + "/" + dec(s.e_maxhp);
  f.e_state_l.caption = SJ("◎") + s.e_name + " (Lv:" + dec(s.e_lv) + ")" + "  " + elem + CR + "HP> " + hp + CR + CR +
                        "exITEM> " + drop_text(s) + " exSKILL> " + skill_text(s);
  set_label(f.e_state_la, la);
  set_label(f.e_state_lb, lb);
  f.e_hp_l.value = s.e_hp;
  f.e_hp_l.max = s.e_maxhp;

  // Player.
  f.my_l.caption = SJ("●") + s.my_name + " Lv:" + dec(s.my_lv) + "(exp:" + dec(s.my_exp) + "/100)" + CR + "HP> " +
                   dec(s.my_hp) + "/" + dec(s.my_maxhp) + CR + CR + SJ("攻>") + dec(s.my_at) + SJ(" 知>") +
                   dec(s.my_chi) + SJ(" 防>") + dec(s.my_def);
  f.my_l2.caption = "ARK:" + dec(s.my_ark) + CR + "GOLD:" + dec(s.my_gold) + SJ("円");
  const std::string w = s.my_wepon != 0 ? SJ("武器>") + gear_text(s, s.my_wepon) : SJ("武器>なし");
  const std::string m = s.my_manto != 0 ? SJ(" ﾏﾝﾄ>") + gear_text(s, s.my_manto) : SJ(" ﾏﾝﾄ>なし");
  f.wepon_l.caption = w + CR + m;
  f.my_state2_l.caption = st1_label(s.my_st1);
  f.my_state3_l.caption = st2_label_player(s.my_st2);
  // The player's status labels are shown by code, not by whether the text is empty as set_label
  // does for the enemy's.
  f.my_state2_l.visible = s.my_st1 != 0;
  f.my_state3_l.visible = s.my_st2 != 0;
  f.tenma_l.value = s.tenma;
  f.hp_l.value = s.my_hp;
  f.hp_l.max = s.my_maxhp;
  f.exp_l.value = s.my_exp;
  f.exp_l.max = 100;
  f.kagaku_l.value = s.kagaku;
  f.yasei_l.value = s.yasei;
  f.yume_l.value = s.yume;
  f.mu_l.value = s.mu;
  f.tyusei_l.value = s.tyusei;
  f.kedakasa_l.value = s.kedakasa;
  f.itami_l.value = s.itami;
  f.kami_l.value = s.kami;
  f.mp_l.caption = "MP > " + dec(s.my_mp) + "/" + dec(s.my_maxmp);
  std::string pn = SJ("なし"), pp = "0", px = "0";
  // For a partner my_item holds the current HP and item_value the maximum, so 40 and 60 read
  // "(Hp>40/60)". Without a partner the defaults above stay.
  if (s.my_nakama != 0) {
    pn = at(s.item_name, s.my_nakama);
    pp = dec(at(s.my_item, s.my_nakama));
    px = dec(at(s.item_value, s.my_nakama));
  }
  f.nakama_l.caption = SJ("ﾊﾟｰﾄﾅｰ>") + pn + " (Hp>" + pp + "/" + px + ")";
  g.host.repaint();
  f.point_l.caption = SJ("★") + dec(s.point) + SJ("点");
  f.job_l.visible = s.my_job != job::kHuman;
  // Ten points of proficiency make a level: 0 to 9 give 1, 39 gives 4, and 40 or 41 give 5, which
  // is shown as "Master".
  const int32_t job_lv = at(s.my_job_exp, s.my_job) / 10 + 1;
  f.job_l.caption =
      SJ("CLASS>【") + job_name(s.my_job) + SJ("】Lv:") + (job_lv == 5 ? std::string("Master") : dec(job_lv));
  f.tochi_l.visible = s.my_tochi != 0;
  f.tochi_l.caption = SJ("Ex土地>【") + at(s.item_name, s.my_tochi) + SJ("】");

  // Exploration box.
  const int32_t progress = at(s.map_clear, s.now_map);
  std::string stage;
  // Progress above 100 matches no branch and leaves the stage line blank.
  if (progress <= 98) stage = SJ("戦闘必要状態");
  else if (progress == 99) stage = SJ("ボス戦可能状態");
  else if (progress == 100) stage = SJ("ThisMAPクリア");
  f.tanken_l.caption = SJ("◇") + at(s.map_name, s.now_map) + "(MapLV:" + dec(at(s.map_lv, s.now_map) + 1) + ")" + CR +
                       stage + CR + CR + "WALK>" + dec(s.walk_count) + " DIE>" + dec(s.die_count) + " TIME>" +
                       dec(s.play_time);

  // Clamps, after the texts: a value a rule just left out of range shows once as it was left.
  clamp<int32_t>(s.my_maxhp, 50, 999999999);
  clamp<int32_t>(s.my_maxmp, 3, 99);
  clamp<int32_t>(s.my_lv, 1, 1999);
  // The maximum is clamped before this, so HP is held against the corrected limit: a my_maxhp of
  // 20 has become 50, and an HP of 45 survives.
  if (s.my_hp < 0) s.my_hp = 0;
  if (s.my_hp > s.my_maxhp) s.my_hp = s.my_maxhp;
  if (s.my_mp < 0) s.my_mp = 0;
  if (s.my_mp > s.my_maxmp) s.my_mp = s.my_maxmp;
  clamp<int32_t>(s.my_ark, 0, 999999999);
  clamp<int32_t>(s.my_gold, 0, 999999999);
  if (s.e_hp < 0) s.e_hp = 0;
  if (s.e_hp > s.e_maxhp) s.e_hp = s.e_maxhp;
  clamp<int32_t>(s.tenma, 0, 100);

  // Buttons.
  f.b2.enabled = f.b3.enabled = s.my_job != job::kMMachine;
  // Uses the same progress value as the stage text, so the button and the caption agree within a
  // refresh.
  f.boss_b.visible = progress == 99;
  f.tochiya_b.visible = s.my_lv >= 15;
}

// Between two ticks the state may hold values outside the limits, since the rules leave the
// clamping to this call.
void Timer1Timer(Game& g) { refresh_status(g); }

}  // namespace holon
