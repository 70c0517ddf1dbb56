// holon-datcheck GAME_FOLDER: lists every rule the folder's data breaks; exit 0 only when none.
#include <iostream>

#include "datcheck/datcheck.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: holon-datcheck GAME_FOLDER\n";
    return 2;
  }
  const auto found = holon::datcheck::check_game_folder(argv[1]);
  for (const auto& v : found) std::cout << holon::datcheck::format(v) << "\n";
  if (found.empty()) {
    std::cout << "holon-datcheck: " << argv[1] << ": every rule holds\n";
    return 0;
  }
  std::cout << "holon-datcheck: " << found.size() << " violation(s)\n";
  return 1;
}
