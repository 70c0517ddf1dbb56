// The master data loader. The first byte of an input picks enemy.dat, magic.dat, extra.dat,
// item.dat or map.dat; the rest replaces that file of the game folder. A load that
// succeeds is put to work with every item owned and worn.
#include <cstddef>
#include <cstdint>

#include "core/core.h"
#include "core/game.h"
#include "data/game_files.h"
#include "form/game_error.h"
#include "fuzz_game.h"
#include "loaded_master.h"
#include "seed_files.h"
#include "use_state.h"

using namespace holon;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static fuzz::GameFolder folder;
  // Every run starts from the seed folder's tables: a load that succeeds replaces every value
  // (only then is the record put to work), and reading the unchanged files into texts already
  // that long allocates nothing.
  static fuzz::ReusedGame game(folder, &fuzz::loaded_master(folder));
  static const auto files = fuzz::master_files();  // the same for every input
  const fuzz::Choice c = fuzz::choose(data, size, files.size());
  folder.put("dat/" + files[c.index], c.bytes);
  {
    fuzz::Run run(game);
    Game& g = run.game();
    try {
      load_master_data(g);
      reset_state(g.s);
      g.s.my_item.fill(1);
      g.s.my_wepon = 400;
      g.s.my_manto = 450;
      g.s.my_nakama = 500;
      fuzz::use_state(g);
    } catch (const GameError&) {
    }
  }
  folder.restore();
  return 0;
}
