/*
 * Writes one temporary game folder, shared by the sessions of a run, and starts each game on it:
 * the FormCreate handler first, then the game files.
 */
#include "bench_session.h"

#include <random>
#include <string>

#include "core/core.h"
#include "dispatch/handlers.h"
#include "testdata/testdata.h"
#include "title/title.h"

namespace holon::bench {
namespace {

struct Folder {
  Folder() {
    std::random_device rd;
    path = std::filesystem::temp_directory_path() / ("holon-bench-" + std::to_string(rd()));
    testdata::write_game_folder(path);
  }
  ~Folder() {
    // With an error_code a failed removal is ignored instead of thrown from the destructor.
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
  std::filesystem::path path;
};

}  // namespace

const std::filesystem::path& game_folder() {
  static const Folder f;
  return f.path;
}

Session::Session(int64_t seed) : rng(seed), g(host, rng, game_folder()) {
  host.watch(&g.f.moji_l);
  run_handler(g, FormCreate);
  load_game_files(g);
}

}  // namespace holon::bench
