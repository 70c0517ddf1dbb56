// holon-sim [--dir GAME] [--player careful|newcomer] [--seed N] [--steps N] [--runs N] [--deaths N]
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
                 "[--deaths N]\n";
    return 2;
  }
  if (!std::filesystem::is_directory(opt->dir / "dat")) {
    std::cerr << "holon-sim: no dat folder in " << opt->dir.string() << "\n";
    return 2;
  }
  std::vector<holon::SimRun> runs;
  for (int r = 0; r < opt->runs; ++r) {
    runs.push_back(holon::simulate(opt->dir, opt->seed + r, opt->steps, opt->max_deaths, opt->style));
    std::cerr << "seed " << runs.back().seed << ": " << runs.back().stop << "\n";
  }
  std::cout << holon::sim_report(runs);
  for (const auto& r : runs) {
    if (r.errors != 0) return 1;
  }
  return 0;
}
