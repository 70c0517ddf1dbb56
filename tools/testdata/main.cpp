// holon-testdata --out DIR [--keep-saves] [--pictures-only]: writes a small complete game folder into DIR.
#include <cstring>
#include <exception>
#include <iostream>

#include "testdata/testdata.h"

int main(int argc, char** argv) {
  std::filesystem::path out;
  holon::testdata::Options opt;
  for (int i = 1; i < argc; ++i) {
    // As the last argument, --out has no value to take and falls through to the usage branch
    // below.
    if (std::strcmp(argv[i], "--out") == 0 && i + 1 < argc) {
      out = argv[++i];
    } else if (std::strcmp(argv[i], "--keep-saves") == 0) {
      opt.keep_saves = true;
    } else if (std::strcmp(argv[i], "--pictures-only") == 0) {
      opt.pictures_only = true;
    } else {
      // Dropping a folder given earlier makes one unknown argument enough to reach the usage text,
      // before anything is written.
      out.clear();
      break;
    }
  }
  // Also reached when --out was never given. Status 2 means wrong usage, 1 a failure while
  // writing.
  if (out.empty()) {
    std::cerr << "usage: holon-testdata --out DIR [--keep-saves] [--pictures-only]\n"
                 "  writes DIR/dat (data, town, story and save files) and DIR/cg (pictures);\n"
                 "  --keep-saves leaves save files that already exist untouched\n"
                 "  --pictures-only writes DIR/cg only\n";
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
