// Speed of typing a story page headless: one step per two bytes, so the whole page should cost
// time in proportion to its length.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "core/game.h"
#include "core/rng.h"
#include "story/story.h"
#include "testing/recording_host.h"
#include "text/sjis.h"

namespace {

// A page of `bytes` CP932 bytes, full-width and half-width characters mixed.
std::string page_text(size_t bytes) {
  const std::string piece = holon::from_utf8("ホロンの物語 story ");
  std::string text;
  while (text.size() < bytes) text += piece;
  text.resize(bytes);
  return text;
}

// Types one page of state.range(0) bytes (no picture, no fade) as holon-play does: the recording
// host watches the main window's message line and keeps every pause.
void BM_story_page_typing(benchmark::State& state) {
  holon::RecordingHost host;
  holon::SeededRng rng{1};
  holon::Game g{host, rng, std::filesystem::temp_directory_path()};
  host.watch(&g.f.moji_l);
  g.s.story_cmd[0].clear();
  g.s.story_text[0] = page_text(static_cast<size_t>(state.range(0)));
  for (auto _ : state) {
    g.s.story_page = 0;
    holon::story_step(g, 3);
    benchmark::DoNotOptimize(g.story.moji.caption.data());
    state.PauseTiming();
    host.events.clear();
    state.ResumeTiming();
  }
  state.SetComplexityN(state.range(0));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
}
BENCHMARK(BM_story_page_typing)
    ->Arg(1 << 10)
    ->Arg(1 << 14)
    ->Arg(1 << 18)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);

}  // namespace
