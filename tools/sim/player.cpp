// The simulated player: the play loop, the presses and the bookkeeping of what each press changed.
#include "sim/player.h"

#include "core/core.h"
#include "dispatch/handlers.h"
#include "form/controls.h"
#include "text/sjis.h"
#include "title/title.h"

namespace holon {
namespace {

bool is_land(int32_t kind) { return kind >= 600 && kind <= 699; }

}  // namespace

// `g_` is built with `host_` and `rng_`, so the class must go on declaring those two before it.
Player::Player(const std::filesystem::path& dir, int64_t seed, SimStyle style)
    : style_(style), rng_(seed), g_(host_, rng_, dir) {
  host_.clock = seed;  // start-up seeds the generator from the clock
  host_.watch(&g_.f.moji_l);
  run.seed = seed;
}

// Plays one run from the form's creation to one of the `stop` calls. The step budget is checked
// only between acts, and one act can make several presses, so a run may end a little above
// `steps`.
void Player::play(long long steps, int max_deaths) {
  run_handler(g_, FormCreate);
  note_events(0);
  // The answer has to be queued before the press, since the confirmation box is answered while the
  // handler runs.
  host_.queue_answer(true);
  press_name("Button40");
  std::string why;
  type_text(g_.f.name_box2, "ミナ", &why);
  host_.queue_answer(true);
  press_name("Button1");
  if (g_.f.start_box.visible) return stop("the new game did not start");
  for (int m = 0; m < kSimMaps; ++m) run.map_names[m] = to_utf8(at(s().map_name, m));
  // Adds one for each item record that has a name; unnamed records are not collectable.
  for (int i = 0; i < kItems; ++i) run.collectable += !s().item_name[i].empty();
  arrive(0);
  int idle = 0;
  while (run.steps < steps) {
    if (at(s().map_clear, kSimMaps - 1) == 100) return stop("map 11 cleared");
    if (s().die_count >= max_deaths) return stop(std::to_string(max_deaths) + " deaths");
    if (g_.closed) return stop("the window closed");
    const long long was = run.steps;
    act();
    // An act that adds no step found nothing to press. Three in a row are tolerated and the fourth
    // ends the run, so a screen without a usable control cannot loop forever.
    idle = run.steps == was ? idle + 1 : 0;
    if (idle > 3) return stop("stuck: no control to press");
  }
  stop("step budget spent");
}

bool Player::in_battle() { return f().e_state_box.visible; }

void Player::stop(const std::string& why) {
  run.stop = why;
  run.final_lv = s().my_lv;
  run.final_map = s().now_map;
  run.collected = collected_;
}

// Only the first arrival on a map is recorded; coming back later leaves its figures as they were.
void Player::arrive(int m) {
  if (m < 0 || m >= kSimMaps || run.maps[m].reached) return;
  MapStats& st = run.maps[m];
  st.reached = true;
  st.lv_arrival = s().my_lv;
  st.gold_arrival = s().my_gold;
  st.ark_arrival = s().my_ark;
  st.steps_arrival = run.steps;
}

// Null for a map outside the table, so callers test the result before they write to it.
MapStats* Player::here(int m) { return m >= 0 && m < kSimMaps ? &run.maps[m] : nullptr; }

// Records what a press showed: error boxes and victories on map `m`.
void Player::note_events(int m) {
  // A victory is known only by its message, built here from the enemy's name as it stands after
  // the press.
  const std::string won = s().e_name + SJ("を見事倒した!!");
  for (const HostEvent& e : host_.events) {
    if (e.type == HostEvent::Error) {
      if (run.errors++ == 0) run.first_error = to_utf8(e.text);
    } else if (e.type == HostEvent::Pause && e.text == won) {
      if (MapStats* st = here(m)) st->won += 1;
    }
  }
  // Emptied after each reading, or the next press would count the same errors and victories again.
  host_.events.clear();
}

Player::Before Player::before() {
  int32_t lands = 0;
  for (int i = 400; i < kItems; ++i) lands += is_land(s().item_kind[i]) ? s().my_item[i] : 0;
  // The values follow the order of the fields in `Before`. Most have the same type, so a swapped
  // pair would compile and silently mix up the statistics.
  return {s().now_map, s().walk_count,   s().die_count, s().my_hp,  s().my_maxhp,
          s().my_gold, s().my_item[409], lands,         in_battle()};
}

// One press by the player, then the status refresh the game's timer runs.
bool Player::press_name(std::string_view name) {
  Control* c = f().find(name);
  if (!c || !c->clickable() || g_.busy) return false;
  const Before b = before();
  // Counted before the press, so a press that fails still uses up a step and `after` sees the new
  // total.
  run.steps += 1;
  const bool ok = press(g_, *c);
  after(b);
  return ok;
}

// A row of the list chosen with the mouse.
bool Player::pick_row(int r) {
  // True means that the handler ran, not that the game accepted the row.
  ListBox& list = f().list;
  if (!list.clickable() || r < 0 || r >= static_cast<int>(list.rows.size())) return false;
  const Before b = before();
  run.steps += 1;
  list.selected = r;
  run_handler(g_, find_click("listMouseDown"));
  after(b);
  return true;
}

// Compares the state with the snapshot taken before the press. The timer runs first so that its
// changes are included, and everything is charged to the map where the press began, even if it led
// to another.
void Player::after(const Before& b) {
  if (Handler tick = find_timer("Timer1")) run_handler(g_, tick);
  note_events(b.map);
  note_battle(b);
  const Before now = before();
  if (MapStats* st = here(b.map)) {
    st->walks += now.walks - b.walks;
    st->deaths += now.deaths - b.deaths;
    st->boss_won = at(s().map_clear, b.map) == 100;
    if (st->boss_won && st->steps_clear == 0) st->steps_clear = run.steps;
    // Gold lost in battle or by dying is not spending. Only the net fall counts: 500 before and
    // 420 after adds 80.
    if (!b.battle && !now.battle && now.deaths == b.deaths && now.gold < b.gold) st->spent += b.gold - now.gold;
    if (now.stars > b.stars) st->stars += now.stars - b.stars;
    if (now.lands > b.lands) st->lands += now.lands - b.lands;
    // `ever_` keeps an item counted after it is sold or used up, and stops it from being counted
    // twice.
    for (int i = 1; i < kItems; ++i) {
      if (!ever_[i] && s().my_item[i] > 0 && !s().item_name[i].empty()) {
        ever_[i] = true;
        collected_ += 1;
      }
    }
    // This is the total of the whole run so far, not the number found on this map.
    st->items = collected_;
  }
  if (s().now_map != b.map) {
    if (MapStats* st = here(b.map); st && st->steps_leave == 0) st->steps_leave = run.steps;
    arrive(s().now_map);
  }
}

// The HP an ordinary battle costs: every fall of HP from its first press to its end (a death
// costs all the HP the press began with).
void Player::note_battle(const Before& b) {
  // Healing never lowers the loss, as only falls are added. With 200 maximum HP, falls of 30 and
  // 20 give 50 * 100 / 200 = 25 percent for the fight.
  const bool now = in_battle();
  if (!b.battle && now) {
    // Remembered at the start, so the end of the battle does not depend on what the flag holds by
    // then.
    battle_boss_ = s().boss_flag;
    battle_loss_ = 0;
    learn_tries_ = steal_tries_ = 0;
  }
  if (!b.battle && !now) return;
  const int32_t hp = s().die_count != b.deaths ? 0 : s().my_hp;
  if (hp < b.hp) battle_loss_ += b.hp - hp;
  if (!now && !battle_boss_) {
    if (MapStats* st = here(b.map)) {
      st->fights += 1;
      st->hp_lost_pct += b.maxhp > 0 ? battle_loss_ * 100 / b.maxhp : 0;
    }
  }
}

// Rows are matched by item name, and the first match wins. Blank rows are skipped, or an item
// without a name would match one.
int Player::row_of(int32_t item) {
  const auto& rows = f().list.rows;
  for (size_t r = 0; r < rows.size(); ++r) {
    if (!rows[r].empty() && rows[r] == at(s().item_name, item)) return static_cast<int>(r);
  }
  return -1;
}

// Uses item i from the open item list.
bool Player::use_listed(int32_t i) {
  // On failure the list may still be open; the caller has to close it, as `battle_heal` does.
  const int r = row_of(i);
  return r >= 0 && pick_row(r) && press_name("ok_b");
}

void Player::close_list() {
  if (!press_name("Button8")) press_name("BitBtn11");
}

// Takes the first panel that can be used, in a fixed order, and returns after it. When none can be
// used nothing is pressed, and `play` counts the act as idle.
void Player::act() {
  if (style_ == SimStyle::Newcomer && !g_.story.visible) return act_newcomer();
  if (g_.story.visible) {
    // The chapter after a boss: the player closes the story window.
    run.steps += 1;
    // This handler is run directly and not through `press_name`, so the step and the events are
    // recorded here by hand.
    run_handler(g_, find_story_click("FormClose"));
    note_events(s().now_map);
    return;
  }
  if (in_battle()) {
    if (f().battle_com.clickable()) return fight();
    if (f().list_box.clickable()) return close_list();
    return;
  }
  if (f().list_box.clickable()) return close_list();  // the trader's list: nothing to sell
  if (f().north_com.clickable()) return void(press_name("BitBtn2"));
  if (f().yes_com.clickable()) return void(press_name(s().offer_kind == 2 ? "BitBtn5" : "BitBtn6"));
  if (f().system_com.clickable()) return void(press_name("BitBtn11"));
  if (f().check_b.clickable()) {
    // With `takara_neo` set the player walks on at level 39 and presses `check_b` from level 40;
    // without it the level does not matter.
    if (s().takara_neo && s().my_lv < 40) return void(press_name("walk_b"));
    return void(press_name("check_b"));
  }
  if (f().sasou_b.clickable()) return stranger();
  if (f().main_com.clickable()) return roam();
}

// The first-time player: the first screens' buttons only.
void Player::act_newcomer() {
  if (in_battle()) {
    if (f().battle_com.clickable()) {
      // If the press of BitBtn12 does not go through, the turn falls to BitBtn4 below.
      if (low(25) && !s().boss_flag && press_name("BitBtn12")) return;
      return void(press_name("BitBtn4"));
    }
    if (f().list_box.clickable()) return close_list();
    return;
  }
  if (f().list_box.clickable()) return close_list();
  if (f().north_com.clickable()) return void(press_name("BitBtn2"));
  if (f().yes_com.clickable()) return void(press_name(s().offer_kind == 2 ? "BitBtn5" : "BitBtn6"));
  if (f().system_com.clickable()) return void(press_name("BitBtn11"));
  if (f().check_b.clickable()) return void(press_name(s().takara_neo ? "walk_b" : "check_b"));
  if (f().sasou_b.clickable()) return void(press_name("walk_b"));
  if (!f().main_com.clickable()) return;
  // The order sets the priorities: travel, then rest at the 50 mark, then the boss. Resting at the
  // 90 mark is tried only when `boss` did nothing, and walking is what remains.
  if (travel() || sleep_cheapest(50)) return;
  if (f().boss_b.clickable()) {
    if (boss() || sleep_cheapest(90)) return;
  }
  press_name("walk_b");
}

}  // namespace holon
