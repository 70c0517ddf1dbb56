#include "sim/sim.h"

#include <charconv>
#include <string_view>

#include "form/controls.h"
#include "shell/game.h"
#include "shell/handlers.h"
#include "shell/shell.h"
#include "testing/recording_host.h"
#include "text/sjis.h"

namespace holon {
namespace {

constexpr int kKeys[3] = {241, 264, 371};  // the keys of maps 9, 10 and 11

bool is_weapon(int32_t kind) { return kind >= 400 && kind <= 449; }
bool is_mantle(int32_t kind) { return kind >= 450 && kind <= 499; }
bool is_partner(int32_t kind) { return kind >= 500 && kind <= 599; }

class Player {
 public:
  Player(const std::filesystem::path& dir, int64_t seed) : rng_(seed), g_(host_, rng_, dir) {
    host_.clock = seed;  // start-up seeds the generator from the clock
    host_.watch(&g_.f.moji_l);
    run.seed = seed;
  }

  void play(long long steps, int max_deaths) {
    run_handler(g_, FormCreate);
    note_events(0);
    host_.queue_answer(true);
    press_name("Button40");
    std::string why;
    type_text(g_.f.name_box2, "ミナ", &why);
    host_.queue_answer(true);
    press_name("Button1");
    if (g_.f.start_box.visible) return stop("the new game did not start");
    for (int m = 0; m < kSimMaps; ++m) run.map_names[m] = to_utf8(at(s().map_name, m));
    arrive(0);
    int idle = 0;
    while (run.steps < steps) {
      if (at(s().map_clear, kSimMaps - 1) == 100) return stop("map 11 cleared");
      if (s().die_count >= max_deaths) return stop(std::to_string(max_deaths) + " deaths");
      if (g_.closed) return stop("the window closed");
      const long long before = run.steps;
      act();
      idle = run.steps == before ? idle + 1 : 0;
      if (idle > 3) return stop("stuck: no control to press");
    }
    stop("step budget spent");
  }

  SimRun run;

 private:
  GameState& s() { return g_.s; }
  MainForm& f() { return g_.f; }
  bool in_battle() { return f().e_state_box.visible; }
  bool shown(const Control& c) const { return c.clickable(); }

  void stop(const std::string& why) {
    run.stop = why;
    run.final_lv = s().my_lv;
    run.final_map = s().now_map;
  }

  void arrive(int m) {
    if (m < 0 || m >= kSimMaps || run.maps[m].reached) return;
    MapStats& st = run.maps[m];
    st.reached = true;
    st.lv_arrival = s().my_lv;
    st.gold_arrival = s().my_gold;
    st.ark_arrival = s().my_ark;
    st.steps_arrival = run.steps;
  }

  MapStats* here(int m) { return m >= 0 && m < kSimMaps ? &run.maps[m] : nullptr; }

  // Records what a press showed: error boxes, victories, deaths and walks on map `m`.
  void note_events(int m) {
    const std::string won = s().e_name + SJ("を見事倒した!!");
    for (const HostEvent& e : host_.events) {
      if (e.type == HostEvent::Error) {
        if (run.errors++ == 0) run.first_error = to_utf8(e.text);
      } else if (e.type == HostEvent::Pause && e.text == won) {
        if (MapStats* st = here(m)) st->won += 1;
      }
    }
    host_.events.clear();
  }

  // One press by the player, then the status refresh the game's timer runs.
  bool press_name(std::string_view name) {
    Control* c = f().find(name);
    if (!c || !c->clickable() || g_.busy) return false;
    const int m = s().now_map;
    const int32_t walks = s().walk_count, deaths = s().die_count;
    run.steps += 1;
    const bool ok = press(g_, *c);
    after(m, walks, deaths);
    return ok;
  }

  // A row of the list chosen with the mouse.
  bool pick_row(int r) {
    ListBox& list = f().list;
    if (!list.clickable() || r < 0 || r >= static_cast<int>(list.rows.size())) return false;
    const int m = s().now_map;
    const int32_t walks = s().walk_count, deaths = s().die_count;
    run.steps += 1;
    list.selected = r;
    run_handler(g_, find_click("listMouseDown"));
    after(m, walks, deaths);
    return true;
  }

  void after(int m, int32_t walks, int32_t deaths) {
    if (Handler tick = find_timer("Timer1")) run_handler(g_, tick);
    note_events(m);
    if (MapStats* st = here(m)) {
      st->walks += s().walk_count - walks;
      st->deaths += s().die_count - deaths;
      st->boss_won = at(s().map_clear, m) == 100;
    }
    if (s().now_map != m) arrive(s().now_map);
  }

  int row_of(int32_t item) {
    const auto& rows = f().list.rows;
    for (size_t r = 0; r < rows.size(); ++r) {
      if (!rows[r].empty() && rows[r] == at(s().item_name, item)) return static_cast<int>(r);
    }
    return -1;
  }

  // The healing item that best covers the missing HP: the smallest that covers it, else the largest.
  int32_t best_heal() {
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

  int heal_count() {
    int n = 0;
    for (int i = 1; i < 100; ++i) {
      if (s().item_kind[i] == 0 && s().item_value[i] > 0) n += s().my_item[i];
    }
    return n;
  }

  bool low(int percent) { return static_cast<long long>(s().my_hp) * 100 < static_cast<long long>(s().my_maxhp) * percent; }

  // Uses item i from the open item list (category "消費ITEM" for consumables).
  bool use_listed(int32_t i) {
    const int r = row_of(i);
    return r >= 0 && pick_row(r) && press_name("ok_b");
  }

  void close_list() {
    if (!press_name("Button8")) press_name("BitBtn11");
  }

  // --- battle ---
  void fight() {
    if (low(35) && shown(f().b4)) {
      if (const int32_t i = best_heal(); i > 0 && press_name("b4")) {
        if (use_listed(i)) return;
        close_list();
        return;
      }
    }
    press_name("BitBtn4");
  }

  // --- roaming ---
  // Equips the strongest owned weapon or mantle, or a partner when none is chosen.
  bool equip() {
    int32_t weapon = 0, mantle = 0, partner = 0;
    for (int i = 0; i < kItems; ++i) {
      if (s().my_item[i] < 1) continue;
      const int32_t k = s().item_kind[i];
      if (refused_[i]) continue;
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
    const int32_t before = s().my_wepon + s().my_manto + s().my_nakama;
    use_listed(pick);
    close_list();
    if (s().my_wepon + s().my_manto + s().my_nakama == before) refused_[pick] = true;
    return true;
  }

  bool heal_with_items(int percent) {
    if (!low(percent) || best_heal() <= 0 || !press_name("item_b")) return false;
    for (int k = 0; k < 20 && low(90); ++k) {
      const int32_t i = best_heal();
      if (i <= 0 || !use_listed(i)) break;
    }
    close_list();
    return true;
  }

  int32_t inn_price(int r) { return r * r * 5 + s().my_lv + 1; }

  // A night at the inn: the cheapest full-healing room offered (6, 8), else room 1 or 0 until
  // HP is back at 90 %.
  bool inn(int percent) {
    if (!low(percent) || s().my_gold < inn_price(0) || s().my_job == 9) return false;
    if (!press_name("store_b")) return false;
    press_name("BitBtn10");
    const int offered = static_cast<int>(f().list.rows.size());
    for (int k = 0; k < 12 && low(90); ++k) {
      int room = -1;
      for (int r : {6, 8, 1, 0}) {
        if (r < offered && s().my_gold >= inn_price(r)) {
          room = r;
          break;
        }
      }
      if (room < 0 || !pick_row(room) || !press_name("ok_b")) break;
    }
    press_name("BitBtn11");
    return true;
  }

  // The shop record with the strongest healing item affordable with a fifth of the money.
  int shop_heal_record() {
    int best = -1;
    for (int r = 0; r < static_cast<int>(f().list.rows.size()); ++r) {
      const int32_t i = at(s().dougu_item, r);
      if (f().list.rows[r].empty() || at(s().item_kind, i) != 0 || at(s().item_value, i) < 1) continue;
      if (at(s().dougu_price, r) * 5 > s().my_gold) continue;
      if (best < 0 || at(s().item_value, i) > at(s().item_value, at(s().dougu_item, best))) best = r;
    }
    return best;
  }

  int shop_record_of_kind(int32_t kind) {
    for (int r = 0; r < static_cast<int>(f().list.rows.size()); ++r) {
      if (!f().list.rows[r].empty() && at(s().item_kind, at(s().dougu_item, r)) == kind) return r;
    }
    return -1;
  }

  // Stocks up to 6 healing items when there is money to spare; buys a 知力 item for the first
  // book; reads the first book (items in battle) once it can.
  bool town() {
    const bool want_heal = heal_count() < 6 && s().my_gold >= 200 + 20 * s().my_lv;
    const bool want_book = s().my_waza[1] == 0 && (s().my_chi >= 1 || s().my_gold >= 100);
    if ((!want_heal && !want_book) || run.steps < next_town_) return false;
    if (!press_name("store_b")) return false;
    next_town_ = run.steps + 40;  // a visit that bought nothing is not repeated at once
    if (want_book && s().my_chi < 1 && press_name("BitBtn9")) {
      const int r = shop_record_of_kind(79);
      const int32_t i = r >= 0 ? at(s().dougu_item, r) : 0;
      if (r >= 0 && pick_row(r) && press_name("ok_b")) {
        press_name("BitBtn11");
        if (press_name("item_b")) {
          use_listed(i);
          close_list();
        }
        press_name("store_b");
      }
    }
    if (want_book && s().my_chi >= 1 && press_name("BitBtn8")) {
      if (pick_row(0)) press_name("ok_b");
    }
    if (want_heal && press_name("BitBtn9")) {
      for (int k = 0; k < 6 && heal_count() < 6; ++k) {
        const int r = shop_heal_record();
        if (r < 0 || !pick_row(r) || !press_name("ok_b")) break;
      }
    }
    press_name("BitBtn11");
    return true;
  }

  bool travel() {
    const int m = s().now_map;
    const int next = m + 1;
    if (next >= kSimMaps || at(s().map_clear, m) != 100 || at(s().map_clear, next) == 0) return false;
    for (int k = 0; k + 9 <= next; ++k) {
      if (s().my_item[kKeys[k]] < 1) return false;
    }
    if (s().my_ark < next * 5 + 1 || run.steps < next_travel_ || !press_name("move_b")) return false;
    if (pick_row(next)) press_name("ok_b");
    if (shown(f().list_box)) close_list();
    if (s().now_map == m) next_travel_ = run.steps + 50;  // refused: try again later
    return true;
  }

  bool boss() {
    if (!shown(f().boss_b) || low(90)) return false;
    if (MapStats* st = here(s().now_map)) {
      st->boss_tries += 1;
      st->lv_boss = s().my_lv;
    }
    return press_name("boss_b");
  }

  void roam() {
    if (equip() || travel()) return;
    if (heal_with_items(60) || inn(60) || town()) return;
    if (shown(f().boss_b)) {
      // Before the boss: full HP from items or the inn when they are to be had.
      if (boss() || heal_with_items(90) || inn(90)) return;
    }
    press_name("walk_b");
  }

  void act() {
    if (g_.story.visible) {
      // The chapter after a boss: the player closes the story window.
      run.steps += 1;
      run_handler(g_, find_story_click("FormClose"));
      note_events(s().now_map);
      return;
    }
    if (in_battle()) {
      if (shown(f().battle_com)) return fight();
      if (shown(f().list_box)) return close_list();
      return;
    }
    if (shown(f().list_box)) return close_list();  // the trader's list: nothing to sell
    if (shown(f().north_com)) return void(press_name("BitBtn2"));
    if (shown(f().yes_com)) return void(press_name(s().offer_kind == 2 ? "BitBtn5" : "BitBtn6"));
    if (shown(f().system_com)) return void(press_name("BitBtn11"));
    if (shown(f().check_b)) {
      if (s().takara_neo && s().my_lv < 40) return void(press_name("walk_b"));
      return void(press_name("check_b"));
    }
    if (shown(f().sasou_b)) {
      if (s().my_gold >= 1000 && press_name("sasou_b")) return;
      return void(press_name("walk_b"));
    }
    if (shown(f().main_com)) return roam();
  }

  RecordingHost host_;
  SeededRng rng_;
  Game g_;
  std::array<bool, kItems> refused_{};  // gear the game would not equip
  long long next_travel_ = 0, next_town_ = 0;
};

bool parse_ll(std::string_view s, long long& v) {
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  return ec == std::errc() && p == s.data() + s.size();
}

}  // namespace

SimRun simulate(const std::filesystem::path& dir, int64_t seed, long long steps, int max_deaths) {
  Player p(dir, seed);
  p.play(steps, max_deaths);
  return p.run;
}

std::optional<SimOptions> parse_sim_args(int argc, const char* const* argv, std::string* error) {
  SimOptions opt;
  std::error_code ec;
  const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  opt.dir = ec ? std::filesystem::path("game") : exe.parent_path().parent_path().parent_path() / "game";
  auto fail = [&](const std::string& why) {
    if (error) *error = why;
    return std::nullopt;
  };
  for (int i = 0; i < argc; ++i) {
    const std::string_view a = argv[i];
    if (a == "--dir" && i + 1 < argc) {
      opt.dir = argv[++i];
      continue;
    }
    long long v = 0;
    const bool number = i + 1 < argc && parse_ll(argv[i + 1], v);
    if (a == "--seed" || a == "--steps" || a == "--runs" || a == "--deaths") {
      if (!number) return fail(std::string(a) + " needs a whole number");
      ++i;
      if (a == "--seed") {
        opt.seed = v;
      } else if (v < 1 || v > 1000000000) {
        return fail(std::string(a) + " must be 1..1000000000");
      } else if (a == "--steps") {
        opt.steps = v;
      } else if (a == "--runs") {
        if (v > 1000) return fail("--runs must be 1..1000");
        opt.runs = static_cast<int>(v);
      } else {
        opt.max_deaths = static_cast<int>(v);
      }
      continue;
    }
    return fail("unexpected argument '" + std::string(a) + "'");
  }
  return opt;
}

}  // namespace holon
