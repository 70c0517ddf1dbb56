#include "soak/random_play.h"

#include <iterator>
#include <string>

namespace holon {

std::span<const std::string_view> random_command_mix() {
  static constexpr std::string_view kMix[] = {
      "click walk_b", "click walk_b", "click walk_b", "click BitBtn4", "click BitBtn4", "click BitBtn4",
      "click check_b", "click sasou_b", "click BitBtn1", "click BitBtn3", "click BitBtn5", "click BitBtn6",
      "click BitBtn12", "click Button8", "click b5", "yes",
      // The list panel, items, travel, the boss and the town.
      "click b2", "click b3", "click b4", "click item_b", "click Button11", "click rea_b", "click wepon_b",
      "click nakama_b", "click tochi_b", "click job_b", "click md_b", "row", "row", "click ok_b", "click ok_b",
      "click move_b", "click boss_b", "click store_b", "click BitBtn10", "click BitBtn8", "click BitBtn9",
      "click tochiya_b", "click BitBtn11", "click walk_b", "click walk_b", "click walk_b", "click BitBtn4",
      // The story window a boss victory opens.
      "click story.ok_b", "click story.ok_b", "click story.Button1"};
  return kMix;
}

void random_sitting(std::mt19937& pick, int sitting, long long picks,
                    const std::function<bool(const SittingLine&)>& each, std::span<const std::string_view> mix) {
  static constexpr std::string_view kNewGame[] = {"yes", "click Button40", "type name_box2 ミナ", "yes",
                                                  "click Button1"};
  static constexpr std::string_view kContinue[] = {"click Button9"};
  static constexpr std::string_view kClosing[] = {"tick Timer1", "tick Timer1", "dump", "close story", "close"};
  const std::span<const std::string_view> opening =
      sitting == 0 ? std::span<const std::string_view>(kNewGame) : std::span<const std::string_view>(kContinue);
  for (std::string_view line : opening) {
    if (!each({line, SittingPart::Opening, 0})) return;
  }
  std::string row;
  for (long long i = 0; i < picks; ++i) {
    std::string_view c = mix[pick() % mix.size()];
    if (c == "row") {
      row = "row " + std::to_string(pick() % 22);
      c = row;
    }
    if (!each({c, SittingPart::Pick, i})) return;
    if (i % 10 == 0 && !each({"tick Timer1", SittingPart::Refresh, i + 1})) return;
    // The play time's second and the score's tick, now and then, as their timers would.
    if (i % 50 == 25) {
      for (std::string_view t : {"tick Timer3", "tick Timer4"}) {
        if (!each({t, SittingPart::Refresh, i + 1})) return;
      }
    }
  }
  for (std::string_view line : kClosing) {
    if (!each({line, SittingPart::Closing, picks})) return;
  }
}

}  // namespace holon
