// Street encounters: the waiting chest, paying a stranger, the colour question, yes and no.
#include "battle/battle.h"
#include "core/core.h"
#include "core/game.h"
#include "explore/explore.h"
#include "explore/scene.h"
#include "text/sjis.h"

namespace holon {
namespace {

// A pay button: its price, its message and the highest partner value it wins (-1: any).
void pay_stranger(Game& g, int32_t price, const char* paid_msg, int32_t limit) {
  GameState& s = g.s;
  // Checked before anything changes: a player who is short keeps the buttons and can press a
  // cheaper one.
  if (s.my_gold < price) {
    show_msg_battle(g, SJ("お金が足りません"));
    return;
  }
  for (Button* b : {&g.f.sasou_b, &g.f.sasou2, &g.f.sasou3, &g.f.sasou4}) b->visible = false;
  s.my_gold -= price;
  show_msg(g, from_utf8(paid_msg));
  const std::string& name = at(s.item_name, s.guest_item);
  const int32_t value = at(s.item_value, s.guest_item);
  // The money is spent either way. For 500 the limit is 350: a partner of value 350 joins, one of
  // 351 leaves.
  if (limit < 0 || value <= limit) {
    show_cg(g, "koin.bmp");
    add_msg(g, name + SJ("が仲間になった!!"));
    // A partner's my_item cell holds its HP, so it joins with the full item_value.
    if (I32* hp = cell(s.my_item, s.guest_item)) *hp = value;
  } else {
    show_map_cg(g);
    if (rnd(g, 2) == 0) add_msg(g, name + SJ("はフッと言って去っていった..."));
    else add_msg(g, name + SJ("は何も言わず去っていった..."));
  }
  back_to_roaming(g);
}

enum class Colour { Red, Blue, Yellow };

void answer_colour(Game& g, Colour c) {
  GameState& s = g.s;
  g.f.north_com.visible = false;
  g.host.repaint();
  // The odds are 1 in 3 whichever button was pressed; the colour only selects the reward.
  if (rnd(g, 3) == 0) {
    show_msg(g, SJ("あっ、なんでわかったのー？"));
    switch (c) {
      case Colour::Red:
        add_msg(g, SJ("【最大ＭＰ】が1上がった。"));
        s.my_maxmp += 1;
        break;
      case Colour::Blue:
        add_msg(g, SJ("【攻撃力】【知力】【防御力】がそれぞれ1上がった。"));
        s.my_def += 1;
        s.my_at += 1;
        s.my_chi += 1;
        break;
      case Colour::Yellow:
        add_msg(g, SJ("ARKが50上昇した。"));
        s.my_ark += 50;
        break;
    }
    refresh_status(g);
  } else {
    show_msg(g, SJ("はっずれー☆"));
  }
  add_msg(g, SJ("極北人は去って行った・・・・"));
  show_map_cg(g);
  g.f.main_com.visible = true;
}

void search_chest(Game& g) {
  GameState& s = g.s;
  g.f.main_com.visible = false;
  g.f.check_b.visible = false;
  show_msg(g, SJ("ゴソゴソ..."));
  if (s.takara_neo) {
    // Cleared before the outcome is drawn, so the battle path leaves no flag behind either.
    s.takara_neo = false;
    if (rnd(g, 3) == 0) {
      // The chest was a monster.
      enable_side_buttons(g, true);
      g.f.walk_b.caption = SJ("歩く");
      g.host.repaint();
      start_battle(g, 90);
      return;
    }
    show_cg(g, "takara_neo1.bmp");
    // Two finds whose results are not checked; only the plain chest below announces that it was
    // empty.
    random_find(g);
    add_msg(g, SJ("さらに・・・"));
    random_find(g);
  } else {
    show_cg(g, "takara1.bmp");
    if (!random_find(g)) add_msg(g, SJ("何も入っていなかった..."));
  }
  back_to_roaming(g);
}

// Acts on the offer that visitor stored in offer_kind. tenma is a single scale: minus 5 moves it
// towards one side, plus 7 towards the other.
void say_yes(Game& g) {
  GameState& s = g.s;
  g.f.yes_com.visible = false;
  g.host.repaint();
  if (s.offer_kind == 1) {
    show_msg(g, SJ("よかろう。"));
    show_msg(g, SJ("【痛み】が3上がった。"));
    s.itami += 3;
    refresh_status(g);
    add_msg(g, SJ("【天魔計】が魔王星へ5移動した。"));
    s.tenma -= 5;
    refresh_status(g);
    add_msg(g, SJ("【神】が3下がった。"));
    s.kami -= 3;
    // kami does not go below 0 here: 2 - 3 gives -1, stored as 0.
    if (s.kami <= 0) s.kami = 0;
    add_msg(g, SJ("魔王は去って行った・・・・"));
  } else if (s.offer_kind == 2) {
    show_msg(g, SJ("よし。"));
    show_msg(g, SJ("【神】が4上がった。"));
    s.kami += 4;
    refresh_status(g);
    add_msg(g, SJ("【天魔計】が天界へ7移動した。"));
    s.tenma += 7;
    refresh_status(g);
    add_msg(g, SJ("【忠誠】が1上がった。"));
    s.tyusei += 1;
    add_msg(g, SJ("ジレンマは去って行った・・・・"));
  }
  show_map_cg(g);
  g.f.main_com.visible = true;
}

void say_no(Game& g) {
  g.f.yes_com.visible = false;
  g.host.repaint();
  add_msg(g, SJ("去って行った・・・・"));
  show_map_cg(g);
  g.f.main_com.visible = true;
}

}  // namespace

// search_chest hides main_com early, so an error after that could leave no panel to press;
// never_stranded covers this.
void check_bClick(Game& g) { never_stranded(g, search_chest); }

// No never_stranded here: pay_stranger leaves main_com as wait_on_road showed it.
void sasou_bClick(Game& g) { pay_stranger(g, 100, "100円を渡した", 150); }
void sasou2Click(Game& g) { pay_stranger(g, 500, "500円を渡した", 350); }
void sasou3Click(Game& g) { pay_stranger(g, 5000, "5000円を渡した", 1000); }
void sasou4Click(Game& g) { pay_stranger(g, 10000, "10000円を渡した", -1); }

// The lambda captures nothing, so it converts to the plain function pointer never_stranded takes;
// the colour therefore has to be written inside it.
void BitBtn1Click(Game& g) {
  never_stranded(g, [](Game& gg) { answer_colour(gg, Colour::Red); });
}
void BitBtn2Click(Game& g) {
  never_stranded(g, [](Game& gg) { answer_colour(gg, Colour::Blue); });
}
void BitBtn3Click(Game& g) {
  never_stranded(g, [](Game& gg) { answer_colour(gg, Colour::Yellow); });
}

void BitBtn5Click(Game& g) { never_stranded(g, say_yes); }
void BitBtn6Click(Game& g) { never_stranded(g, say_no); }

}  // namespace holon
