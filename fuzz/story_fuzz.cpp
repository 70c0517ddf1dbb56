// The story file reader. The first byte of an input picks story0.dat .. story11.dat or
// staff.dat; the rest replaces it in the game folder. The chapter is opened and read
// to its end with "NEXT" as a player would (an error box in between is dismissed); a changed
// staff.dat is read by the chapter that starts the staff roll, whose ticks then print its lines.
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/game.h"
#include "form/game_error.h"
#include "form/line_list.h"
#include "fuzz_game.h"
#include "seed_files.h"
#include "story/story.h"

using namespace holon;

namespace {

// Pages a chapter holds, plus room for the pages a "mid" skips.
constexpr int kMaxPresses = 110;
// Failed pages read before the chapter is left.
constexpr int kMaxFailures = 8;
// The roll ticks run for a changed staff.dat (tick t prints line t / 50 when t is a multiple of 50).
constexpr int32_t kRollTicks[] = {1, 50, 100, 150, 200, 250, 5000, 5050};

// The first chapter of the seed folder with a "roll" page, the one that reads staff.dat.
int32_t roll_chapter(fuzz::GameFolder& folder) {
  for (int32_t n = 0; n <= 11; ++n) {
    const auto bytes = folder.files().read(folder.dir() / "dat" / ("story" + std::to_string(n) + ".dat"));
    const auto lines = LineList::split(bytes.value_or(""));
    for (size_t p = 0; p < lines.size(); p += 2) {
      if (lines[p] == "roll") return n;
    }
  }
  return 11;
}

// Runs a step; false when it failed (the game's error box, dismissed).
template <class Fn>
bool try_step(Fn fn) {
  try {
    fn();
    return true;
  } catch (const GameError&) {
    return false;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static fuzz::GameFolder folder;
  static fuzz::ReusedGame game(folder);
  static const int32_t staff_chapter = roll_chapter(folder);
  static const auto files = fuzz::story_files();  // the same for every input
  const fuzz::Choice c = fuzz::choose(data, size, files.size());
  folder.put("dat/" + files[c.index], c.bytes);
  const bool staff_changed = c.index == 12;
  const int32_t chapter = staff_changed ? staff_chapter : static_cast<int32_t>(c.index);
  {
    fuzz::Run run(game);
    Game& g = run.game();
    StoryForm& w = g.story;
    try_step([&] { open_story(g, chapter); });
    // A chapter whose pages keep failing is left after a few failures: each further one takes the
    // same path again, and an error costs far more than a page (it unwinds through the game).
    int failures = 0;
    for (int i = 0; i < kMaxPresses && failures < kMaxFailures && w.visible && w.ok_b.visible && !w.Timer1.enabled;
         ++i) {
      if (!try_step([&] { story::ok_bClick(g); })) ++failures;
    }
    // A changed staff.dat is read by the roll. Its first tick loads the first portrait; the ticks
    // that print the first six lines, the last line and the one past it take every path a staff
    // line can (printed, "end", past the end): an input reaches "end" by putting it early. The ticks between them only
    // scroll the roll, and later lines go the same way as the first, so they are left out: each tick copies the whole
    // roll picture, which makes them the slowest part of a run.
    for (int32_t t : kRollTicks) {
      if (!staff_changed || !w.visible || !w.Timer1.enabled) break;
      g.s.roll_count = t - 1;
      try_step([&] { story::Timer1Timer(g); });
    }
    story::FormClose(g);
  }
  folder.restore();
  return 0;
}
