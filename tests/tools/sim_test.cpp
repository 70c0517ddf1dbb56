// holon-sim on the small test folder: a short seeded run is repeatable, makes progress and never
// shows an error box; seeds played on several threads give the same report as on one; its command
// line refuses bad values.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sim/sim.h"
#include "tool_fixture.h"

namespace holon::test {
namespace {

class SimTest : public GameFolderTest {};

TEST_F(SimTest, ShortRunIsRepeatableMakesProgressAndShowsNoErrorBox) {
  struct Case {
    int64_t seed;
    SimStyle style;
  };
  for (const Case c : {Case{5, SimStyle::Careful}, Case{12, SimStyle::Careful}, Case{5, SimStyle::Newcomer}}) {
    const int64_t seed = c.seed;
    const SimRun a = simulate(dir_, seed, 1500, 100, c.style);
    const SimRun b = simulate(dir_, seed, 1500, 100, c.style);
    const std::string report = sim_report({a});
    EXPECT_EQ(report, sim_report({b})) << "seed " << seed;
    EXPECT_EQ(a.errors, 0) << "seed " << seed << ": " << a.first_error;
    EXPECT_EQ(a.stop.find("stuck"), std::string::npos) << report;
    EXPECT_TRUE(a.maps[0].reached);
    EXPECT_EQ(a.maps[0].lv_arrival, 1);
    long long walks = 0, won = 0, fights = 0;
    for (const MapStats& m : a.maps) {
      walks += m.walks;
      won += m.won;
      fights += m.fights;
      // A fight costs between nothing and all the HP; what was bought is counted once.
      if (m.fights) {
        EXPECT_LE(m.hp_lost_pct / m.fights, 100) << report;
      }
      EXPECT_GE(m.spent, 0) << report;
    }
    EXPECT_GE(fights, won - a.maps[0].boss_tries) << report;  // every ordinary victory ended a fight
    EXPECT_GT(a.collected, 0) << report;
    EXPECT_LE(a.collected, a.collectable) << report;
    EXPECT_GT(walks, 60) << report;
    EXPECT_GT(won, 10) << report;
    EXPECT_GT(a.final_lv, 1) << report;
    EXPECT_LE(a.steps, 1500 + 30);  // the budget, overrun at most by the last action's presses
    // A cleared map was cleared after its arrival and left after its clearing.
    for (const MapStats& m : a.maps) {
      if (m.steps_clear) {
        EXPECT_GE(m.steps_clear, m.steps_arrival) << report;
      }
      if (m.steps_leave) {
        EXPECT_GE(m.steps_leave, m.steps_clear) << report;
      }
    }
  }
  // Several seeds: one table with a column of runs per map.
  const std::string many = sim_report({simulate(dir_, 1, 500, 100), simulate(dir_, 2, 500, 100)});
  EXPECT_NE(many.find("| 0 | "), std::string::npos) << many;
  EXPECT_NE(many.find("totals: walks"), std::string::npos) << many;
}

// What holon-sim prints for `opt`: the progress lines as they come, then the report.
std::string sim_output(const SimOptions& opt) {
  std::string out;
  const std::vector<SimRun> runs =
      simulate_seeds(opt, [&](const SimRun& r) { out += "seed " + std::to_string(r.seed) + ": " + r.stop + "\n"; });
  for (size_t i = 0; i < runs.size(); ++i) {
    EXPECT_EQ(runs[i].seed, opt.seed + static_cast<int64_t>(i)) << "run " << i << " out of seed order";
  }
  return out + sim_report(runs);
}

TEST_F(SimTest, SeedsOnSeveralThreadsGiveTheSameOutputAsOnOne) {
  struct Case {
    int64_t seed;
    int runs;
    long long steps;
    SimStyle style;
  };
  for (const Case c :
       {Case{3, 4, 400, SimStyle::Careful}, Case{20, 5, 300, SimStyle::Newcomer}, Case{7, 1, 300, SimStyle::Careful}}) {
    SimOptions opt;
    opt.dir = dir_;
    opt.seed = c.seed;
    opt.runs = c.runs;
    opt.steps = c.steps;
    opt.max_deaths = 100;
    opt.style = c.style;
    opt.jobs = 1;
    const std::string one = sim_output(opt);
    EXPECT_NE(one.find("seed " + std::to_string(c.seed + c.runs - 1) + ": "), std::string::npos) << one;
    for (const int jobs : {2, 4, 16}) {  // fewer, as many and more threads than seeds
      opt.jobs = jobs;
      EXPECT_EQ(sim_output(opt), one) << "seed " << c.seed << ", " << jobs << " jobs";
    }
  }
}

TEST_F(SimTest, AFolderWithoutDataFailsTheSameOnEveryThread) {
  SimOptions opt;
  opt.dir = fresh_temp_dir("sim-empty-jobs");
  opt.runs = 6;
  opt.steps = 100;
  opt.jobs = 3;
  int reported = 0;
  const std::vector<SimRun> runs = simulate_seeds(opt, [&](const SimRun& r) {
    EXPECT_EQ(r.seed, opt.seed + reported);
    ++reported;
  });
  EXPECT_EQ(reported, 6);
  ASSERT_EQ(runs.size(), 6U);
  for (const SimRun& r : runs) {
    EXPECT_EQ(r.stop, "the new game did not start") << r.seed;
    EXPECT_GT(r.errors, 0) << r.seed;
  }
  std::filesystem::remove_all(opt.dir);
}

TEST_F(SimTest, FolderWithoutDataStopsWithAnErrorInsteadOfPlaying) {
  const auto empty = fresh_temp_dir("sim-empty");
  const SimRun r = simulate(empty, 1, 100, 10);
  EXPECT_EQ(r.stop, "the new game did not start");
  EXPECT_GT(r.errors, 0);
  EXPECT_FALSE(r.maps[0].reached);
  std::filesystem::remove_all(empty);
}

TEST(SimArgs, ParsesOptionsAndRefusesBadValues) {
  const char* good[] = {"--dir", "/tmp/g",   "--seed", "-3",       "--steps",  "500",    "--runs",
                        "4",     "--deaths", "9",      "--player", "newcomer", "--jobs", "3"};
  std::string error;
  const auto opt = parse_sim_args(14, good, &error);
  ASSERT_TRUE(opt) << error;
  EXPECT_EQ(opt->dir, "/tmp/g");
  EXPECT_EQ(opt->seed, -3);
  EXPECT_EQ(opt->steps, 500);
  EXPECT_EQ(opt->runs, 4);
  EXPECT_EQ(opt->max_deaths, 9);
  EXPECT_EQ(opt->style, SimStyle::Newcomer);
  EXPECT_EQ(opt->jobs, 3);
  EXPECT_EQ(parse_sim_args(0, good, &error)->style, SimStyle::Careful);
  EXPECT_EQ(parse_sim_args(0, good, &error)->jobs, default_sim_jobs());  // the machine's cores
  EXPECT_GE(default_sim_jobs(), 1);
  const std::vector<std::vector<const char*>> bad = {
      {"--steps"},          {"--steps", "x"}, {"--steps", "0"}, {"--runs", "1001"}, {"--seed", "1.5"}, {"--fast"},
      {"--player", "bold"}, {"--player"},     {"--jobs", "0"},  {"--jobs", "1025"}, {"--jobs"}};
  for (const auto& args : bad) {
    error.clear();
    EXPECT_FALSE(parse_sim_args(static_cast<int>(args.size()), args.data(), &error)) << args.front();
    EXPECT_FALSE(error.empty());
  }
}

}  // namespace
}  // namespace holon::test
