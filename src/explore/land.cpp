// The events of the land built into the world ("Ex土地"), one per land item.
#include "battle/battle.h"
#include "core/core.h"
#include "core/game.h"
#include "explore/explore.h"
#include "explore/scene.h"
#include "text/sjis.h"

namespace holon {
namespace {

// Picture "tochi<N>.bmp" of a land: N counts the land items 400..408, 410..421 in order.
std::string land_picture(int32_t land) { return "tochi" + dec(land <= 408 ? land - 400 : land - 401) + ".bmp"; }

// A find of a random named item of one kind, announced by `before` + name + `after`.
// A table without such an item (or a run of kDrawBound fruitless draws) finds nothing.
void find_of_kind(Game& g, int32_t kind, const char* before, const char* after) {
  const std::optional<int32_t> i = draw_item(g, kind, kind);
  if (!i) {
    add_msg(g, SJ("なにも見つからなかった････"));
    return;
  }
  add_item(g.s, *i);
  show_msg(g, from_utf8(before) + g.s.item_name[*i] + from_utf8(after));
}

// Up to 998 draws for a named consumable or music item the player lacks.
void treasure_island(Game& g) {
  GameState& s = g.s;
  for (int n = 0; n < 998; ++n) {
    const int32_t i = rnd(g, 499);
    if (!at(s.item_name, i).empty() && at(s.my_item, i) < 1 && at(s.item_kind, i) < 100) {
      show_msg(g, SJ("ITEM【") + s.item_name[i] + SJ("】を1コ見つけた!!"));
      add_item(s, i);
      return;
    }
  }
  add_msg(g, SJ("なにも見つからなかった････"));
}

struct Land {
  int32_t item;
  const char* title;
  int32_t flash;  // -1: none right after the title
};

constexpr Land kLands[] = {
    {400, "聖なる雨だ!!", 5},
    {401, "お天気雨だ!!", 5},
    {402, "デジャブ・レインだ!!", 14},
    {403, "キラキラ・レインだ!!", 14},
    {404, "ふしぎな雨だ!!", 12},
    {405, "鉄の雨だ!!", 14},
    {406, "キャンディーの雨だ!!", 13},
    {407, "愛の雨だ!!", -1},
    {408, "星くずの雨だ!!", 14},
    {410, "おはじきの雨だ!!", 14},
    {411, "モンスターハウスだ!!", 14},
    {412, "ツンのおしっこだ!!", 14},
    {413, "ラフマニノフの前奏曲だ!!", 14},
    {414, "ムンの涙だ!!", 12},
    {415, "ファイトクラブだ!!", 14},
    {416, "ヴォマクトの借金だ!!", 14},
    {417, "やむことのない雨だ!!", 14},
    {418, "転生の雨だ!!", 14},
    {419, "豪傑達の黄昏だ!!", 14},
    {420, "宝島だ!!", 14},
    {421, "カルロ血の雨だ!!", 14},
};

const Land* find_land(int32_t item) {
  for (const Land& l : kLands) {
    if (l.item == item) return &l;
  }
  return nullptr;
}

// The effect and follow-up of a land; false when it started a battle.
bool land_effect(Game& g, int32_t land) {
  GameState& s = g.s;
  switch (land) {
    case 400: add_msg(g, SJ("第１ステータスが解除された!!")); break;
    case 401: add_msg(g, SJ("第２ステータスが解除された!!")); break;
    case 402:
      s.yume += 1;
      add_msg(g, SJ("【夢】が1上がった!!"));
      break;
    case 403:
      s.kedakasa += 1;
      add_msg(g, SJ("【気高さ】が1上がった!!"));
      break;
    case 404:
      s.my_mp = s.my_maxmp;
      add_msg(g, SJ("MPが回復した!!"));
      break;
    case 405:
      s.kagaku += 1;
      add_msg(g, SJ("【科学】が1上がった!!"));
      flash(g, 3);
      add_msg(g, SJ("HPが半減した!!"));
      s.my_hp = s.my_hp / 2;
      break;
    case 406:
      if (I32* polish = s.my_manto != 0 ? cell(s.my_item, s.my_manto) : nullptr) {
        *polish += 1;  // no upper limit here
        add_msg(g, SJ("マント【") + at(s.item_name, s.my_manto) + SJ("】の磨きが1上がった!!"));
      } else {
        add_msg(g, SJ("しかし何もおきなかった..."));
      }
      break;
    case 407:
      if (I32* hp = s.my_nakama != 0 ? cell(s.my_item, s.my_nakama) : nullptr) {
        *hp = at(s.item_value, s.my_nakama);
        flash(g, 16);
        add_msg(g, SJ("パートナー・") + at(s.item_name, s.my_nakama) + SJ("のHPが全快した!!"));
      } else {
        add_msg(g, SJ("しかし何もおきなかった..."));
      }
      break;
    case 408:
      s.my_item[409] += 1;  // no upper limit here
      add_msg(g, SJ("星を１コ入手した"));
      break;
    case 410:
      s.my_chi += 1;
      add_msg(g, SJ("【知力】が1上がった!!"));
      break;
    case 411: {
      const int32_t map = rnd(g, s.now_map);
      start_battle(g, map * 10 + rnd(g, 7));
      return false;
    }
    case 412: find_of_kind(g, 0, "ITEM「", "」を1コ見つけた!!"); break;
    case 413: find_of_kind(g, 97, "「", "」を1コ見つけた!!"); break;
    case 414: {
      const int32_t a = rnd(g, 5) + 1;
      s.my_ark += a;
      add_msg(g, SJ("Ａｒｋが") + dec(a) + SJ("回復した"));
      break;
    }
    case 415: start_battle(g, rnd(g, s.now_map) * 10 + 9); return false;
    case 416: {
      const int32_t gold = rnd(g, 3000) + 500;
      s.my_gold += gold;
      add_msg(g, dec(gold) + SJ("円入手した"));
      refresh_status(g);
      add_msg(g, SJ("レベルが1下がってしまった"));
      s.my_lv = s.my_lv - 1 < 1 ? 1 : s.my_lv - 1;
      break;
    }
    case 417:
      s.my_lv += 1;
      add_msg(g, SJ("レベルが1上がった"));
      break;
    case 418: find_of_kind(g, 299, "転生石【", "】を1コ見つけた!!"); break;
    case 419: {
      const int32_t map = rnd(g, s.now_map);
      const int32_t slot = rnd(g, 2) == 0 ? 8 : 7;
      start_battle(g, map * 10 + slot);
      return false;
    }
    case 420: treasure_island(g); break;
    case 421:
      s.my_at += 1;
      add_msg(g, SJ("【攻撃力】が1上がった"));
      break;
    default: break;
  }
  return true;
}

}  // namespace

void land_event(Game& g) {
  GameState& s = g.s;
  const Land* land = find_land(s.my_tochi);
  if (!land) {
    g.f.main_com.visible = true;
    return;
  }
  show_cg(g, land_picture(land->item));
  if (land->item == 400) s.my_st1 = 0;
  if (land->item == 401) s.my_st2 = 0;
  show_msg(g, from_utf8(land->title));
  if (land->flash >= 0) flash(g, land->flash);
  if (land_effect(g, land->item)) g.f.main_com.visible = true;
}

}  // namespace holon
