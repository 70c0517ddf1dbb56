// A long seeded game driven through holon-play with commands pressed at random: thousands of
// walks and battles, lists, items, travel and the town, that must never fail, never hang and
// leave every clamped value in range.
#include <gtest/gtest.h>

#include <random>
#include <regex>
#include <sstream>

#include "play/driver.h"
#include "soak/random_play.h"
#include "tool_fixture.h"

namespace holon::test {
namespace {

class LongRunTest : public GameFolderTest {};

// The integer value of a field of the dump line.
long long field(const std::string& dump, const std::string& name) {
  std::smatch m;
  const std::regex re("\"" + name + "\":(-?[0-9]+)");
  if (!std::regex_search(dump, m, re)) throw std::logic_error("no field " + name);
  return std::stoll(m[1]);
}

TEST_F(LongRunTest, ThousandsOfRandomCommandsKeepTheGameSound) {
  for (int seed : {3, 11}) {
    std::mt19937 pick(static_cast<unsigned>(seed));
    // Six sittings of 2 000 commands: each ends by closing the window (the save, sometimes in
    // the middle of a battle) and the next continues that save, so every value the game writes
    // must load again.
    std::string text;
    for (int sitting = 0; sitting < 6; ++sitting) {
      std::ostringstream script;
      random_sitting(pick, sitting, 2000, [&](const SittingLine& l) {
        script << l.text << "\n";
        return true;
      });
      std::istringstream in(script.str());
      std::ostringstream out;
      PlayOptions opt;
      opt.dir = dir_;
      opt.seed = sitting_seed(seed, sitting);
      ASSERT_EQ(run_script(in, out, opt), 0);
      text = out.str();
      const size_t error = text.find("\nerror ");
      ASSERT_EQ(error, std::string::npos) << "seed " << seed << ", sitting " << sitting << ":\n"
                                          << text.substr(error - std::min<size_t>(error, 600), 900);
      EXPECT_EQ(text.find("unknown"), std::string::npos) << "seed " << seed;
      EXPECT_NE(text.find("box オートセーブ完了。また遊んでね♪"), std::string::npos)
          << "seed " << seed << ", sitting " << sitting;
    }
    const std::string dump = text.substr(text.rfind("{\""));
    EXPECT_GT(field(dump, "walk_count"), 300) << "seed " << seed;
    const long long maxhp = field(dump, "my_maxhp"), maxmp = field(dump, "my_maxmp");
    EXPECT_TRUE(maxhp >= 50 && maxhp <= 999999999);
    EXPECT_TRUE(maxmp >= 3 && maxmp <= 99);
    EXPECT_TRUE(field(dump, "my_hp") >= 0 && field(dump, "my_hp") <= maxhp);
    EXPECT_TRUE(field(dump, "my_mp") >= 0 && field(dump, "my_mp") <= maxmp);
    EXPECT_TRUE(field(dump, "my_lv") >= 1 && field(dump, "my_lv") <= 1999);
    EXPECT_TRUE(field(dump, "my_ark") >= 0 && field(dump, "my_ark") <= 999999999);
    EXPECT_TRUE(field(dump, "my_gold") >= 0 && field(dump, "my_gold") <= 999999999);
    EXPECT_TRUE(field(dump, "tenma") >= 0 && field(dump, "tenma") <= 100);
    EXPECT_TRUE(field(dump, "e_hp") >= 0 && field(dump, "e_hp") <= std::max(0LL, field(dump, "e_maxhp")));
  }
}

}  // namespace
}  // namespace holon::test
