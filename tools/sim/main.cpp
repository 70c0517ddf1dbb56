// holon-sim [--dir GAME] [--player careful|newcomer] [--seed N] [--steps N] [--runs N] [--deaths N] [--jobs N]
#include <iostream>
#include <string>
#include <vector>

#include "sim/sim.h"

int main(int argc, char** argv) {
  std::string error;
  const auto opt = holon::parse_sim_args(argc - 1, argv + 1, &error);
  if (!opt) {
    std::cerr << "holon-sim: " << error << "\n"
              << "usage: holon-sim [--dir GAME_FOLDER] [--player careful|newcomer] [--seed N] [--steps N] [--runs N] "
                 "[--deaths N] [--jobs N]\n"
              << "  --jobs N: games played at once (default: the machine's cores); the report is the same for any N\n";
    return 2;
  }
  if (!std::filesystem::is_directory(opt->dir / "dat")) {
    std::cerr << "holon-sim: no dat folder in " << opt->dir.string() << "\n";
    return 2;
  }
  // Progress on standard error, in seed order whatever the number of jobs.
  const std::vector<holon::SimRun> runs = holon::simulate_seeds(
      *opt, [](const holon::SimRun& r) { std::cerr << "seed " << r.seed << ": " << r.stop << "\n"; });
  std::cout << holon::sim_report(runs);
  for (const auto& r : runs) {
    if (r.errors != 0) return 1;
  }
  return 0;
}
