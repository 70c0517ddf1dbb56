// holon-play --dir GAME_FOLDER [--seed N] [--echo] < script
#include <iostream>

#include "play/driver.h"

int main(int argc, char** argv) {
  std::string error;
  auto opt = holon::parse_play_args(argc - 1, argv + 1, &error);
  if (!opt) {
    std::cerr << "holon-play: " << error << "\n"
              << "usage: holon-play --dir GAME_FOLDER [--seed N] [--echo] < script\n";
    return 2;
  }
  return holon::run_script(std::cin, std::cout, *opt);
}
