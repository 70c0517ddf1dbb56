// The tables holon-sim prints.
#include <algorithm>
#include <functional>
#include <sstream>

#include "sim/sim.h"

namespace holon {
namespace {

// One column of the per-map tables. Both table printers walk the same list for the heading and for
// the cells, so a column added there shows up in each table with the two still aligned.
struct Column {
  const char* head;
  std::function<long long(const MapStats&)> value;
  bool boss_only = false;  // only over runs that fought the boss
  bool clear_only = false;  // only over runs that beat the boss
};

// Decides whether a map's figures belong under a column at all, so that a default 0 isn't printed
// or averaged as if it had been measured. A map reached with 3 boss tries and steps_clear 0 counts
// for "Lv boss" but not for "cleared at". A map never reached counts for no column.
bool counted(const Column& c, const MapStats& m) {
  return m.reached && (!c.boss_only || m.boss_tries) && (!c.clear_only || m.steps_clear);
}

// Built on the first call and shared by reference afterwards; the order here is the print order.
// The lambdas return long long whatever the field's type, which lets one printing path serve them
// all. "HP lost/fight %" is a whole-number average: 250 over 4 fights gives 62, and the test on
// fights keeps a map without battles from dividing by zero.
const std::vector<Column>& columns() {
  static const std::vector<Column> kColumns = {
      {"walks", [](const MapStats& m) { return m.walks; }},
      {"won", [](const MapStats& m) { return m.won; }},
      {"deaths", [](const MapStats& m) { return m.deaths; }},
      {"Lv in", [](const MapStats& m) { return m.lv_arrival; }},
      {"Lv boss", [](const MapStats& m) { return m.lv_boss; }, true},
      {"boss tries", [](const MapStats& m) { return m.boss_tries; }, true},
      {"cleared at", [](const MapStats& m) { return m.steps_clear; }, false, true},
      // Presses from the boss's fall to the journey on: the wait for the fare (and for a key).
      {"to travel", [](const MapStats& m) { return m.steps_leave ? m.steps_leave - m.steps_clear : 0; }, false, true},
      {"yen in", [](const MapStats& m) { return m.gold_arrival; }},
      {"Ark in", [](const MapStats& m) { return m.ark_arrival; }},
      {"HP lost/fight %", [](const MapStats& m) { return m.fights ? m.hp_lost_pct / m.fights : 0; }},
      {"spent", [](const MapStats& m) { return m.spent; }},
      {"stars", [](const MapStats& m) { return m.stars; }},
      {"lands", [](const MapStats& m) { return m.lands; }},
      {"items", [](const MapStats& m) { return m.items; }},
  };
  return kColumns;
}

// The counts of a run added up over its maps.
MapStats totals(const SimRun& r) {
  // Fields that don't add up stay at their defaults. Levels and arrival figures are snapshots, and
  // items is a running count of what was owned so far, so summing it would count the same item
  // once per map; several() takes the run's own collected instead.
  MapStats t;
  for (const MapStats& s : r.maps) {
    t.walks += s.walks;
    t.won += s.won;
    t.deaths += s.deaths;
    t.boss_tries += s.boss_tries;
    t.spent += s.spent;
    t.stars += s.stars;
    t.lands += s.lands;
  }
  return t;
}

// The one-line summary of a run, used by both layouts. The error text is added only when there was
// an error.
void headline(std::ostringstream& out, const SimRun& r) {
  out << "seed " << r.seed << ": " << r.steps << " presses, " << r.stop << ", Lv " << r.final_lv << " on map "
      << r.final_map << ", items " << r.collected << "/" << r.collectable << ", " << r.errors << " error boxes";
  if (r.errors) out << " (first: " << r.first_error << ")";
  out << "\n";
}

void single(std::ostringstream& out, const SimRun& r) {
  headline(out, r);
  out << "\n| map | name | boss";
  for (const Column& c : columns()) out << " | " << c.head;
  out << " |\n|---|---|---";
  // The separator row needs as many cells as the heading: three fixed ones, then one per column.
  for (size_t k = 0; k < columns().size(); ++k) out << "|---";
  out << "|\n";
  for (int m = 0; m < kSimMaps; ++m) {
    const MapStats& s = r.maps[m];
    if (!s.reached) continue;
    // Stays a dash when the boss was never fought; otherwise the outcome and the tries, as in "won
    // (3)".
    std::string boss = "—";
    if (s.boss_tries) boss = std::string(s.boss_won ? "won" : "lost") + " (" + std::to_string(s.boss_tries) + ")";
    out << "| " << m << " | " << r.map_names[m] << " | " << boss;
    for (const Column& c : columns()) out << " | " << (counted(c, s) ? std::to_string(c.value(s)) : std::string("—"));
    out << " |\n";
  }
  const MapStats total = totals(r);
  out << "\nall: walks " << total.walks << ", won " << total.won << ", deaths " << total.deaths << ", boss tries "
      << total.boss_tries << ", spent " << total.spent << "\n";
}

// Takes its list by value because it sorts it. With an even count the upper of the two middle
// values is the median: {4, 1, 3, 2} sorts to 1 2 3 4, index 2 holds 3, and the text is "3
// [1..4]". When smallest and largest agree the range is dropped, and an empty list gives a dash.
std::string spread(std::vector<long long> v) {
  if (v.empty()) return "—";
  std::sort(v.begin(), v.end());
  const long long med = v[v.size() / 2];
  if (v.front() == v.back()) return std::to_string(med);
  return std::to_string(med) + " [" + std::to_string(v.front()) + ".." + std::to_string(v.back()) + "]";
}

void several(std::ostringstream& out, const std::vector<SimRun>& runs) {
  for (const SimRun& r : runs) headline(out, r);
  out << "\nmedian [min..max] over the runs that reached the map\n\n| map | name | runs | boss won";
  for (const Column& c : columns()) out << " | " << c.head;
  out << " |\n|---|---|---|---";
  for (size_t k = 0; k < columns().size(); ++k) out << "|---";
  out << "|\n";
  for (int m = 0; m < kSimMaps; ++m) {
    // The bools add up as 0 or 1, so these are numbers of runs.
    int reached = 0, won = 0;
    for (const SimRun& r : runs) {
      reached += r.maps[m].reached;
      won += r.maps[m].boss_won;
    }
    if (reached == 0) continue;
    out << "| " << m << " | " << runs.front().map_names[m] << " | " << reached << " | " << won;
    for (const Column& c : columns()) {
      // Each column gathers its own sample through counted(), so a median may rest on fewer runs
      // than the "runs" cell says: with 5 runs on the map and 2 that beat the boss, "cleared at"
      // is the median of those 2.
      std::vector<long long> v;
      for (const SimRun& r : runs) {
        if (counted(c, r.maps[m])) v.push_back(c.value(r.maps[m]));
      }
      out << " | " << spread(v);
    }
    out << " |\n";
  }
  // One entry per run in each list, so the spreads below compare whole runs, not maps.
  std::vector<long long> walks, won, deaths, lv, items, spent, stars, lands;
  for (const SimRun& r : runs) {
    const MapStats t = totals(r);
    walks.push_back(t.walks);
    won.push_back(t.won);
    deaths.push_back(t.deaths);
    spent.push_back(t.spent);
    stars.push_back(t.stars);
    lands.push_back(t.lands);
    lv.push_back(r.final_lv);
    items.push_back(r.collected);
  }
  out << "\ntotals: walks " << spread(walks) << ", won " << spread(won) << ", deaths " << spread(deaths)
      << ", final Lv " << spread(lv) << ", spent " << spread(spent) << ", stars " << spread(stars) << ", lands "
      << spread(lands) << ", items " << spread(items) << "/" << runs.front().collectable << "\n";
  // Where the deaths fall: the early lands against the late ones, and how many runs each map kills in.
  std::vector<long long> early, late;
  for (const SimRun& r : runs) {
    long long e = 0, l = 0;
    // Deaths on maps 0 and 1 go into neither sum. The bounds are repeated in the printed text
    // below, so the two must change together.
    for (int m = 2; m <= 5; ++m) e += r.maps[m].deaths;
    for (int m = 6; m < kSimMaps; ++m) l += r.maps[m].deaths;
    early.push_back(e);
    late.push_back(l);
  }
  out << "deaths on maps 2..5 " << spread(early) << ", on maps 6..11 " << spread(late) << "; runs with a death:";
  for (int m = 0; m < kSimMaps; ++m) {
    int reached = 0, killed = 0;
    for (const SimRun& r : runs) {
      reached += r.maps[m].reached;
      // Adds 1 for a run however often it died there: deaths of 0, 4 and 1 in three runs on map 3
      // print as "3:2/3".
      killed += r.maps[m].deaths > 0;
    }
    if (reached) out << " " << m << ":" << killed << "/" << reached;
  }
  out << "\n";
}

}  // namespace

// The layout follows the number of runs; with none the result is an empty string.
std::string sim_report(const std::vector<SimRun>& runs) {
  std::ostringstream out;
  if (runs.size() == 1) single(out, runs.front());
  else if (!runs.empty()) several(out, runs);
  return out.str();
}

}  // namespace holon
