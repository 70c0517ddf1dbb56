// The save loader. The first byte of an input picks one of the eight save files, whose content
// the rest replaces in the game folder, or the commit record of an interrupted save
// (the record, then after a NUL byte a new my.dat waiting as my.dat.new), which the loader
// finishes or undoes first. A load that succeeds is put to work: status panel, score and every
// list with its detail pane.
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
  static fuzz::ReusedGame game(folder, &fuzz::loaded_master(folder));
  static const auto files = fuzz::save_files();  // the same for every input
  const fuzz::Choice c = fuzz::choose(data, size, files.size());
  if (files[c.index] == "save.commit") {
    const size_t nul = c.bytes.find('\0');
    folder.put("dat/save.commit", c.bytes.substr(0, nul));
    if (nul != std::string_view::npos) folder.put("dat/my.dat.new", c.bytes.substr(nul + 1));
  } else {
    folder.put("dat/" + files[c.index], c.bytes);
  }
  {
    fuzz::Run run(game);
    Game& g = run.game();
    try {
      load_save(g);
      fuzz::use_state(g);
    } catch (const GameError&) {
    }
  }
  folder.restore();
  return 0;
}
