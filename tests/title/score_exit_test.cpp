/*
 * Checks the score, the rank titles and what closing the game leaves on disk. Timer4Timer works
 * out s.point and s.rank_name from the state, so tests call it after changing the state and before
 * reading either. The exit tests call request_close, then compare the save files, the report and
 * the recorded host events. Both fixtures run only start(), which leaves the game on its title
 * until a test begins one.
 */
#include <gtest/gtest.h>

#include "core/core.h"
#include "data/game_files.h"
#include "dispatch/handlers.h"
#include "fixture.h"
#include "form/line_list.h"
#include "state/codes.h"
#include "text/sjis.h"

namespace holon {
namespace {

using test::read_bytes;
using test::sj;
using test::u8;

struct ScoreTest : test::GameFixture {
  void SetUp() override { start(); }
};

TEST_F(ScoreTest, ScoreSumsTheSave) {
  Timer4Timer(g);
  EXPECT_EQ(s.point, 12);  // an untouched new game
  EXPECT_EQ(u8(s.rank_name), "見習戦士");

  // Together these two add 260 to the 12 of a new game, giving the base of 272 for the cases
  // below.
  s.my_ark = 20;
  s.my_gold = 500;
  Timer4Timer(g);
  EXPECT_EQ(s.point, 272);

  // Each delta is the change from 272 caused by that one edit. The pairs mark the limits: map 29
  // counts and map 30 does not, job experience pays from 40 on, and magic is summed up to index
  // 50.
  struct Case {
    const char* what;
    void (*change)(GameState&);
    int32_t delta;
  } cases[] = {
      {"map 29 cleared", [](GameState& t) { t.map_clear[29] = 100; }, 100},
      {"map 30 cleared", [](GameState& t) { t.map_clear[30] = 100; }, 0},
      {"ten deaths", [](GameState& t) { t.die_count = 10; }, -20},
      {"job at 39", [](GameState& t) { t.my_job_exp[7] = 39; }, 0},
      {"job at 40", [](GameState& t) { t.my_job_exp[7] = 40; }, 100},
      {"job at 41", [](GameState& t) { t.my_job_exp[50] = 41; }, 100},
      {"collected", [](GameState& t) { t.my_item_a[3] = 1; }, 20},
      {"items held", [](GameState& t) { t.my_item[3] = 5; }, 5},
      {"magic 50", [](GameState& t) { t.my_magic[50] = 7; }, 7},
      {"magic 51 not counted", [](GameState& t) { t.my_magic[51] = 7; }, 0},
      {"odd gold rounds down", [](GameState& t) { t.my_gold += 1; }, 0},
  };
  for (const auto& c : cases) {
    // The whole state is copied and put back, so no case builds on the one before.
    GameState saved = s;
    c.change(s);
    Timer4Timer(g);
    EXPECT_EQ(s.point, 272 + c.delta) << c.what;
    s = saved;
  }
  // Added whole, the three would come to 2,999,999,997, more than an int32_t holds; the score is
  // expected to stop at 999,999,999.
  s.my_maxhp = s.my_ark = s.my_gold = 999999999;
  Timer4Timer(g);
  EXPECT_EQ(s.point, 999999999);
  EXPECT_EQ(u8(s.rank_name), "さよなら！！！");
  // Back to the starting values, which score 12. Each death costs two points, as in the case of
  // ten deaths, so the result is -1988.
  s = GameState();
  reset_state(s);
  s.die_count = 1000;
  Timer4Timer(g);
  EXPECT_EQ(s.point, 12 - 2000);  // no floor
}

// The cases sit on both sides of a limit: 500 still has the lowest title and 501 the next, and
// 999900 differs from 999901. Negative points get the lowest title as well.
TEST(Rank, ThresholdsAreStrictlyAbove) {
  struct Case {
    int32_t point;
    const char* title;
  } cases[] = {
      {-5, "見習戦士"},
      {500, "見習戦士"},
      {501, "Ｃ級戦士"},
      {6001, "戦士火の尻尾ジル級"},
      {6600, "戦士火の尻尾ジル級"},
      {7001, "流れ"},
      {9999, "無"},
      {10001, "９９９９"},
      {100000, "ノーザンバランド"},
      {106501, "ノーストリリア"},
      {999900, "ＥＸＣＥＰＴエウロパ"},
      {999901, "さよなら！！！"},
  };
  for (const auto& c : cases) EXPECT_EQ(u8(rank_title(c.point)), c.title) << c.point;
}

TEST_F(ScoreTest, StatusButtonShowsTheCollection) {
  // The total of 220 counts named items, so the item names have to be loaded first.
  load_master_data(g);
  s.my_item_a[1] = s.my_item_a[2] = 1;
  // Fills in the rank name that the caption shows.
  Timer4Timer(g);
  click("BitBtn7");  // its panel is hidden: refused
  f.system_com.visible = true;
  click("BitBtn7");
  // Item names: 0..99 and 380..499 are named in the fixture.
  EXPECT_EQ(u8(f.moji_l.caption), "これまで取得したアイテム数\n　2／220\r戦士Ｒａｎｋ\r　【見習戦士】");
  EXPECT_TRUE(pauses().empty());  // outside battle it does not pause
}

struct ExitTest : test::GameFixture {
  void SetUp() override { start(); }
  // A failed check here returns only from begin; the calling test goes on.
  void begin(const char* style) {
    new_game(style);
    ASSERT_TRUE(errors().empty());
  }
  std::vector<std::string> report() {
    std::vector<std::string> out;
    for (auto& l : LineList::split(read_bytes(tmp.path() / "投稿.txt"))) out.push_back(u8(l));
    return out;
  }
};

TEST_F(ExitTest, ClosingOnTheTitleWritesNothing) {
  // Taken before the close, to prove the file unchanged byte for byte.
  const std::string before = read_bytes(tmp.path() / "dat" / "my.dat");
  request_close(g);
  EXPECT_TRUE(g.closed);
  EXPECT_TRUE(host.events.empty());
  EXPECT_FALSE(std::filesystem::exists(tmp.path() / "投稿.txt"));
  EXPECT_EQ(read_bytes(tmp.path() / "dat" / "my.dat"), before);
  EXPECT_TRUE(g.cg_sprite.empty());
}

TEST_F(ExitTest, AutosaveWritesTheSaveAndTheReport) {
  begin("cus1");
  f.name_box.text = sj("x");  // the typed names were taken at the start
  // Holding the item is enough to collect it: my_item_a.dat is expected to have 1 at index 5, not
  // the count of 2, and the report says 1/220.
  s.my_item[5] = 2;
  Timer4Timer(g);
  request_close(g);
  EXPECT_TRUE(g.closed);
  EXPECT_EQ(boxes(), (std::vector<std::string>{"オートセーブ完了。また遊んでね♪"}));
  EXPECT_TRUE(pauses().empty());  // the saving message pauses only in battle
  EXPECT_EQ(u8(f.moji_l.caption), "終了するよ。セーブ中......");
  auto my = LineList::split(read_bytes(tmp.path() / "dat" / "my.dat"));
  EXPECT_EQ(u8(my[0]), "ソルベア");
  EXPECT_EQ(my[7], "1");  // my_at from the play style
  EXPECT_EQ(LineList::split(read_bytes(tmp.path() / "dat" / "my_item_a.dat"))[5], "1");
  const std::string raw = read_bytes(tmp.path() / "投稿.txt");
  // The report ends with a line break, yet splitting it gives just the seven lines below, with no
  // empty eighth.
  EXPECT_EQ(raw.substr(raw.size() - 2), "\r\n");
  EXPECT_EQ(report(), (std::vector<std::string>{
                          "★ソルベア・投稿データ",
                          "名前:ソルベアLV:1",
                          "武器:なし",
                          " ﾏﾝﾄ:なし",
                          "JOB:【人】, 仲間:なし",
                          "ITEM:1/220",
                          "点数:" + std::to_string(s.point) + "点 , Rank:【見習戦士】",
                      }));
}

TEST_F(ExitTest, FreshGameReportScoresTwelve) {
  begin("cus1");
  Timer4Timer(g);
  request_close(g);
  EXPECT_EQ(report()[6], "点数:12点 , Rank:【見習戦士】");
}

TEST_F(ExitTest, ReportNamesEquipmentAndPartner) {
  begin("cus2");
  // The report shows the item's value and then the number held. The fixture gives both items 30;
  // four of 401 are held and none of 455, hence +4 and +0.
  s.my_wepon = 401;
  s.my_item[401] = 4;
  s.my_manto = 455;
  s.my_nakama = 390;
  s.my_job = job::kGuGu;
  request_close(g);
  auto r = report();
  EXPECT_EQ(r[2], "武器:item401(△30+4)");
  EXPECT_EQ(r[3], " ﾏﾝﾄ:item455(△30+0)");
  EXPECT_EQ(r[4], "JOB:【ＧｕＧｕ】, 仲間:item390");
}

TEST_F(ExitTest, FailedSaveIsReportedAndClosingWithoutSavingKeepsTheOldOne) {
  begin("cus1");
  const std::string my_before = read_bytes(tmp.path() / "dat" / "my.dat");
  const auto blocked = tmp.path() / "dat" / "my_magic.dat";
  std::filesystem::remove(blocked);
  // A folder under the save file's name makes writing that file fail.
  std::filesystem::create_directories(blocked);
  request_close(g);  // the question whether to try again is answered No
  EXPECT_TRUE(g.closed);
  // The question is the last event, so nothing was shown or paused after the answer.
  ASSERT_EQ(host.events.back().type, HostEvent::Confirm);
  EXPECT_TRUE(u8(host.events.back().text).starts_with("ファイル " + blocked.string() + " を作成できません\n"));
  EXPECT_TRUE(errors().empty());
  EXPECT_TRUE(boxes().empty());  // no goodbye after a failure
  EXPECT_EQ(read_bytes(tmp.path() / "dat" / "my.dat"), my_before);  // none of the set was replaced
  EXPECT_FALSE(std::filesystem::exists(tmp.path() / "投稿.txt"));
}

TEST_F(ExitTest, CloseDuringAHandlerWaitsForIt) {
  begin("cus1");
  // Starts as true, so the test also fails if the handler never runs.
  bool closed_inside = true;
  // The lambda captures nothing, and a static can be used in it without a capture. It is assigned
  // on a line of its own because a static's initialiser runs only once.
  static bool* probe;
  probe = &closed_inside;
  g.busy = false;
  // A handler that asks to close halfway: the close runs only after the handler ends.
  run_handler(g, [](Game& running) {
    request_close(running);
    *probe = running.closed;
  });
  EXPECT_FALSE(closed_inside);
  EXPECT_TRUE(g.closed);
  // A single goodbye box shows that the delayed close ran once.
  EXPECT_EQ(boxes().size(), 1u);
  EXPECT_FALSE(click("Button9"));  // nothing runs after the close
}

}  // namespace
}  // namespace holon
