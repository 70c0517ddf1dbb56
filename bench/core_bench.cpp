// Speed of the rules' hot paths: the status refresh, the score tick, the game files, the staff
// roll and the item list. Start-up and idle cost of the real window are measured by
// bench/window/measure.sh.

#include <benchmark/benchmark.h>

#include "bench_session.h"
#include "core/core.h"
#include "data/game_files.h"
#include "dispatch/handlers.h"
#include "lists/list_modes.h"
#include "lists/lists.h"
#include "story/story.h"
#include "text/sjis.h"
#include "title/title.h"

namespace {

using holon::bench::Session;

void BM_refresh_status(benchmark::State& state) {
  Session s;
  s.g.s.my_wepon = 400;
  s.g.s.my_nakama = 1;
  s.g.s.my_job = 3;
  s.g.f.e_state_box.visible = true;
  for (auto _ : state) holon::refresh_status(s.g);
}
BENCHMARK(BM_refresh_status);

void BM_score_tick(benchmark::State& state) {
  Session s;
  for (auto _ : state) holon::Timer4Timer(s.g);
}
BENCHMARK(BM_score_tick);

void BM_load_game_files(benchmark::State& state) {
  Session s;
  for (auto _ : state) holon::load_game_files(s.g);
}
BENCHMARK(BM_load_game_files)->Unit(benchmark::kMillisecond);

void BM_write_save(benchmark::State& state) {
  Session s;
  for (auto _ : state) holon::write_save(s.g);
}
BENCHMARK(BM_write_save)->Unit(benchmark::kMillisecond);

// One tick of the staff roll (every 10 ms while it runs): a credit line printed every 50th
// tick, a portrait row copied and the roll scrolled.
void BM_staff_roll_tick(benchmark::State& state) {
  Session s;
  for (int k = 0; k <= 100; ++k) s.g.s.staff_line[k] = holon::from_utf8("ホロン・ワークス");
  s.g.story.Timer1.enabled = true;
  for (auto _ : state) {
    s.g.s.roll_count = 49;  // the next tick prints a line and copies a row
    holon::story::Timer1Timer(s.g);
  }
}
BENCHMARK(BM_staff_roll_tick)->Unit(benchmark::kMicrosecond);

// Filling the consumables list and showing a row's details, as one click of the item menu.
void BM_item_list_and_detail(benchmark::State& state) {
  Session s;
  for (int i = 1; i < 100; ++i) s.g.s.my_item[i] = 3;
  s.g.f.ok_b.caption = holon::list_caption(holon::ListMode::ItemUse);
  for (auto _ : state) {
    holon::fill_list(s.g, holon::list_no::kItems);
    s.g.f.list.selected = static_cast<int>(s.g.f.list.rows.size()) - 1;
    holon::show_detail(s.g);
  }
}
BENCHMARK(BM_item_list_and_detail)->Unit(benchmark::kMicrosecond);

}  // namespace
