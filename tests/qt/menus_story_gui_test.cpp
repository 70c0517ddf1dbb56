// The list panel and the story window on the real widgets: a row clicked with the mouse fills
// the detail pane and OK acts on it; a story chapter hides the main window until it is closed.
#include <gmock/gmock.h>

#include <fstream>

#include <QLabel>
#include <QListWidget>
#include <QtTest/QTest>

#include "dispatch/handlers.h"
#include "gui_fixture.h"
#include "text/sjis.h"

namespace holon::test {
namespace {

using ::testing::HasSubstr;

TEST_F(GuiFixture, ARowClickedInTheInnShowsItsRoomAndOkActsOnIt) {
  front->start();
  start_new_game();
  click("store_b");
  ASSERT_TRUE(w("system_com")->isVisible());
  click("BitBtn10");  // やどや
  ASSERT_TRUE(w("list_box")->isVisible());
  auto* list = as<QListWidget>("list");
  ASSERT_NE(list, nullptr);
  ASSERT_GE(list->count(), 2);
  const QRect row = list->visualItemRect(list->item(1));
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row.center());
  EXPECT_EQ(game->s.sel_no, 1);
  EXPECT_THAT(label("list_l"), HasSubstr("○値段 > "));

  game->s.my_gold = 1000;
  game->s.my_hp = 1;
  click("ok_b");
  EXPECT_LT(game->s.my_gold, 1000);  // the room was paid
  EXPECT_GT(game->s.my_hp, 1);
  EXPECT_THAT(label("moji_l"), HasSubstr("HPが"));
  EXPECT_TRUE(w("list_box")->isVisible());  // the list stays open after a stay

  click("Button8");  // CANCEL: back to the buildings
  click("BitBtn11");  // 戻る
  EXPECT_TRUE(w("main_com")->isVisible());
  EXPECT_TRUE(host.errors.empty()) << host.errors.front();
}

TEST_F(GuiFixture, AStoryChapterHidesTheMainWindowUntilItsWindowCloses) {
  front->start();
  start_new_game();
  front->press_control(game->f.Button2);  // DEBUG MODE (beyond the edge) shows the story buttons
  click("Button41");
  QWidget* story = front->story_window();
  EXPECT_TRUE(story->isVisible());
  EXPECT_FALSE(front->main_window()->isVisible());
  EXPECT_EQ(game->s.story_page, 1);

  QTest::mouseClick(front->widget(game->story.ok_b), Qt::LeftButton);  // NEXT
  EXPECT_EQ(game->s.story_page, 2);

  story->close();
  QCoreApplication::processEvents();
  EXPECT_FALSE(story->isVisible());
  EXPECT_TRUE(front->main_window()->isVisible());
  EXPECT_FALSE(game->story.visible);
  EXPECT_TRUE(host.errors.empty()) << host.errors.front();
}

// Writes CP932 lines with CR LF line ends, as the game's files are.
void write_lines(const std::filesystem::path& file, std::vector<std::string> lines, size_t count) {
  lines.resize(count);
  std::ofstream out(file, std::ios::binary);
  for (const std::string& l : lines) out << from_utf8(l) << "\r\n";
}

TEST_F(GuiFixture, AfterTheStaffRollTheStoryWindowSaysHowToCloseItAndEscClosesIt) {
  write_lines(dir / "dat" / "story11.dat", {"", "さいご", "roll", ""}, 202);
  write_lines(dir / "dat" / "staff.dat", {"STAFF", "一", "end"}, 101);
  front->start();
  start_new_game();
  front->press_control(game->f.Button2);  // DEBUG MODE (beyond the edge) shows the story buttons
  click("Button53");
  QWidget* story = front->story_window();
  ASSERT_TRUE(story->isVisible());
  auto hint = [&] { return story->findChild<QLabel*>(QStringLiteral("close_hint")); };

  QTest::mouseClick(front->widget(game->story.ok_b), Qt::LeftButton);  // NEXT: the roll starts
  ASSERT_TRUE(game->story.Timer1.enabled);
  front->sync();
  EXPECT_TRUE(!hint() || !hint()->isVisible());  // not while it rolls
  while (game->story.Timer1.enabled) ASSERT_TRUE(run_handler(*game, find_story_timer("Timer1")));
  front->sync();
  ASSERT_NE(hint(), nullptr);
  EXPECT_TRUE(hint()->isVisible());
  EXPECT_TRUE(story->rect().contains(hint()->geometry()));

  game->busy = true;  // a handler runs: Esc is refused as the close box is
  QTest::keyClick(story, Qt::Key_Escape);
  EXPECT_TRUE(story->isVisible());
  game->busy = false;
  QTest::keyClick(story, Qt::Key_Escape);
  QCoreApplication::processEvents();
  EXPECT_FALSE(story->isVisible());
  EXPECT_TRUE(front->main_window()->isVisible());
  EXPECT_FALSE(game->story.visible);

  // Esc never closes the main window: that is the game's end.
  QTest::keyClick(front->main_window(), Qt::Key_Escape);
  EXPECT_TRUE(front->main_window()->isVisible());
  EXPECT_FALSE(game->closed);
  EXPECT_TRUE(host.errors.empty()) << host.errors.front();
}

}  // namespace
}  // namespace holon::test
