// The message speed and fast forward change only how long the window waits: the same presses
// give the same messages in the same order, the same draws and the same state at every speed,
// and each wait is the game's own at 標準, half at ×2, a quarter at ×4, a glance at 最速.
#include <QTest>

#include <algorithm>
#include <string>
#include <vector>

#include "core/core.h"
#include "core/game.h"
#include "gui_fixture.h"
#include "qt/pace.h"
#include "testdata/testdata.h"

namespace holon::test {
namespace {

struct Played {
  std::vector<std::string> said;  // every message, as a screen reader is told it
  std::vector<int> waits;  // every pause and frame, in ms
  uint64_t draws = 0;  // the random source's state after the last press
  std::vector<int32_t> state;  // the heroine's numbers after it
};

class MessageSpeed : public GuiFixture {
 protected:
  // A new game and 40 presses of whatever the road offers, at the speed set; fast forward held
  // throughout when `held`.
  Played play(int speed, bool held) {
    // A fresh game folder each time: nothing kept from the last run.
    front.reset();
    game.reset();
    std::filesystem::remove_all(dir);
    testdata::write_game_folder(dir);
    game = std::make_unique<Game>(host, rng, dir);
    front = std::make_unique<qt::QtFront>(*game, host);
    host.set_fast_forward_source([held] { return held; });
    front->choose_message_speed(speed);
    rng.seed(7);
    host.waits.clear();
    Played r;
    front->set_on_announce([&r](const QString& t) { r.said.push_back(t.toStdString()); });
    start_new_game();
    for (int i = 0; i < 40; ++i) {
      const MainForm& f = game->f;
      if (f.north_com.visible) click("BitBtn1");
      else if (f.yes_com.visible) click("BitBtn6");
      else if (f.list_box.visible) click("Button8");
      else if (f.battle_com.visible) click("BitBtn4");
      else if (f.system_com.visible) click("BitBtn11");
      else click("walk_b");
    }
    r.waits = host.waits;
    r.draws = rng.state();
    const GameState& s = game->s;
    r.state = {s.walk_count, s.my_hp, s.my_maxhp, s.my_gold, s.my_exp, s.my_lv, s.my_mp};
    return r;
  }
};

TEST_F(MessageSpeed, OnlyTheWaitsChange) {
  const Played normal = play(0, false);
  ASSERT_FALSE(normal.said.empty());
  ASSERT_GT(normal.state[0], 3);  // it walked
  const int message = kMsgWait;
  ASSERT_GT(std::count(normal.waits.begin(), normal.waits.end(), message), 10);

  const struct {
    const char* name;
    int speed;
    bool held;
    int message_ms, frame_ms;
  } kCases[] = {
      {"x2", 1, false, 350, 8},
      {"x4", 2, false, 175, 4},
      {"fastest", 3, false, qt::kFastestMessageMs, 1},
      {"fast forward held at 標準", 0, true, qt::kFastestMessageMs, 1},
      {"fast forward held at x2", 1, true, qt::kFastestMessageMs, 1},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    const Played r = play(c.speed, c.held);
    EXPECT_EQ(r.said, normal.said);
    EXPECT_EQ(r.draws, normal.draws);
    EXPECT_EQ(r.state, normal.state);
    ASSERT_EQ(r.waits.size(), normal.waits.size());
    for (size_t i = 0; i < r.waits.size(); ++i) {
      const int was = normal.waits[i];
      if (was == message) {
        ASSERT_EQ(r.waits[i], c.message_ms) << i;
      } else if (was == qt::QtHost::kFrameMs) {
        ASSERT_EQ(r.waits[i], c.frame_ms) << i;
      } else {
        ASSERT_LE(r.waits[i], was / 2) << i;
      }
    }
  }
  // Back at 標準 the window waits exactly as it always did.
  const Played again = play(0, false);
  EXPECT_EQ(again.waits, normal.waits);
  EXPECT_TRUE(host.errors.empty()) << host.errors.front();
}

// The setting is a menu entry kept in the settings file; the staff roll's timer follows it.
TEST_F(MessageSpeed, IsKeptAndPacesTheStaffRoll) {
  const std::filesystem::path file = dir / "config" / "settings.conf";
  front->use_settings(file);
  front->choose_message_speed(2);
  EXPECT_EQ(qt::load_settings(file).message_speed, 2);
  front = std::make_unique<qt::QtFront>(*game, host);
  front->use_settings(file);
  EXPECT_EQ(host.message_speed(), qt::MessageSpeed::Quadruple);
  EXPECT_EQ(host.paced_timer(game->story.Timer1.interval), game->story.Timer1.interval / 4);
  host.set_fast_forward_source([] { return true; });
  EXPECT_EQ(host.paced_timer(game->story.Timer1.interval), 1);
}

}  // namespace
}  // namespace holon::test
