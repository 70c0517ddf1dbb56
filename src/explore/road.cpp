// The road events of a walk: land, battle, chests, the stranger, traps, rain, visitors, the
// trader and the road finds.
#include "explore/road.h"

#include "battle/battle.h"
#include "core/core.h"
#include "core/game.h"
#include "explore/explore.h"
#include "explore/scene.h"
#include "lists/list_modes.h"
#include "lists/lists.h"
#include "state/codes.h"
#include "text/sjis.h"

namespace holon {
namespace {

constexpr char LF = '\n';

// road_event starts with main_com hidden, so an event that starts no battle and leaves no other
// panel up has to show it again, or the player has nothing to press.
void show_main(Game& g) { g.f.main_com.visible = true; }

void on_land(Game& g) {
  if (g.s.my_tochi == 0) {
    show_msg_battle(g, SJ("なにもなかった...."));
    show_main(g);
    return;
  }
  land_event(g);
}

void battle(Game& g) {
  show_msg(g, SJ("何かがいる!!"));
  if (rnd(g, 20) == 0) g.s.extra_flag = true;
  start_battle(g, 0);
}

void chest(Game& g) {
  show_cg(g, "takara0.bmp");
  g.f.cg.description = SJ("宝箱");
  show_msg_battle(g, SJ("宝箱を発見した"));
  g.f.check_b.visible = true;
  wait_on_road(g);
}

void odd_chest(Game& g) {
  // Tells search_chest which kind of chest waits. Searching clears it, and so does
  // ignore_what_waits, so it does not carry over to a later plain chest.
  g.s.takara_neo = true;
  show_cg(g, "takara_neo0.bmp");
  g.f.cg.description = SJ("変わった宝箱");
  show_msg_battle(g, SJ("ちょっと変わった宝箱を発見した"));
  g.f.check_b.visible = true;
  wait_on_road(g);
}

// Gives up after this many draws when no partner is left to meet.
constexpr int kStrangerDraws = 2000;

void stranger(Game& g) {
  GameState& s = g.s;
  show_msg(g, SJ("何かがいる!!"));
  bool found = false;
  for (int n = 0; n < kStrangerDraws && !found; ++n) {
    // Each candidate is drawn straight into guest_item, where pay_stranger later reads it. It
    // needs a partner kind, a name and a my_item below 1; for partners that cell holds their HP.
    s.guest_item = rnd(g, 499);
    const int32_t k = at(s.item_kind, s.guest_item);
    found = kPartnerKinds.contains(k) && at(s.my_item, s.guest_item) < 1 && !at(s.item_name, s.guest_item).empty();
  }
  if (!found) {
    show_msg_battle(g, SJ("と思ったが気のせいだった...."));
    show_main(g);
    return;
  }
  static const char* const kGreetings[4] = {"「誰だおまえは...？」", "「何か用？」", "「こんにちは。」", "「.....」"};
  // The index picks the greeting, so a partner greets the same way each time: 130 % 4 = 2 gives
  // the third line.
  const std::string greeting = at(s.item_name, s.guest_item) + from_utf8(kGreetings[s.guest_item % 4]);
  flip_in(g, "nakama" + dec(s.guest_item) + ".bmp", 128);
  g.f.cg.description = at(s.item_name, s.guest_item);
  add_msg(g, greeting);
  for (Button* b : {&g.f.sasou_b, &g.f.sasou2, &g.f.sasou3, &g.f.sasou4}) b->visible = true;
  wait_on_road(g);
}

void pitfall(Game& g) {
  GameState& s = g.s;
  show_cg(g, "otoshi.bmp");
  show_msg(g, SJ("落とし穴だ!!"));
  // One fall in five is dodged, and half of the dodges also raise yasei, 1 in 10 overall.
  if (rnd(g, 5) == 0) {
    add_msg(g, SJ("とっさに避けたので安全だった。"));
    if (rnd(g, 2) == 0) {
      add_msg(g, SJ("【野性】が1上がった!"));
      s.yasei += 1;
      refresh_status(g);
    }
    show_main(g);
    show_map_cg(g);
    return;
  }
  flash(g, 3);
  // A fifth of the maximum HP, rounded down, plus 0 to 4: a maximum of 103 costs 20 to 24.
  const int32_t d = rnd(g, 5) + s.my_maxhp / 5;
  add_msg(g, dec(d) + SJ("ダメージ受けてしまった!"));
  s.my_hp -= d;
  check_victory(g);
  show_main(g);
  show_map_cg(g);
}

void poison_swamp(Game& g) {
  GameState& s = g.s;
  show_cg(g, "doku.bmp");
  show_msg(g, SJ("毒の沼だ!!"));
  if (rnd(g, 2) == 0) {
    add_msg(g, SJ("とっさに避けたので安全だった。"));
    show_main(g);
    show_map_cg(g);
    return;
  }
  flash(g, 9);
  add_msg(g, SJ("毒におかされた!"));
  // Overwrites whatever first status was set. Half of the swamps get here, and one in five of
  // those also raises itami, 1 in 10 overall.
  s.my_st1 = st1::kPoison;
  if (rnd(g, 5) == 0) {
    add_msg(g, SJ("【痛み】が1上がった!"));
    s.itami += 1;
    refresh_status(g);
  }
  show_main(g);
  show_map_cg(g);
}

void blessed_rain(Game& g) {
  show_cg(g, "rain.bmp");
  show_msg(g, SJ("めぐみの雨だ....!"));
  flash(g, 5);
  g.s.my_hp += g.s.my_maxhp / 3;
  add_msg(g, SJ("HPが回復してゆく!!"));
  show_main(g);
}

void golden_king(Game& g) {
  show_msg(g, SJ("何かがいる!!"));
  flip_in(g, "vomact.bmp", 100);
  add_msg(g, SJ("黄金王ヴォマクトが現れた!!"));
  // From 0 up to one below 100 times the level: level 3 gives 0 to 299.
  const int32_t gold = rnd(g, g.s.my_lv * 100);
  add_msg(g, dec(gold) + SJ("円くれた"));
  g.s.my_gold += gold;
  show_main(g);
}

// Every test draws a fresh number, so the shares differ: 9 in 27 for the first visitor, then 6,
// then 4, and 8 in 27 for nobody. main_com stays hidden while north_com or yes_com waits; the
// answer's handler shows it again.
void visitor(Game& g) {
  show_msg(g, SJ("何かがいる!!"));
  if (rnd(g, 3) == 0) {
    show_cg(g, "e79.bmp");
    show_msg(g, SJ("極北人が現れた。"));
    add_msg(g, SJ("赤の玉、青の玉、選んで！"));
    g.f.north_com.visible = true;
  } else if (rnd(g, 3) == 1) {
    show_cg(g, "ex3.bmp");
    show_msg(g, SJ("魔王が現れた。"));
    add_msg(g, SJ("我に忠誠を誓うか？ならば混沌を授けよう。"));
    g.s.offer_kind = 1;
    g.f.yes_com.visible = true;
  } else if (rnd(g, 3) == 2) {
    show_cg(g, "ex5.bmp");
    show_msg(g, SJ("ジレンマが現れた。"));
    add_msg(g, SJ("我が天界に忠誠を誓え！ならば安寧をやる。"));
    g.s.offer_kind = 2;
    g.f.yes_com.visible = true;
  } else {
    show_msg_battle(g, SJ("と思ったが気のせいだった...."));
    show_main(g);
  }
}

void street_trader(Game& g) {
  show_msg(g, SJ("何かがいる!!"));
  flip_in(g, "mara.bmp", 100);
  show_msg(g, SJ("マーラーが現れた。"));
  add_msg(g, SJ("何か売ってくれる？"));
  g.f.list_box.visible = true;
  g.f.ok_b.caption = list_caption(ListMode::Sell);  // act_kind stays as it was
  fill_list(g, list_mode_row(ListMode::Sell).list);
}

void graffiti(Game& g, const std::string& quote) {
  show_cg(g, "rak.bmp");
  show_msg(g, SJ("落書きを発見した。"));
  add_msg(g, quote + LF + g.s.suki_name + SJ("より"));
}

// Another chain of fresh draws, where a branch is reached only when the draws before it failed.
// The first takes 20%, the second 16%, the third 12.8%, and the final else is left with about
// 17.5%.
void road_finds(Game& g) {
  GameState& s = g.s;
  if (rnd(g, 5) == 0) {
    show_msg_battle(g, s.my_name + SJ("は遠い思い出に思いを馳せた。"));
  } else if (rnd(g, 5) == 0) {
    graffiti(g, SJ("「ここに回復薬を置いときます」"));
    add_msg(g, s.item_name[4] + SJ("を見つけた"));
    add_item(s, 4);
  } else if (rnd(g, 5) == 0) {
    graffiti(g, SJ("「えへへ、落書きしちゃった。」"));
  } else if (rnd(g, 5) == 0) {
    graffiti(g, SJ("「虚無と不安と絶望、それらを克服・超越せよ」"));
  } else if (rnd(g, 5) == 0) {
    add_item(s, 409);
    show_msg(g, SJ("星が落ちていたので拾った!!"));
  } else if (rnd(g, 5) == 0) {
    graffiti(g, SJ("「へのへのもへじ」"));
  } else if (rnd(g, 5) == 0) {
    graffiti(g, SJ("「ソルベアって女のコ、どう思う？」"));
  } else if (rnd(g, 6) == 0) {
    graffiti(g, SJ("「星を見つけたよ、置いとくね」"));
    add_msg(g, s.item_name[409] + SJ("を見つけた"));
    add_item(s, 409);
  } else {
    show_msg_battle(g, SJ("なにもなかった...."));
  }
  show_main(g);
}

}  // namespace

// The order of the tests matters: upper bounds such as e <= 36 rely on the lower rolls being taken
// already, and 67 and 68 must be caught as chests before the final else. Of the 69 rolls, battles
// have 37, land and chests 9 each.
void road_event(Game& g, int32_t e) {
  if ((e >= 0 && e <= 4) || (e >= 60 && e <= 63)) on_land(g);
  else if ((e >= 5 && e <= 25) || (e >= 44 && e <= 59)) battle(g);
  else if ((e >= 26 && e <= 32) || e >= 67) chest(g);
  else if (e == 33) stranger(g);
  else if (e <= 36) pitfall(g);
  else if (e <= 38) poison_swamp(g);
  else if (e == 39) odd_chest(g);
  else if (e <= 42) blessed_rain(g);
  else if (e == 43) golden_king(g);
  else if (e == 64) visitor(g);
  else if (e == 65) street_trader(g);
  else road_finds(g);  // 66
}

}  // namespace holon
