// holon-testdata --out DIR [--keep-saves]: writes a small complete game folder into DIR.
#include <cstring>
#include <exception>
#include <iostream>

#include "testdata/testdata.h"

int main(int argc, char** argv) {
  std::filesystem::path out;
  holon::testdata::Options opt;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--out") == 0 && i + 1 < argc) {
      out = argv[++i];
    } else if (std::strcmp(argv[i], "--keep-saves") == 0) {
      opt.keep_saves = true;
    } else {
      out.clear();
      break;
    }
  }
  if (out.empty()) {
    std::cerr << "usage: holon-testdata --out DIR [--keep-saves]\n"
                 "  writes DIR/dat (data, town, story and save files) and DIR/cg (pictures);\n"
                 "  --keep-saves leaves save files that already exist untouched\n";
    return 2;
  }
  try {
    holon::testdata::write_game_folder(out, opt);
  } catch (const std::exception& e) {
    std::cerr << "holon-testdata: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
