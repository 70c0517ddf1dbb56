// holon-play --dir GAME_FOLDER [--seed N] [--echo] < script
#include <iostream>

#include "data/save_set.h"
#include "play/driver.h"
#include "text/sjis.h"

int main(int argc, char** argv) {
  std::string error;
  auto opt = holon::parse_play_args(argc - 1, argv + 1, &error);
  if (!opt) {
    std::cerr << "holon-play: " << error << "\n"
              << "usage: holon-play --dir GAME_FOLDER [--seed N] [--echo] < script\n";
    return 2;
  }
  // Like the game, one run at a time on a save folder.
  const auto lock = holon::SaveLock::acquire(opt->dir / "dat");
  if (!lock) {
    std::cerr << "holon-play: " << holon::to_utf8(holon::save_in_use_text(opt->dir / "dat")) << "\n";
    return 1;
  }
  return holon::run_script(std::cin, std::cout, *opt);
}
