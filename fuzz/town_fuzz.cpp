// The town file readers. The first byte of an input picks yado.dat, book.dat or dougu.dat; the
// rest replaces it in the game folder. The building's list is opened as its button
// does, at a level that offers every row, and each row is shown and chosen with OK.
#include <cstddef>
#include <cstdint>

#include "core/game.h"
#include "dispatch/handlers.h"
#include "form/game_error.h"
#include "fuzz_game.h"
#include "lists/lists.h"
#include "lists/town_files.h"
#include "loaded_master.h"
#include "seed_files.h"

using namespace holon;

namespace {

void try_step(Game& g, void (*fn)(Game&)) {
  try {
    fn(g);
  } catch (const GameError&) {
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static fuzz::GameFolder folder;
  static fuzz::ReusedGame game(folder, &fuzz::loaded_master(folder));
  static const auto files = fuzz::town_files();  // the same for every input
  const fuzz::Choice c = fuzz::choose(data, size, files.size());
  folder.put("dat/" + files[c.index], c.bytes);
  {
    fuzz::Run run(game);
    Game& g = run.game();
    GameState& s = g.s;
    s.my_lv = 999;  // every room, book and good on offer
    s.my_gold = 1000000;
    s.my_at = s.my_chi = s.my_def = 999;
    void (*const openers[])(Game&) = {BitBtn10Click, BitBtn8Click, BitBtn9Click};
    try_step(g, openers[c.index]);
    for (size_t r = 0; r < g.f.list.rows.size(); ++r) {
      g.f.list.selected = static_cast<int>(r);
      try_step(g, show_detail);
      try_step(g, ok_bClick);
    }
  }
  folder.restore();
  return 0;
}
