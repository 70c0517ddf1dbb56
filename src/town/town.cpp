// The town: entering the buildings, and what OK does in each of them (a night at the inn, a
// book of the library, goods of the shop, land for stars) and in the travelling merchant's list.
#include <iterator>

#include "battle/battle.h"
#include "battle/battle_util.h"
#include "core/core.h"
#include "core/game.h"
#include "lists/list_modes.h"
#include "lists/lists.h"
#include "state/codes.h"
#include "text/sjis.h"
#include "town/town.h"

namespace holon {
namespace {

// Multi-line messages here break with CR, except in buy_land, which joins its parts with a doubled
// LF.
constexpr char CR = '\r';
constexpr char LF = '\n';

// Stars are kept in the inventory as item 409. The count is read at the moment of the call, so a
// caller that has already paid shows the remainder.
std::string stars_left(const GameState& s) { return SJ("持っている星の数>") + dec(s.my_item[409]) + SJ("コ"); }

// "<name>「すやすや・・・」" + CR + `line`
std::string asleep(const GameState& s, const std::string& line) {
  return s.my_name + SJ("「すやすや・・・」") + CR + line;
}

// Room 9 with a partner: the partner's line, each later lucky roll replacing the one before.
void share_room(Game& g, int32_t p) {
  GameState& s = g.s;
  // A partner is an item: p indexes the name, the full HP in item_value and the current HP in
  // my_item.
  const std::string& name = at(s.item_name, p);
  std::string line = name + SJ("「す、好きです...」");
  // The list holds pointers, so a line is copied only when its roll succeeds. All four rolls are
  // made even after a success, which is how a later line can replace an earlier one.
  for (const std::string* next : {&SJ("「え、は、入るの？えっ・・・」"), &SJ("「・・・・（ぽっ）」"),
                                  &SJ("「ばーか、仕方ない入ってやるか（ぽっ）」"), &SJ("「ｚｚＺＺＺＺ」")}) {
    if (rnd(g, 4) == 0) line = name + *next;
  }
  show_msg_battle(g, line + CR + name + SJ("のHPがやや回復した。"));
  // A quarter of the full HP is healed, rounded down and then capped. With a full HP of 50 and 45
  // left, 45 + 12 = 57 is cut back to 50. Without a cell for p nothing is healed, though the
  // message has been shown.
  const int32_t most = at(s.item_value, p);
  if (int32_t* hp = cell(s.my_item, p)) {
    *hp += most / 4;
    if (*hp > most) *hp = most;
  }
}

// Room 10's rolls: each moves the meter towards heaven by its step.
void heavenly_night(Game& g) {
  GameState& s = g.s;
  show_msg(g, SJ("・・・・"));
  s.my_hp += 1000;
  s.my_mp += 2;
  // The three rolls are independent, so one night can move the meter by anything from 0 to 2 + 3 +
  // 1 = 6, with one message for each success.
  for (int32_t step : {2, 3, 1}) {
    if (rnd(g, 3) == 0) {
      s.tenma += step;
      add_msg(g, SJ("【天魔計】が天界へ") + dec(step) + SJ("移動した"));
    }
  }
}

// What a night in room r does, once it is paid.
void room_effect(Game& g, int32_t r) {
  GameState& s = g.s;
  switch (r) {
    case 0:
    case 1: {
      // Room 0 heals a sixth of the maximum and room 1 a quarter, both rounded down: a maximum of
      // 100 gives 16 or 25.
      const int32_t h = s.my_maxhp / (r == 0 ? 6 : 4);
      s.my_hp += h;
      return show_msg_battle(g, asleep(s, SJ("HPが") + dec(h) + SJ("回復した")));
    }
    case 2:
      show_msg_battle(g, s.my_name + SJ("「むきゅっ」") + CR + SJ("第１ステータスが解除された!!"));
      // Each cure touches one status only: this room leaves my_st2 as it was, and room 3 leaves
      // my_st1.
      s.my_st1 = 0;
      return;
    case 3:
      show_msg_battle(g, s.my_name + SJ("「むきゅっむきゅっ」") + CR + SJ("第２ステータスが解除された!!"));
      s.my_st2 = 0;
      return;
    case 4: {
      const int32_t a = rnd(g, 2) + 1;
      s.my_ark += a;
      return show_msg_battle(g, asleep(s, SJ("Arkが") + dec(a) + SJ("回復した")));
    }
    case 5: {
      const int32_t h = s.my_maxhp / 3;
      s.my_hp += h;
      std::string text = asleep(s, SJ("HPが") + dec(h) + SJ("回復した"));
      // This bonus is added to the text before it is shown, so heal and bonus share one message.
      // The mishap below has its own roll and its own message, after the night's result.
      if (rnd(g, 3) == 1) {
        s.my_ark += 1;
        text += CR + SJ("Arkが1回復した");
      }
      show_msg_battle(g, text);
      if (rnd(g, 10) == 1) {
        // my_st1 holds one code at a time, so the new status replaces whatever was there.
        s.my_st1 = st1::kPoison;  // poison
        flash(g, 9);
        add_msg(g, SJ("毒ヘビにかまれた!!"));
      }
      return;
    }
    case 6:
      s.my_hp = s.my_maxhp;
      show_msg_battle(g, asleep(s, SJ("HPが完全回復した")));
      // The mishap comes on one roll value in 20 here, against one in 10 in rooms 5 and 7. The HP
      // restored above is kept.
      if (rnd(g, 20) == 1) {
        s.my_st1 = st1::kSleep;  // sleep
        flash(g, 20);
        add_msg(g, SJ("起きても目がさめていなかった..."));
      }
      return;
    case 7: {
      // The roll is shifted by 2: a roll of 0 gives 2 Ark and a roll of 2 gives 4.
      const int32_t a = rnd(g, 3) + 2;
      s.my_ark += a;
      show_msg_battle(g, SJ("ほかほか") + CR + SJ("Arkが") + dec(a) + SJ("回復した"));
      if (rnd(g, 10) == 1) {
        s.my_st1 = st1::kInfection;  // infection
        flash(g, 20);
        add_msg(g, SJ("湯アタリした。"));
      }
      return;
    }
    case 8: {
      s.my_hp = s.my_maxhp;
      const int32_t a = rnd(g, 3) + 2;
      s.my_ark += a;
      // The message reads in three lines: the HP result, the sleeper's line from asleep, then the
      // Ark result.
      return show_msg_battle(g, SJ("HPが完全回復した") + CR + asleep(s, SJ("Arkが") + dec(a) + SJ("回復した")));
    }
    case 9:
      // my_nakama is the partner's item number, with 0 for none. With a partner only the partner's
      // HP changes; the player's full heal below is for a night alone.
      if (s.my_nakama != 0) return share_room(g, s.my_nakama);
      show_msg_battle(g, SJ("HPが完全回復した"));
      s.my_hp = s.my_maxhp;
      return;
    case 10: return heavenly_night(g);
    default: return;  // the dearer rooms give nothing beyond the night
  }
}

// A book of the library: what the reader must have, how the game knows it was read, what it
// teaches and the mark that it was.
struct Book {
  bool (*can_read)(const GameState&);
  // Tests the reward itself, not a separate record of reading. A skill that already stands at 1 or
  // more therefore counts as read, however it was gained.
  bool (*was_read)(const GameState&);
  // Held as UTF-8; study_book converts it with from_utf8 before showing it.
  const char* lesson;
  void (*learn)(GameState&);
};

const Book* book(int32_t b) {
  // The position in the table is the book's number, so inserting or reordering entries changes
  // what the existing books teach. The lambdas capture nothing, which lets them convert to the
  // plain function pointers of Book.
  static const Book kBooks[] = {
      {[](const GameState& s) { return s.my_chi >= 1; }, [](const GameState& s) { return s.my_waza[1] == 1; },
       "戦闘中に「アイテム」が使えるようになった!!", [](GameState& s) { s.my_waza[1] = 1; }},
      {[](const GameState& s) { return s.mu >= 1; }, [](const GameState& s) { return s.my_waza[2] == 1; },
       "戦闘中に「何もしない」が使えるようになった!!", [](GameState& s) { s.my_waza[2] = 1; }},
      {[](const GameState& s) { return s.yume >= 1; }, [](const GameState& s) { return s.my_waza[3] == 1; },
       "戦闘中に「特殊」が使えるようになった!!", [](GameState& s) { s.my_waza[3] = 1; }},
      {[](const GameState& s) { return s.yume >= 1 && s.my_chi >= 2; },
       [](const GameState& s) { return s.my_extra[1] >= 1; }, "特殊【ラーニング】を習得した!",
       [](GameState& s) { s.my_extra[1] = 1; }},
      {[](const GameState& s) { return s.yume >= 3 && s.kedakasa >= 3 && s.itami >= 2; },
       [](const GameState& s) { return s.my_item[153] == 1; }, "アイテム「マジカルドリーマー」を入手した!",
       [](GameState& s) { s.my_item[153] = 1; }},
      {[](const GameState& s) { return s.tyusei >= 20 && s.tenma >= 90; },
       [](const GameState& s) { return s.my_extra[19] >= 1; }, "特殊【天界戦艦６・テイ】を習得した!",
       [](GameState& s) { s.my_extra[19] = 1; }},
      {[](const GameState& s) { return s.kagaku >= 90 && s.itami >= 30; },
       [](const GameState& s) { return s.my_extra[20] >= 1; }, "特殊【冥王のミサイル】を習得した!",
       [](GameState& s) { s.my_extra[20] = 1; }},
      {[](const GameState& s) { return s.yume >= 70 && s.tenma >= 55 && s.kami >= 50; },
       [](const GameState& s) { return s.my_extra[21] >= 1; }, "特殊【ライジンでこぴん】を習得した!",
       [](GameState& s) { s.my_extra[21] = 1; }},
      {[](const GameState& s) { return s.kedakasa >= 99; }, [](const GameState& s) { return s.my_extra[22] >= 1; },
       "特殊【ビンタ】を習得した!", [](GameState& s) { s.my_extra[22] = 1; }},
      {[](const GameState& s) { return s.mu >= 99 && s.kami >= 99 && s.itami >= 99 && s.yasei >= 99; },
       [](const GameState& s) { return s.my_extra[23] >= 1; }, "特殊【悲愴ナイト福良剣】を習得した!",
       [](GameState& s) { s.my_extra[23] = 1; }},
      {[](const GameState& s) { return s.itami >= 99; }, [](const GameState& s) { return s.my_extra[24] >= 1; },
       "特殊【ウィークネス】を習得した!", [](GameState& s) { s.my_extra[24] = 1; }},
      {[](const GameState& s) { return s.itami >= 99 && s.kedakasa >= 99; },
       [](const GameState& s) { return s.my_extra[25] >= 1; }, "特殊【強さは弱さ】を習得した!",
       [](GameState& s) { s.my_extra[25] = 1; }},
  };
  // Taken from the table, so the range check follows when a book is added. Any number outside 0 to
  // 11 now gives null, which each caller tests before using the entry.
  constexpr int32_t kCount = static_cast<int32_t>(std::size(kBooks));
  return b >= 0 && b < kCount ? &kBooks[b] : nullptr;
}

}  // namespace

// Opens the buildings panel by swapping main_com for system_com. In this file only sell_item makes
// main_com visible again.
void store_bClick(Game& g) {
  show_background(g, "store.bmp");
  show_msg_battle(g, SJ("どの建物に入りますか？"));
  g.f.main_com.visible = false;
  g.f.system_com.visible = true;
}

void stay_inn(Game& g, int32_t r) {
  GameState& s = g.s;
  // Tested before the price, so moon folk are turned away without paying.
  if (s.my_job == job::kMoonFolk) return show_msg_battle(g, SJ("月人は眠れない・・・"));
  // The price grows with the square of the room number and with the player's level: room 3 at
  // level 10 costs 45 + 10 + 1 = 56, and room 0 at level 1 costs 2. Having exactly the price is
  // enough.
  const int32_t price = r * r * 5 + s.my_lv + 1;
  if (s.my_gold < price) return show_msg_battle(g, SJ("お金が足りません..."));
  s.my_gold -= price;
  room_effect(g, r);
}

bool book_readable(const GameState& s, int32_t b) {
  // An unknown book gives null, and the && below then returns false without calling through it.
  const Book* k = book(b);
  return k && k->can_read(s);
}

bool book_was_read(const GameState& s, int32_t b) {
  const Book* k = book(b);
  return k && k->was_read(s);
}

void study_book(Game& g, int32_t b) {
  GameState& s = g.s;
  const Book* k = book(b);
  if (!k) return;  // the books beyond the twelfth teach nothing
  // The requirements are tested before the reading mark, so a reader who falls short gets this
  // message even for a book already read.
  if (!k->can_read(s)) return show_msg_battle(g, SJ("必要能力が足りません。"));
  // This must stay ahead of learn, which sets the reward to 1 and would throw away any skill value
  // above that.
  if (k->was_read(s)) return show_msg_battle(g, SJ("この本は既に読んでいます。"));
  show_msg_battle(g, from_utf8(k->lesson));
  k->learn(s);
}

void buy_goods(Game& g, int32_t r) {
  GameState& s = g.s;
  // r is a record of the shop: dougu_price and dougu_item are parallel, and the item number found
  // there leads to the name and the inventory.
  const int32_t price = at(s.dougu_price, r);
  if (s.my_gold < price) return show_msg_battle(g, SJ("お金がたりないよ？"));
  s.my_gold -= price;
  const int32_t item = at(s.dougu_item, r);
  show_msg_battle(g, at(s.item_name, item) + SJ("を買った!!"));
  add_item(s, item, 1);
  // Called after the gold and the inventory have both changed, so that it can show the new state.
  show_detail(g);
}

void sell_item(Game& g, int32_t i) {
  GameState& s = g.s;
  // The merchant pays half the item's value, rounded down: an item worth 25 brings 12.
  const int32_t pay = at(s.item_value, i) / 2;
  show_msg_battle(g, SJ("毎度あり～♪") + CR + dec(pay) + SJ("円入手した"));
  s.my_gold += pay;
  add_item(s, i, -1, -1);
  // A sale ends the visit: the map returns, the main commands come back and the list closes.
  // buy_land instead fills its list again for the next purchase.
  show_map_cg(g);
  g.f.main_com.visible = true;
  g.f.list_box.visible = false;
}

void buy_land(Game& g, int32_t i) {
  GameState& s = g.s;
  const int32_t cost = at(s.item_value, i);
  // The price of land is its item_value, counted in stars and not in gold. Nothing has been taken
  // at this point, so the refusal shows the full count.
  if (s.my_item[409] < cost) return show_msg_battle(g, SJ("星がたりません？") + LF + LF + stars_left(s));
  // Paid before the message is built, so that stars_left reports what remains: 10 stars less a
  // cost of 3 shows 7.
  s.my_item[409] -= cost;
  show_msg_battle(g, SJ("土地【") + at(s.item_name, i) + SJ("】を買った!!") + LF + LF + stars_left(s));
  add_item(s, i, 1);
  show_detail(g);
  // Filled again only after add_item, so the list is built from the inventory that already holds
  // the new land.
  fill_list(g, list_no::kLandShop);
}

}  // namespace holon
