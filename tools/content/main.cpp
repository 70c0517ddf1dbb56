// holon-content --src CONTENT_DIR --out GAME_DIR [--keep-saves]
// Builds GAME_DIR/dat from the content sources; a source fault stops it with file, line, reason.
#include <cstring>
#include <filesystem>
#include <iostream>

#include "content/content_build.h"
#include "form/game_error.h"
#include "text/sjis.h"

// Exit status is 0 on success, 1 when building or writing fails and 2 for wrong arguments.
int main(int argc, char** argv) {
  std::filesystem::path src, out;
  bool keep_saves = false;
  for (int i = 1; i < argc; ++i) {
    // An option given last, without its value, fails this test and falls through to the usage
    // message.
    if (!std::strcmp(argv[i], "--src") && i + 1 < argc) {
      src = argv[++i];
    } else if (!std::strcmp(argv[i], "--out") && i + 1 < argc) {
      out = argv[++i];
    } else if (!std::strcmp(argv[i], "--keep-saves")) {
      keep_saves = true;
    } else {
      std::cerr << "usage: holon-content --src CONTENT_DIR --out GAME_DIR [--keep-saves]\n";
      return 2;
    }
  }
  if (src.empty() || out.empty()) {
    std::cerr << "usage: holon-content --src CONTENT_DIR --out GAME_DIR [--keep-saves]\n";
    return 2;
  }
  try {
    const auto dat = out / "dat";
    // The sources are built completely before the writer starts, so a source fault leaves the game
    // folder as it was.
    holon::tools::write_text_files(dat, holon::content::build_data(src));
    // A player's save in the folder survives a rebuild.
    std::vector<holon::content::DataFile> saves;
    for (auto& f : holon::content::fresh_save()) {
      // With --keep-saves only the save files that do not exist yet are written, each judged by
      // itself; without it all of them are replaced.
      if (!keep_saves || !std::filesystem::exists(dat / f.name)) saves.push_back(std::move(f));
    }
    holon::tools::write_text_files(dat, saves);
  } catch (const holon::content::SourceError& e) {
    std::cerr << "holon-content: " << e.what() << "\n";
    return 1;
  } catch (const holon::GameError& e) {
    // The error's text is converted from the game's encoding to UTF-8 for the terminal.
    std::cerr << "holon-content: " << holon::to_utf8(e.text()) << "\n";
    return 1;
  } catch (const std::exception& e) {
    std::cerr << "holon-content: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
