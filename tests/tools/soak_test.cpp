// holon-soak: a short run passes and plays what it reports; each kind of fault stops it and says
// where, with the lines that led there.
#include <gtest/gtest.h>

#include <functional>
#include <sstream>

#include "soak/soak.h"
#include "state/game_state.h"
#include "testing/recording_host.h"
#include "tool_fixture.h"

namespace holon::test {
namespace {

// Runs the soak test's own engine on a small folder and checks its report: the counters of a good
// run, and the failure text when a fault is planted. SoakTest::soak points run_soak at the
// fixture's folder with a work folder inside it and drops the progress text; the tests choose the
// commands, sittings and hooks. The hang test calls run_soak itself because it needs the output on
// stderr. The last tests check the range check, the command line and the recording host without a
// folder.
class SoakTest : public GameFolderTest {
 protected:
  SoakReport soak(SoakOptions opt) {
    opt.game = dir_;
    opt.work = dir_ / "work";
    opt.progress_seconds = 0;
    std::ostringstream progress;
    return run_soak(opt, progress);
  }
};

// Every sitting ends with a save, so three sittings give three saves. Only the second and third
// start from an earlier one, which makes two reloads.
TEST_F(SoakTest, AShortRunOfSittingsPassesAndLeavesNothingBehind) {
  SoakOptions opt;
  opt.commands = 3000;
  opt.sittings = 3;
  opt.seed = 7;
  const std::string save = read_bytes(dir_ / "dat" / "my.dat");
  const SoakReport r = soak(opt);
  // Stops at a failed run, whose counters would only add misleading failures to the reason printed
  // here.
  ASSERT_TRUE(r.ok) << r.failure;
  EXPECT_EQ(r.commands, 3000);
  EXPECT_EQ(r.sittings, 3);
  EXPECT_EQ(r.saves, 3);
  EXPECT_EQ(r.reloads, 2);
  EXPECT_GT(r.walks, 0);
  EXPECT_GT(r.battles, 0);
  EXPECT_GT(r.victories, 0);
  EXPECT_GE(r.level, 1);
  EXPECT_TRUE(std::filesystem::is_empty(dir_ / "work"));  // the private copy is gone
  EXPECT_EQ(read_bytes(dir_ / "dat" / "my.dat"), save);  // the folder played is only read
}

TEST_F(SoakTest, EachKindOfFaultStopsTheRunAndSaysWhere) {
  // A case plants its fault in one of three ways: `mix` replaces the commands played,
  // `before_check` alters the state just before it is checked, and `spoil` damages the folder
  // before the run. An empty mix leaves the choice of commands to the run.
  struct Case {
    const char* what;
    std::vector<std::string_view> mix;
    std::function<void(GameState&)> before_check;
    std::function<void(const std::filesystem::path& game)> spoil;
    long long commands;  // in two sittings
    std::vector<std::string> expected;  // in the failure's text
  };
  // The last case spoils the game folder for good.
  const Case cases[] = {
      {"a command the driver does not know",
       {"click walk_b", "click no_such_b"},
       {},
       {},
       600,
       {"an unknown line", ": click no_such_b)", "  > click no_such_b\n  unknown control no_such_b\n"}},
      {"a window closed before the sitting ends: its close saves nothing",
       {"close"},
       {},
       {},
       600,
       {"no autosave box when the sitting closed", "sitting 1 of 2", "after command 300: close)"}},
      {"a value out of its range after the refresh",
       {},
       [](GameState& s) { s.my_hp = s.my_maxhp + 1; },
       {},
       3000,
       {"a clamped value out of range: my_hp", "after command 1001: tick Timer1)"}},
      {"a value the save does not keep (a spell past the 51 that my_magic.dat holds)",
       {},
       [](GameState& s) { s.my_magic[100] = 1; },
       {},
       600,
       {"the save did not load back: my_magic (seed 1, sitting 2 of 2, "}},
      {"a picture missing: the error box at start-up",
       {},
       {},
       [](const std::filesystem::path& game) { std::filesystem::remove_all(game / "cg"); },
       600,
       {"an error box", "opening: (start-up)", "cg/title.bmp"}},
  };
  // With two sittings, 600 commands make 300 each, hence the close after command 300. With 3000
  // the first check falls due at 1000, inside the first sitting, and the tick that refreshes the
  // values is command 1001.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // An empty std::function throws when called, so cases without a spoiler must skip the call.
    if (c.spoil) c.spoil(dir_);
    SoakOptions opt;
    opt.commands = c.commands;
    opt.check_every = 1000;
    opt.sittings = 2;
    opt.mix = c.mix;
    opt.before_check = c.before_check;
    const SoakReport r = soak(opt);
    EXPECT_FALSE(r.ok);
    // The parts are looked for separately, so the text between them, which depends on the seed and
    // the commands drawn, is left open.
    for (const std::string& part : c.expected) EXPECT_NE(r.failure.find(part), std::string::npos) << r.failure;
  }
}

// A command that never returns: the watchdog prints where the run is and what led there, then
// aborts (a core shows where the game is stuck). The death test forks this process (no thread
// runs yet), so the aborted child's folders are the fixture's, which the parent removes.
TEST_F(SoakTest, AHangIsReportedWithTheLastLinesAndAborts) {
  SoakOptions opt;
  opt.game = dir_;
  opt.work = dir_ / "work";
  opt.commands = 20;
  opt.sittings = 1;
  opt.progress_seconds = 0;
  // One second is enough: two billion ticks in a single command take far longer, while the walk
  // returns at once.
  opt.stall_seconds = 1;
  opt.mix = {"click walk_b", "tick Timer1 2000000000"};
  // A death test matches its pattern against the child's stderr, so progress goes to std::cerr.
  // The command number is left open because the mix decides when the long tick comes up, and the
  // repeated group admits other lines before it.
  EXPECT_DEATH(run_soak(opt, std::cerr),
               "FAILED: hang: a command has not returned after 1 s \\(sitting 1, after command [0-9]+\\)\n"
               "(.*\n)*  > tick Timer1 2000000000\n");
}

TEST(SoakChecks, EachClampedValueOutOfItsRangeIsNamed) {
  // The baseline sits on several limits at once, such as HP equal to its maximum of 120, so a case
  // needs only one step to leave the range.
  GameState in_range;
  in_range.my_maxhp = in_range.my_hp = 120;
  in_range.my_maxmp = in_range.my_mp = 10;
  in_range.my_lv = 1;
  in_range.e_maxhp = 30;
  EXPECT_EQ(clamped_value_out_of_range(in_range), "");
  struct Case {
    std::function<void(GameState&)> change;
    const char* expected;
  };
  // Upper limits of HP and MP come from the same state: 121 fails against the maximum of 120. With
  // my_maxhp at 49 the HP of 120 is too high as well, yet the maximum is named, so it must be
  // checked first.
  const Case cases[] = {
      {[](GameState& s) { s.my_hp = -1; }, "my_hp -1 not in 0..120"},
      {[](GameState& s) { s.my_hp = 121; }, "my_hp 121 not in 0..120"},
      {[](GameState& s) { s.my_maxhp = 49; }, "my_maxhp 49 not in 50..999999999"},
      {[](GameState& s) { s.my_mp = 11; }, "my_mp 11 not in 0..10"},
      {[](GameState& s) { s.my_maxmp = 100; }, "my_maxmp 100 not in 3..99"},
      {[](GameState& s) { s.my_lv = 2000; }, "my_lv 2000 not in 1..1999"},
      {[](GameState& s) { s.my_gold = -5; }, "my_gold -5 not in 0..999999999"},
      {[](GameState& s) { s.my_ark = 1000000000; }, "my_ark 1000000000 not in 0..999999999"},
      {[](GameState& s) { s.tenma = 101; }, "tenma 101 not in 0..100"},
      {[](GameState& s) { s.e_hp = 31; }, "e_hp 31 not in 0..30"},
      // An enemy of negative maximum HP still has no negative HP.
      {[](GameState& s) { s.e_maxhp = s.e_hp = -4; }, "e_hp -4 not in 0..0"},
  };
  for (const Case& c : cases) {
    // A new copy for each case, so that one change does not carry over into the next.
    GameState s = in_range;
    c.change(s);
    EXPECT_EQ(clamped_value_out_of_range(s), c.expected);
  }
}

TEST(SoakArgs, TheCommandLineGivesTheRunOrSaysWhatIsWrong) {
  struct Case {
    std::vector<const char*> args;
    const char* error;  // nullptr: accepted
  };
  const Case cases[] = {
      {{"--game", "g"}, nullptr},
      {{"--game", "g", "--commands", "3000", "--sittings", "3", "--seed", "9"}, nullptr},
      {{"--commands", "10"}, "--game GAME_FOLDER is required"},
      {{"--game", "g", "--sittings", "0"}, "--sittings needs a whole number from 1 to 10000, not '0'"},
      {{"--game", "g", "--commands", "1e6"}, "--commands needs a whole number"},
      {{"--game", "g", "--seed"}, "unexpected argument '--seed'"},
      {{"--game", "g", "--fast", "1"}, "unexpected argument '--fast'"},
  };
  for (const Case& c : cases) {
    std::string error;
    const auto opt = parse_soak_args(static_cast<int>(c.args.size()), c.args.data(), &error);
    if (!c.error) {
      EXPECT_TRUE(opt) << error;
    } else {
      EXPECT_FALSE(opt);
      // Only the beginning is compared, which lets a case leave out the end of a long message, as
      // the one for 1e6 does.
      EXPECT_TRUE(error.starts_with(c.error)) << error;
    }
  }
  // The temporary vector lives until the end of the full statement, so the pointer from data() is
  // valid throughout the call. No error text is wanted, so a null pointer is passed.
  const auto opt = parse_soak_args(
      8, std::vector<const char*>{"--game", "g", "--commands", "3000", "--sittings", "3", "--seed", "9"}.data(),
      nullptr);
  ASSERT_TRUE(opt);
  EXPECT_EQ(opt->commands, 3000);
  EXPECT_EQ(opt->sittings, 3);
  EXPECT_EQ(opt->seed, 9);
  EXPECT_EQ(parse_soak_args(2, std::vector<const char*>{"--game", "g"}.data(), nullptr)->commands, 10'000'000);
}

// Events can be handled as they come without being stored, so a long run does not pile them up in
// memory.
TEST(RecordingHostEvents, WithoutKeepingThemEachEventIsStillPassedOn) {
  RecordingHost host;
  host.keep_events = false;
  std::vector<std::string> seen;
  host.on_event = [&](const HostEvent& e) { seen.push_back(e.text); };
  host.message_box("a");
  host.hint("b");
  EXPECT_EQ(seen, (std::vector<std::string>{"a", "b"}));
  EXPECT_TRUE(host.events.empty());
}

}  // namespace
}  // namespace holon::test
