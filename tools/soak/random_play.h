// The random player of the long runs (the long-run test and holon-soak): the commands it picks
// from and how each sitting of its game opens and ends. A sitting is given line by line, so a run
// of any length never holds its script.
#pragma once

#include <cstdint>
#include <functional>
#include <random>
#include <span>
#include <string_view>

namespace holon {

// The commands picked from, each pick equally likely (a command listed twice is picked twice as
// often); "row" is given a random row number.
std::span<const std::string_view> random_command_mix();

enum class SittingPart {
  Opening,  // a new game in the first sitting, the save continued in the others
  Pick,  // a random command
  Refresh,  // the status timer after every tenth pick, which clamps the values
  Closing,  // the status refreshed twice, the state dumped, the story window and the main window closed (the save)
};

struct SittingLine {
  std::string_view text;
  SittingPart part;
  long long pick;  // picks given before this line in the sitting
};

// The lines of sitting `sitting` (0 is the first) with `picks` random commands, drawn from `pick`
// and `mix`, each given to `each` in order until it returns false.
void random_sitting(std::mt19937& pick, int sitting, long long picks,
                    const std::function<bool(const SittingLine&)>& each,
                    std::span<const std::string_view> mix = random_command_mix());

// The game's seed (its clock at start-up) in sitting `sitting` of the run seeded `seed`.
inline int64_t sitting_seed(int64_t seed, int sitting) { return seed * 100 + sitting; }

}  // namespace holon
