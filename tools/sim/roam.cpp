// The simulated player between battles: gear, job, land, healing, the town, strangers, the boss
// and travel.
#include <algorithm>
#include <initializer_list>

#include "sim/player.h"
#include "town/town.h"

namespace holon {
namespace {

constexpr int kKeys[3] = {241, 264, 371};  // the keys of maps 9, 10 and 11
constexpr int32_t kStar = 409, kDreamer = 153;
constexpr int32_t kLandPriceMax = 5;  // stars saved up before the land shop is visited
// Jobs worth a rebirth stone: 天界騎士 (more experience), 黄金王, 探検家, フェニックス.
constexpr std::initializer_list<int32_t> kWantedJobs = {3, 1, 4, 2};
// Lands in the order a player wants them built in (none that hurts or starts a fight).
constexpr std::initializer_list<int32_t> kLands = {408, 417, 414, 406, 421, 410, 403, 402,
                                                   407, 404, 400, 401, 412, 413, 418, 420};
// Consumable kinds that raise something for good: max HP/MP, attack, defence, the attributes,
// 天魔計 toward heaven, 知力.
constexpr std::initializer_list<int32_t> kBoosts = {7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 79};
// Shop kinds bought with money to spare, best first: attack, defence, max HP.
constexpr std::initializer_list<int32_t> kRichBuys = {9, 10, 7};

bool is_weapon(int32_t kind) { return kind >= 400 && kind <= 449; }
bool is_mantle(int32_t kind) { return kind >= 450 && kind <= 499; }
bool is_partner(int32_t kind) { return kind >= 500 && kind <= 599; }
bool is_land(int32_t kind) { return kind >= 600 && kind <= 699; }

struct Need {
  int32_t kind, amount;
};

// A book as the player sees it: read, readable, and for the first five books the first thing it
// lacks that the shop can sell (kind 0 when nothing is missing).
struct Book {
  bool read;
  bool met;
  Need first_missing;
};

Book book(const GameState& s, int b) {
  auto miss = [](int32_t have, int32_t want, int32_t kind) {
    return have < want ? Need{kind, want - have} : Need{0, 0};
  };
  auto first = [](std::initializer_list<Need> needs) {
    for (Need n : needs) {
      if (n.kind != 0) return n;
    }
    return Need{0, 0};
  };
  // Book 4's item is used up to unlock the magic command; the library would give it again.
  const bool read = book_was_read(s, b) || (b == 4 && s.my_waza[0] == 1);
  Need need{0, 0};
  switch (b) {
    case 0: need = miss(s.my_chi, 1, 79); break;
    case 1: need = miss(s.mu, 1, 16); break;
    case 2: need = miss(s.yume, 1, 15); break;
    case 3: need = first({miss(s.yume, 1, 15), miss(s.my_chi, 2, 79)}); break;
    case 4: need = first({miss(s.yume, 3, 15), miss(s.kedakasa, 3, 18), miss(s.itami, 2, 14)}); break;
    default: break;
  }
  return {read, book_readable(s, b), need};
}

constexpr int kBooks = 12, kFirstBooks = 5;

}  // namespace

bool Player::low(int percent) {
  return static_cast<long long>(s().my_hp) * 100 < static_cast<long long>(s().my_maxhp) * percent;
}

// Money a person keeps in hand for the inn and healing before buying anything else.
int32_t Player::reserve() { return 200 + 30 * s().my_lv; }

// The healing item that best covers the missing HP: the smallest that covers it, else the largest.
int32_t Player::best_heal() {
  const int32_t need = s().my_maxhp - s().my_hp;
  int32_t cover = -1, largest = -1;
  for (int i = 1; i < 100; ++i) {
    if (s().my_item[i] < 1 || s().item_kind[i] != 0 || s().item_value[i] < 1) continue;
    const int32_t v = s().item_value[i];
    if (v >= need && (cover < 0 || v < s().item_value[cover])) cover = i;
    if (largest < 0 || v > s().item_value[largest]) largest = i;
  }
  return cover >= 0 ? cover : largest;
}

int Player::heal_count() {
  int n = 0;
  for (int i = 1; i < 100; ++i) {
    if (s().item_kind[i] == 0 && s().item_value[i] > 0) n += s().my_item[i];
  }
  return n;
}

// Equips the strongest owned weapon or mantle, or a partner when none is chosen.
bool Player::equip() {
  int32_t weapon = 0, mantle = 0, partner = 0;
  for (int i = 0; i < kItems; ++i) {
    if (s().my_item[i] < 1 || refused_[i]) continue;
    const int32_t k = s().item_kind[i];
    if (is_weapon(k) && s().item_value[i] > at(s().item_value, s().my_wepon) &&
        (weapon == 0 || s().item_value[i] > s().item_value[weapon]))
      weapon = i;
    if (is_mantle(k) && s().item_value[i] > at(s().item_value, s().my_manto) &&
        (mantle == 0 || s().item_value[i] > s().item_value[mantle]))
      mantle = i;
    if (is_partner(k) && s().my_nakama == 0 && partner == 0) partner = i;
  }
  const int32_t pick = weapon ? weapon : mantle ? mantle : partner;
  if (pick == 0 || !press_name("item_b")) return false;
  press_name(is_partner(s().item_kind[pick]) ? "nakama_b" : "wepon_b");
  const int32_t was = s().my_wepon + s().my_manto + s().my_nakama;
  use_listed(pick);
  close_list();
  if (s().my_wepon + s().my_manto + s().my_nakama == was) refused_[pick] = true;
  return true;
}

bool Player::change_job() {
  if (s().my_job != 0) return false;
  for (int32_t job : kWantedJobs) {
    for (int i = 0; i < kItems; ++i) {
      if (s().item_kind[i] != 299 || s().item_value[i] != job || s().my_item[i] < 1 || refused_[i]) continue;
      if (!press_name("item_b")) return false;
      press_name("job_b");
      use_listed(i);
      close_list();
      if (s().my_job == 0) refused_[i] = true;
      return true;
    }
  }
  return false;
}

bool Player::build_land() {
  for (int32_t land : kLands) {
    if (land == s().my_tochi) return false;  // the best owned one is built in already
    if (at(s().my_item, land) < 1 || !is_land(at(s().item_kind, land)) || refused_[land]) continue;
    if (!press_name("item_b")) return false;
    press_name("tochi_b");
    use_listed(land);
    close_list();
    if (s().my_tochi != land) refused_[land] = true;
    return true;
  }
  return false;
}

// The Ark the fare onward still lacks once the boss is down (0 when there is nothing to pay).
int32_t Player::fare_short() {
  const int next = s().now_map + 1;
  if (next >= kSimMaps || at(s().map_clear, s().now_map) != 100) return 0;
  return std::max(0, next * 5 + 1 - s().my_ark);
}

bool Player::use_boosts() {
  for (int i = 1; i < 100; ++i) {
    if (s().my_item[i] < 1 || refused_[i] || s().item_value[i] < 1) continue;
    bool boost = s().item_kind[i] == 6 && fare_short() > 0;  // Ark for the fare
    for (int32_t k : kBoosts) boost = boost || s().item_kind[i] == k;
    if (!boost) continue;
    if (!press_name("item_b")) return false;
    for (int n = 0; n < 20 && s().my_item[i] > 0 && (s().item_kind[i] != 6 || fare_short() > 0); ++n) {
      const int32_t had = s().my_item[i];
      if (!use_listed(i) || s().my_item[i] == had) {
        refused_[i] = true;
        break;
      }
    }
    close_list();
    return true;
  }
  return false;
}

// The item the library gives unlocks the magic command when used.
bool Player::use_dreamer() {
  if (s().my_waza[0] != 0 || s().my_item[kDreamer] < 1 || refused_[kDreamer]) return false;
  if (!press_name("item_b")) return false;
  press_name("rea_b");
  use_listed(kDreamer);
  close_list();
  if (s().my_waza[0] == 0) refused_[kDreamer] = true;
  return true;
}

bool Player::heal_with_items(int percent) {
  if (!low(percent) || best_heal() <= 0 || !press_name("item_b")) return false;
  for (int k = 0; k < 20 && low(90); ++k) {
    const int32_t i = best_heal();
    if (i <= 0 || !use_listed(i)) break;
  }
  close_list();
  return true;
}

// A night at the inn: the cheapest full-healing room offered (6, 8), else room 1 or 0 until HP is
// back at 90 %.
bool Player::inn(int percent) {
  auto price = [this](int r) { return r * r * 5 + s().my_lv + 1; };
  if (!low(percent) || s().my_gold < price(0) || s().my_job == 9) return false;
  if (!press_name("store_b")) return false;
  press_name("BitBtn10");
  const int offered = static_cast<int>(f().list.rows.size());
  for (int k = 0; k < 12 && low(90); ++k) {
    int room = -1;
    for (int r : {6, 8, 1, 0}) {
      if (r < offered && s().my_gold >= price(r)) {
        room = r;
        break;
      }
    }
    if (room < 0 || !pick_row(room) || !press_name("ok_b")) break;
  }
  press_name("BitBtn11");
  return true;
}

// The newcomer's night: the cheapest named room it can pay for, night after night, until the HP
// is back at `percent` or the money runs out.
bool Player::sleep_cheapest(int percent) {
  auto price = [this](int r) { return r * r * 5 + s().my_lv + 1; };
  if (!low(percent) || s().my_gold < price(0) || s().my_job == 9 || run.steps < next_town_) return false;
  if (!press_name("store_b")) return false;
  press_name("BitBtn10");
  const int offered = static_cast<int>(f().list.rows.size());
  bool slept = false;
  for (int k = 0; k < 12 && low(percent); ++k) {
    int room = -1;
    for (int r = 0; r < offered && room < 0; ++r) {
      if (!f().list.rows[r].empty() && s().my_gold >= price(r)) room = r;
    }
    if (room < 0 || !pick_row(room) || !press_name("ok_b")) break;
    slept = true;
  }
  press_name("BitBtn11");
  if (!slept) next_town_ = run.steps + 40;
  return slept;
}

// The offered shop record of `kind`: the strongest item, or the cheapest.
int Player::shop_record(int32_t kind, bool strongest) {
  int best = -1;
  for (int r = 0; r < static_cast<int>(f().list.rows.size()); ++r) {
    const int32_t i = at(s().dougu_item, r);
    if (f().list.rows[r].empty() || at(s().item_kind, i) != kind) continue;
    if (best < 0) {
      best = r;
      continue;
    }
    const int32_t bi = at(s().dougu_item, best);
    if (strongest ? at(s().item_value, i) > at(s().item_value, bi) : at(s().dougu_price, r) < at(s().dougu_price, best))
      best = r;
  }
  return best;
}

bool Player::buy(int record, int count) {
  if (record < 0 || !pick_row(record)) return false;
  bool any = false;
  for (int n = 0; n < count && s().my_gold >= at(s().dougu_price, record); ++n) any = press_name("ok_b") || any;
  return any;
}

// Whether a land the player wants is still to be bought (the star is what pays for it).
bool Player::land_wanted() {
  for (int32_t land : kLands) {
    if (at(s().my_item, land) < 1 && is_land(at(s().item_kind, land)) && !at(s().item_name, land).empty()) return true;
  }
  return false;
}

bool Player::read_books() {
  bool any = false;
  for (int b = 0; b < kBooks && b < static_cast<int>(f().list.rows.size()); ++b) {
    const Book k = book(s(), b);
    if (k.read || !k.met || f().list.rows[b].empty()) continue;
    any = (pick_row(b) && press_name("ok_b")) || any;
  }
  return any;
}

// The land shop offers the lowest unowned lands first; the player buys the wanted ones it can pay.
bool Player::land_shop() {
  if (!land_wanted() || s().my_item[kStar] < 1 || !press_name("tochiya_b")) return false;
  for (int32_t land : kLands) {
    const int r = row_of(land);
    if (r >= 0 && s().my_item[kStar] >= at(s().item_value, land) && pick_row(r)) press_name("ok_b");
  }
  return true;
}

// A visit to the buildings: healing stock, the items the first books need, the books, then stars,
// gear and lasting boosts with the money above the reserve, and a land when the stars suffice.
bool Player::town() {
  Need need{0, 0};
  for (int b = 0; b < kFirstBooks && need.kind == 0; ++b) {
    const Book k = book(s(), b);
    if (!k.read) need = k.first_missing;
  }
  bool can_read = false;
  for (int b = 0; b < kBooks && !can_read; ++b) {
    const Book k = book(s(), b);
    can_read = !k.read && k.met;
  }
  const bool want_heal = heal_count() < 6 && s().my_gold >= reserve();
  const bool rich = s().my_gold >= reserve() * 3;
  const bool want_land = land_wanted() && s().my_item[kStar] >= 1;
  const bool want_need = need.kind != 0 && s().my_gold >= 60;
  const int32_t short_ark = fare_short();
  const bool want_fare = short_ark > 0 && s().my_gold >= 40;
  if (!(want_heal || want_need || want_fare || can_read || rich || want_land) || run.steps < next_town_) return false;
  if (!press_name("store_b")) return false;
  next_town_ = run.steps + 40;  // a visit that bought nothing is not repeated at once
  if ((want_heal || want_need || want_fare || rich) && press_name("BitBtn9")) {
    if (want_fare) {
      const int r = shop_record(6, false);
      const int32_t per = r >= 0 ? at(s().item_value, at(s().dougu_item, r)) : 1;
      buy(r, (short_ark + per - 1) / per);
    }
    for (int k = 0; k < 6 && heal_count() < 6 && s().my_gold >= reserve(); ++k) {
      int best = -1;
      for (int r = 0; r < static_cast<int>(f().list.rows.size()); ++r) {
        const int32_t i = at(s().dougu_item, r);
        if (f().list.rows[r].empty() || at(s().item_kind, i) != 0 || at(s().item_value, i) < 1) continue;
        if (at(s().dougu_price, r) * 5 > s().my_gold) continue;
        if (best < 0 || at(s().item_value, i) > at(s().item_value, at(s().dougu_item, best))) best = r;
      }
      if (!buy(best, 1)) break;
    }
    if (want_need) buy(shop_record(need.kind, false), need.amount);
    if (land_wanted() && s().my_item[kStar] < kLandPriceMax) {
      const int r = shop_record(250, false);
      while (r >= 0 && s().my_item[kStar] < kLandPriceMax && s().my_gold - at(s().dougu_price, r) >= reserve() &&
             buy(r, 1)) {
      }
    }
    for (int r = 0; r < static_cast<int>(f().list.rows.size()); ++r) {
      const int32_t i = at(s().dougu_item, r);
      const int32_t k = at(s().item_kind, i);
      const int32_t worn = is_weapon(k) ? s().my_wepon : s().my_manto;
      if (f().list.rows[r].empty() || !(is_weapon(k) || is_mantle(k)) || s().my_item[i] > 0) continue;
      if (at(s().item_value, i) > at(s().item_value, worn) && s().my_gold - at(s().dougu_price, r) >= reserve())
        buy(r, 1);
    }
    for (int32_t k : kRichBuys) {
      const int r = shop_record(k, true);
      while (r >= 0 && s().my_gold - at(s().dougu_price, r) >= reserve() * 3 && buy(r, 1)) {
      }
    }
    press_name("Button8");
  }
  if (press_name("BitBtn8")) {
    read_books();
    press_name("Button8");
  }
  land_shop();
  press_name("BitBtn11");
  return true;
}

bool Player::travel() {
  const int m = s().now_map;
  const int next = m + 1;
  if (next >= kSimMaps || at(s().map_clear, m) != 100 || at(s().map_clear, next) == 0) return false;
  for (int k = 0; k + 9 <= next; ++k) {
    if (s().my_item[kKeys[k]] < 1) return false;
  }
  if (s().my_ark < next * 5 + 1 || run.steps < next_travel_ || !press_name("move_b")) return false;
  if (pick_row(next)) press_name("ok_b");
  if (f().list_box.clickable()) close_list();
  if (s().now_map == m) next_travel_ = run.steps + 50;  // refused: try again later
  return true;
}

bool Player::boss() {
  if (!f().boss_b.clickable() || low(90)) return false;
  if (MapStats* st = here(s().now_map)) {
    st->boss_tries += 1;
    st->lv_boss = s().my_lv;
  }
  return press_name("boss_b");
}

// A stranger on the road: pay the cheapest price that wins it when the money allows.
void Player::stranger() {
  struct Offer {
    const char* button;
    int32_t price, limit;
  };
  static constexpr Offer kOffers[] = {
      {"sasou_b", 100, 150}, {"sasou2", 500, 350}, {"sasou3", 5000, 1000}, {"sasou4", 10000, 2147483647}};
  const int32_t v = at(s().item_value, s().guest_item);
  for (const Offer& o : kOffers) {
    if (v > o.limit) continue;
    if (s().my_gold - o.price >= reserve() && press_name(o.button)) return;
    break;
  }
  press_name("walk_b");
}

void Player::roam() {
  if (equip() || use_dreamer() || change_job() || build_land() || use_boosts() || travel()) return;
  if (heal_with_items(60) || inn(60) || town()) return;
  if (f().boss_b.clickable()) {
    // Before the boss: full HP from items or the inn when they are to be had.
    if (boss() || heal_with_items(90) || inn(90)) return;
  }
  press_name("walk_b");
}

}  // namespace holon
