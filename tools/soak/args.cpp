/*
 * Turns the soak test's command line into SoakOptions. Arguments are read strictly as pairs of a
 * flag and its value, with numbers passing through one range-checking helper, and the first bad
 * one ends the parse with no options and a message if the caller gave a place for it. The game
 * folder is the one required setting.
 */
#include <charconv>
#include <climits>
#include <string>

#include "soak/soak.h"

namespace holon {
namespace {

// `text` as a whole number from `least` to `most` into `to`; else false and the message.
bool number(std::string_view flag, std::string_view text, long long least, long long most, long long& to,
            std::string* error) {
  long long v = 0;
  auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  // Text left over after the digits is refused, and `to` keeps its old value on failure.
  if (ec == std::errc() && p == text.data() + text.size() && v >= least && v <= most) {
    to = v;
    return true;
  }
  if (error) {
    *error = std::string(flag) + " needs a whole number from " + std::to_string(least) + " to " + std::to_string(most) +
             ", not '" + std::string(text) + "'";
  }
  return false;
}

}  // namespace

std::optional<SoakOptions> parse_soak_args(int argc, const char* const* argv, std::string* error) {
  SoakOptions opt;
  // The helper writes a long long, so these two int options are parsed into wider copies that
  // start from the defaults.
  long long sittings = opt.sittings, progress = opt.progress_seconds;
  for (int i = 0; i < argc; ++i) {
    const std::string_view a = argv[i];
    // A flag without a value after it is reported as unexpected too.
    if (i + 1 >= argc || !a.starts_with("--")) {
      if (error) *error = "unexpected argument '" + std::string(a) + "'";
      return std::nullopt;
    }
    const std::string_view v = argv[++i];
    bool ok = true;
    if (a == "--game") {
      opt.game = v;
    } else if (a == "--work") {
      opt.work = v;
    } else if (a == "--commands") {
      ok = number(a, v, 0, LLONG_MAX / 2, opt.commands, error);
    } else if (a == "--sittings") {
      ok = number(a, v, 1, 10000, sittings, error);
    } else if (a == "--seed") {
      long long seed = 0;
      ok = number(a, v, 0, UINT32_MAX, seed, error);
      opt.seed = seed;
    } else if (a == "--check-every") {
      ok = number(a, v, 1, LLONG_MAX / 2, opt.check_every, error);
    } else if (a == "--progress") {
      ok = number(a, v, 0, 86400, progress, error);
    } else {
      if (error) *error = "unexpected argument '" + std::string(a) + "'";
      return std::nullopt;
    }
    if (!ok) return std::nullopt;
  }
  if (opt.game.empty()) {
    if (error) *error = "--game GAME_FOLDER is required";
    return std::nullopt;
  }
  // The ranges above, at most 10000 and 86400, make the narrowing to int lossless.
  opt.sittings = static_cast<int>(sittings);
  opt.progress_seconds = static_cast<int>(progress);
  return opt;
}

}  // namespace holon
