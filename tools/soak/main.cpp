// holon-soak --game GAME_FOLDER [--commands N] [--sittings S] [--seed N] [--work FOLDER]
//            [--check-every N] [--progress SECONDS]
#include <iostream>

#include "soak/soak.h"

int main(int argc, char** argv) {
  std::string error;
  const auto opt = holon::parse_soak_args(argc - 1, argv + 1, &error);
  if (!opt) {
    std::cerr << "holon-soak: " << error << "\n"
              << "usage: holon-soak --game GAME_FOLDER [--commands N (10000000)] [--sittings S (6)] [--seed N (1)]\n"
                 "                  [--work FOLDER (/dev/shm)] [--check-every N (1000)] [--progress SECONDS (10)]\n";
    return 2;
  }
  std::cerr << "holon-soak: " << opt->commands << " commands in " << opt->sittings << " sittings, seed " << opt->seed
            << ", on a copy of " << opt->game.string() << std::endl;
  const holon::SoakReport r = holon::run_soak(*opt, std::cerr);
  if (!r.ok) {
    std::cerr << "holon-soak: FAILED: " << r.failure << "replay: holon-soak";
    for (int i = 1; i < argc; ++i) std::cerr << ' ' << argv[i];
    std::cerr << "\n";
  }
  std::cout << holon::soak_summary(r) << std::flush;
  return r.ok ? 0 : 1;
}
