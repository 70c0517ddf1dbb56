// The window's cost when nothing happens: one tick of the 10 ms status timer as the window runs
// it (the status refresh, whose repaint mirrors the model into the widgets, then the mirror
// after the handler), at the title and in exploration, with nothing changed since the last tick.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <string>

#include "bench_session.h"
#include "core/game.h"
#include "core/rng.h"
#include "dispatch/handlers.h"
#include "qt/dev_capture.h"
#include "qt/qt_front.h"

namespace {

struct Window {
  holon::qt::UnattendedHost host;  // answers Yes
  holon::SeededRng rng{1};
  holon::Game g{host, rng, holon::bench::game_folder()};
  holon::qt::QtFront front{g, host};
  Window() { front.start(); }
  void tick() {
    holon::run_handler(g, holon::find_timer("Timer1"));
    front.sync();
    front.paint_now();
  }
};

void BM_idle_tick_title(benchmark::State& state) {
  Window w;
  for (auto _ : state) w.tick();
}
BENCHMARK(BM_idle_tick_title)->Unit(benchmark::kMicrosecond);

void BM_idle_tick_exploring(benchmark::State& state) {
  Window w;
  holon::press(w.g, w.g.f.Button40);
  std::string why;
  holon::type_text(w.g.f.name_box2, "ミナ", &why);
  holon::press(w.g, w.g.f.Button1);
  w.front.sync();
  if (!w.g.f.walk_b.clickable()) state.SkipWithError("the new game did not start");
  for (auto _ : state) w.tick();
}
BENCHMARK(BM_idle_tick_exploring)->Unit(benchmark::kMicrosecond);

}  // namespace
