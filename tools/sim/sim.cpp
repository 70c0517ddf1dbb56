#include "sim/sim.h"

#include <charconv>
#include <string_view>

#include "sim/player.h"

namespace holon {
namespace {

bool parse_ll(std::string_view s, long long& v) {
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  return ec == std::errc() && p == s.data() + s.size();
}

}  // namespace

SimRun simulate(const std::filesystem::path& dir, int64_t seed, long long steps, int max_deaths, SimStyle style) {
  Player p(dir, seed, style);
  p.play(steps, max_deaths);
  return p.run;
}

std::optional<SimOptions> parse_sim_args(int argc, const char* const* argv, std::string* error) {
  SimOptions opt;
  std::error_code ec;
  const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  opt.dir = ec ? std::filesystem::path("game") : exe.parent_path().parent_path().parent_path() / "game";
  auto fail = [&](const std::string& why) {
    if (error) *error = why;
    return std::nullopt;
  };
  for (int i = 0; i < argc; ++i) {
    const std::string_view a = argv[i];
    if (a == "--dir" && i + 1 < argc) {
      opt.dir = argv[++i];
      continue;
    }
    if (a == "--player" && i + 1 < argc) {
      const std::string_view who = argv[++i];
      if (who == "careful") opt.style = SimStyle::Careful;
      else if (who == "newcomer") opt.style = SimStyle::Newcomer;
      else return fail("--player must be careful or newcomer");
      continue;
    }
    long long v = 0;
    const bool number = i + 1 < argc && parse_ll(argv[i + 1], v);
    if (a == "--seed" || a == "--steps" || a == "--runs" || a == "--deaths") {
      if (!number) return fail(std::string(a) + " needs a whole number");
      ++i;
      if (a == "--seed") {
        opt.seed = v;
      } else if (v < 1 || v > 1000000000) {
        return fail(std::string(a) + " must be 1..1000000000");
      } else if (a == "--steps") {
        opt.steps = v;
      } else if (a == "--runs") {
        if (v > 1000) return fail("--runs must be 1..1000");
        opt.runs = static_cast<int>(v);
      } else {
        opt.max_deaths = static_cast<int>(v);
      }
      continue;
    }
    return fail("unexpected argument '" + std::string(a) + "'");
  }
  return opt;
}

}  // namespace holon
