/*
 * Drives start-up, the new-game box, continuing from a save and closing through simulated clicks,
 * then checks the form f, the state s and the files on disk. The host replaces the player at
 * message boxes: an answer queued before a click is used up by the next question, a question
 * without one counts as No, and the texts shown are kept in host.events. Tests that need a changed
 * folder before start-up, or a fresh game for each case, build their own test::Harness.
 */
#include <gtest/gtest.h>

#include "data/game_files.h"
#include "fixture.h"
#include "form/line_list.h"
#include "shell/handlers.h"
#include "shell/shell.h"
#include "text/sjis.h"

namespace holon {
namespace {

using test::read_bytes;
using test::sj;
using test::u8;

// start() has already run when a test body begins, so file edits made there affect only later
// loads, such as the one behind Button9.
struct StartupTest : test::GameFixture {
  void SetUp() override { start(); }
};

TEST_F(StartupTest, StartUpShowsTheTitleOverNewGameValues) {
  EXPECT_TRUE(errors().empty());
  EXPECT_TRUE(f.start_box.visible);
  EXPECT_FALSE(f.cus_box.visible);
  EXPECT_FALSE(f.main_com.visible);
  EXPECT_EQ(u8(s.my_name), "クレイジー");
  EXPECT_EQ(u8(s.suki_name), "ホロン");
  EXPECT_EQ(s.nakama_odds, 8);
  EXPECT_EQ(f.width, 585);
  EXPECT_EQ(f.title_cg.canvas.width(), 120);  // the file's own size, stretched when shown
  EXPECT_EQ(f.cg.canvas.pixel(100, 100), 0x20A020u);  // map 0 drawn
  EXPECT_FALSE(s.save_flag);
  for (Panel* p : {&f.main_com, &f.battle_com, &f.system_com, &f.item_com, &f.north_com, &f.yes_com}) {
    EXPECT_EQ(p->left, 204);
    EXPECT_EQ(p->top, 60);
  }
}

TEST(StartupMissing, MissingPicturesAreReportedAndStartUpGoesOn) {
  test::Harness fx;
  // The pictures have to go before start(), which reads them. Each one missing adds one error, in
  // loading order: title first, then map 0.
  std::filesystem::remove(fx.tmp.path() / "cg" / "title.bmp");
  std::filesystem::remove(fx.tmp.path() / "cg" / "map0.bmp");
  fx.start();
  auto errs = fx.errors();
  ASSERT_EQ(errs.size(), 2u);
  EXPECT_EQ(errs[0], "ファイル " + (fx.tmp.path() / "cg" / "title.bmp").string() + " は開けません");
  EXPECT_EQ(errs[1], "ファイル " + (fx.tmp.path() / "cg" / "map0.bmp").string() + " は開けません");
  EXPECT_EQ(u8(fx.s.my_name), "クレイジー");  // the rest of start-up ran
  EXPECT_EQ(fx.s.nakama_odds, 8);
  EXPECT_TRUE(fx.f.Button40.clickable());
}

TEST_F(StartupTest, NewGameAsksFirst) {
  // click returns whether the control accepted the click, not how the question was answered, so it
  // is true even though the answer was No.
  EXPECT_TRUE(click("Button40"));  // no queued answer: No
  EXPECT_FALSE(f.cus_box.visible);
  host.queue_answer(true);
  click("Button40");
  EXPECT_TRUE(f.cus_box.visible);
  EXPECT_EQ(f.cus_box.left, 120);
  EXPECT_EQ(f.cus_box.top, 128);
  EXPECT_EQ(u8(host.events[0].text), "新しくゲームをはじめます。もし過去のデータがある場合は消去されます。はじめますか？");
  EXPECT_EQ(u8(f.name_box.text), "ソルベア");
  EXPECT_TRUE(f.cus1.down);
}

TEST_F(StartupTest, StartNeedsBothNamesAndAConfirmation) {
  // This single answer is used up by Button40's question, which leaves none for the one Button1
  // asks later.
  host.queue_answer(true);
  click("Button40");
  // The box opens with a name already filled in, so the fields are cleared to reach the checks.
  // The three clicks on Button1 each get one step further: first name missing, second name
  // missing, then the final question.
  f.name_box.text.clear();
  f.name_box2.text.clear();
  click("Button1");
  f.name_box.text = sj("アリア");
  click("Button1");
  f.name_box2.text = sj("  ");  // spaces only are accepted
  click("Button1");             // no answer queued: "No" keeps the box open
  EXPECT_EQ(boxes(), (std::vector<std::string>{"名前を入力せよ", "あなたの好きな人の名前を入力せよ"}));
  EXPECT_EQ(u8(host.events.back().text), "アーユーレディ？");
  EXPECT_TRUE(f.start_box.visible);
  EXPECT_FALSE(s.save_flag);
}

TEST_F(StartupTest, PlayStylesApplyAfterTheReset) {
  // One row for each style button, with the values expected once the game has begun. For example,
  // cus2 raises maxmp from 3 to 4, and cus4 gives 20 ark and 500 gold.
  struct Case {
    const char* button;
    int32_t at, chi, def, maxhp, maxmp, ark, gold, yasei, tyusei;
  } cases[] = {
      {"cus1", 1, 0, 0, 50, 3, 10, 0, 1, 1},
      {"cus2", 0, 1, 0, 50, 4, 10, 0, 0, 0},
      {"cus3", 0, 0, 1, 60, 3, 10, 0, 0, 0},
      {"cus4", 0, 0, 0, 50, 3, 20, 500, 0, 0},
  };
  for (const auto& c : cases) {
    // Starting a game hides the title, so each style needs a game of its own.
    test::Harness fx;
    fx.start();
    fx.s.play_time = 77;  // the title-screen clock does not carry into a new game
    fx.host.queue_answer(true);
    fx.click("Button40");
    ASSERT_TRUE(fx.click(c.button));
    // Only the second name is typed; the first keeps the box's default, which must end up in
    // my_name.
    fx.f.name_box2.text = sj("ミナ");
    fx.host.queue_answer(true);
    fx.click("Button1");
    ASSERT_TRUE(fx.errors().empty()) << c.button;
    const GameState& st = fx.s;
    EXPECT_EQ(st.my_at, c.at) << c.button;
    EXPECT_EQ(st.my_chi, c.chi) << c.button;
    EXPECT_EQ(st.my_def, c.def) << c.button;
    EXPECT_EQ(st.my_maxhp, c.maxhp) << c.button;
    EXPECT_EQ(st.my_maxmp, c.maxmp) << c.button;
    EXPECT_EQ(st.my_ark, c.ark) << c.button;
    EXPECT_EQ(st.my_gold, c.gold) << c.button;
    EXPECT_EQ(st.yasei, c.yasei) << c.button;
    EXPECT_EQ(st.tyusei, c.tyusei) << c.button;
    // Styles change the maximum, not the current value: cus3 has a maxhp of 60 but still begins
    // with 50 hp.
    EXPECT_EQ(st.my_hp, 50) << c.button;
    EXPECT_EQ(st.my_mp, 0) << c.button;
    EXPECT_EQ(st.play_time, 0) << c.button;
    EXPECT_EQ(u8(st.my_name), "ソルベア");
    EXPECT_EQ(u8(st.suki_name), "ミナ");
    EXPECT_TRUE(st.save_flag);
    EXPECT_FALSE(fx.f.start_box.visible);
    EXPECT_TRUE(fx.f.main_com.visible);
    // cus1 is down when the box opens, so choosing another style must also release it. Names are
    // compared as strings because comparing the pointers would not compare the text.
    for (ToggleButton* t : fx.f.styles) EXPECT_EQ(t->down, std::string(t->name) == c.button);
  }
}

TEST_F(StartupTest, ContinueLoadsTheSaveAndEmptiesMp) {
  LineList my;
  my.load(tmp.path() / "dat" / "my.dat");
  my.put(5, "3");   // my_mp
  my.put(9, "2");   // now_map
  my.put(30, "9");  // play_time
  my.save(tmp.path() / "dat" / "my.dat");
  // The saved 9 must replace this value; adding the two would give 13.
  s.play_time = 4;
  click("Button9");
  EXPECT_TRUE(errors().empty());
  EXPECT_EQ(s.my_mp, 0);
  EXPECT_EQ(s.now_map, 2);
  EXPECT_EQ(s.play_time, 9);
  // The test maps' colours differ in the low byte, 0x20 for map 0 and 0x22 for map 2, so one pixel
  // tells which map was drawn.
  EXPECT_EQ(f.cg.canvas.pixel(5, 5), 0x20A022u);  // map 2's picture
  EXPECT_TRUE(f.main_com.visible);
  EXPECT_TRUE(s.save_flag);
}

TEST_F(StartupTest, FailedLoadBringsTheTitleBackAndSavesNothing) {
  const auto my_path = tmp.path() / "dat" / "my_item.dat";
  // The 'x' on the second line makes the load inside the new game fail. my_path is my_item.dat,
  // while my_before holds my.dat.
  test::write_bytes(my_path, "1\r\nx\r\n");
  const std::string my_before = read_bytes(tmp.path() / "dat" / "my.dat");
  // cus4 would give 500 gold, so the zero checked below shows that its bonus did not survive the
  // failure.
  new_game("cus4");
  ASSERT_EQ(errors(), (std::vector<std::string>{"'x' は整数ではありません"}));
  EXPECT_TRUE(f.start_box.visible);
  EXPECT_FALSE(f.main_com.visible);
  EXPECT_FALSE(s.save_flag);
  EXPECT_EQ(u8(s.my_name), "クレイジー");  // the half-loaded player is gone
  EXPECT_EQ(s.my_gold, 0);
  // With save_flag false, closing must neither rewrite my.dat nor create the text file, and must
  // show no box.
  request_close(g);
  EXPECT_TRUE(g.closed);
  EXPECT_EQ(read_bytes(tmp.path() / "dat" / "my.dat"), my_before);
  EXPECT_FALSE(std::filesystem::exists(tmp.path() / "投稿.txt"));
  EXPECT_TRUE(boxes().empty());
}

TEST_F(StartupTest, DebugModeWidensAndTheClockTicks) {
  EXPECT_FALSE(f.Button2.showing() && f.Button2.left + f.Button2.width <= 580);  // outside the visible area
  click("Button2");
  EXPECT_EQ(f.width, 700);
  // Calling the timer's handler directly advances the clock without waiting: each call adds one to
  // play_time.
  Timer3Timer(g);
  Timer3Timer(g);
  EXPECT_EQ(s.play_time, 2);
}

TEST_F(StartupTest, HiddenOrBusyControlsRefuseClicks) {
  EXPECT_FALSE(click("Button1"));  // inside the hidden new-game box
  EXPECT_FALSE(click("walk_b"));
  // Button40 is accepted on the title screen otherwise, so the refusal here comes from busy alone.
  // The empty event list shows that its question was not asked either.
  g.busy = true;
  EXPECT_FALSE(click("Button40"));
  g.busy = false;
  EXPECT_TRUE(host.events.empty());
}

}  // namespace
}  // namespace holon
