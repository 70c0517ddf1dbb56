// Speed of headless play: a fixed, seeded sequence of walks and battles pressed through the
// real handlers, as holon-play and holon-sim press them. Reports presses per second.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <string_view>

#include "bench_session.h"
#include "core/core.h"
#include "dispatch/handlers.h"

namespace {

using holon::bench::Session;

bool press_name(holon::Game& g, std::string_view name) {
  holon::Control* c = g.f.find(name);
  return c && c->clickable() && holon::press(g, *c);
}

// A new game with the name ミナ, as the title's new-game form starts it.
std::unique_ptr<Session> new_game(int64_t seed) {
  auto s = std::make_unique<Session>(seed);
  s->host.queue_answer(true);  // 新しくゲームをはじめます…
  press_name(s->g, "Button40");
  std::string why;
  holon::type_text(s->g.f.name_box2, "ミナ", &why);
  s->host.queue_answer(true);
  press_name(s->g, "Button1");
  return s;
}

// Each iteration starts the same new game (untimed) and makes state.range(0) presses: the
// attack in battle, a walk otherwise. The random source is seeded, so every iteration plays
// the same game.
void BM_walks_and_battles(benchmark::State& state) {
  const int presses = static_cast<int>(state.range(0));
  int64_t battles = 0, walks = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto s = new_game(1);
    holon::Game& g = s->g;
    state.ResumeTiming();
    for (int i = 0; i < presses; ++i) {
      const bool fight = g.f.e_state_box.visible;
      if (fight) {
        press_name(g, "BitBtn4");
      } else {
        // Walk on; else search what was found, go on from a crossing, say no to an offer, or
        // close what an event opened.
        for (const char* name : {"walk_b", "check_b", "BitBtn2", "BitBtn6", "Button8", "BitBtn11"})
          if (press_name(g, name)) break;
      }
      battles += !fight && g.f.e_state_box.visible;
      if (s->host.events.size() > 4096) s->host.events.clear();
    }
    state.PauseTiming();
    walks += g.s.walk_count;
    s.reset();
    state.ResumeTiming();
  }
  state.counters["presses"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * presses, benchmark::Counter::kIsRate);
  state.counters["walks/run"] = static_cast<double>(walks) / static_cast<double>(state.iterations());
  state.counters["battles/run"] = static_cast<double>(battles) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_walks_and_battles)->Arg(2000)->Unit(benchmark::kMillisecond);

}  // namespace
