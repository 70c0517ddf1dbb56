// What a screen reader gets from the window, through Qt's accessibility on the real widgets:
// the windows, panels, texts and gauges with their roles and values.
#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QTest>

#include <algorithm>
#include <string>
#include <vector>

#include "core/core.h"
#include "core/game.h"
#include "dispatch/handlers.h"
#include "explore/road.h"
#include "files.h"
#include "gui_fixture.h"
#include "qt/accessible.h"
#include "text/sjis.h"

namespace holon::test {
namespace {

TEST_F(GuiFixture, TheWindowReadsWithRolesAndTexts) {
  front->start();
  start_new_game();
  QTest::qWait(50);  // the status timer fills the panel
  QWidget* win = front->main_window();
  QAccessibleInterface* window = QAccessible::queryAccessibleInterface(win);
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->role(), QAccessible::Window);
  EXPECT_EQ(window->text(QAccessible::Name), win->windowTitle());
  EXPECT_FALSE(win->windowTitle().isEmpty());

  QAccessibleInterface* panel = QAccessible::queryAccessibleInterface(w("main_com"));
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->role(), QAccessible::Grouping);  // a panel, never a frame a reader takes for a window

  QAccessibleInterface* line = QAccessible::queryAccessibleInterface(w("my_l"));
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(line->role(), QAccessible::StaticText);
  EXPECT_FALSE(line->text(QAccessible::Name).isEmpty());
  EXPECT_EQ(line->text(QAccessible::Name).toStdString(), label("my_l"));

  // The name fields read by their headings.
  EXPECT_EQ(QAccessible::queryAccessibleInterface(w("name_box"))->text(QAccessible::Name),
            QStringLiteral("あなたの名前を入力せよ"));
  EXPECT_EQ(QAccessible::queryAccessibleInterface(w("name_box2"))->text(QAccessible::Name),
            QStringLiteral("あなたの好きな人の名前を入力せよ"));

  QAccessibleInterface* hp = QAccessible::queryAccessibleInterface(w("hp_l"));
  ASSERT_NE(hp, nullptr);
  EXPECT_EQ(hp->role(), QAccessible::ProgressBar);
  QAccessibleValueInterface* value = hp->valueInterface();
  ASSERT_NE(value, nullptr);
  EXPECT_GT(value->maximumValue().toInt(), 0);
  EXPECT_EQ(value->currentValue().toInt(), game->s.my_hp);
  EXPECT_EQ(value->maximumValue().toInt(), game->s.my_maxhp);
  EXPECT_EQ(hp->text(QAccessible::Name), QStringLiteral("HP"));
  EXPECT_EQ(QAccessible::queryAccessibleInterface(w("kagaku_l"))->text(QAccessible::Name), QStringLiteral("科学"));
}

// The story buttons and DEBUG MODE, parked beyond the window's edge, are out of sight to a
// screen reader too, and pressing one through it is refused as a click there would be.
TEST_F(GuiFixture, WhatLiesBeyondTheWindowsEdgeIsNotShownNorPressed) {
  front->start();
  start_new_game();
  for (const char* name : {"Button41", "Button2"}) {
    SCOPED_TRACE(name);
    QAccessibleInterface* button = QAccessible::queryAccessibleInterface(w(name));
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->state().invisible);
    ASSERT_NE(button->actionInterface(), nullptr);
    button->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
  }
  EXPECT_FALSE(front->story_window()->isVisible());  // no chapter opened
  EXPECT_TRUE(front->main_window()->isVisible());
  EXPECT_FALSE(game->story.visible);
  EXPECT_FALSE(w("story_group")->isVisible());  // DEBUG MODE was not pressed either
}

// Each message is read once as it appears: a line added is read alone, a message shown again is
// read again, a message shown without a wait is read when the handler returns; a story page is
// read once it is written out, not at every character.
void three_messages(Game& g) {
  show_msg(g, from_utf8("トコトコ"));
  show_msg(g, from_utf8("トコトコ"));
  add_msg(g, from_utf8("宝箱を見つけた！"));
  show_msg_battle(g, from_utf8("静かだ。"));  // outside battle: no wait of its own
}

TEST_F(GuiFixture, EachMessageIsReadOnceAsItAppears) {
  front->start();
  start_new_game();
  std::vector<std::string> read;
  front->set_on_announce([&](const QString& t) { read.push_back(t.toStdString()); });
  run_handler(*game, three_messages);
  EXPECT_EQ(read, (std::vector<std::string>{"トコトコ", "トコトコ", "宝箱を見つけた！"}));
  // The handler's return (what the front does after every handler) reads what came without a
  // wait, once.
  front->sync();
  front->read_message(false);
  front->read_message(false);
  EXPECT_EQ(read, (std::vector<std::string>{"トコトコ", "トコトコ", "宝箱を見つけた！", "静かだ。"}));
  // Told as a notification a reader speaks wherever its focus is; a sighted player sees nothing.
  std::vector<qt::Announcer*> announcers;  // no meta-object of its own: found by its type
  for (QWidget* c : front->main_window()->findChildren<QWidget*>()) {
    if (auto* a = dynamic_cast<qt::Announcer*>(c)) announcers.push_back(a);
  }
  ASSERT_EQ(announcers.size(), 1u);
  QAccessibleInterface* said = QAccessible::queryAccessibleInterface(announcers[0]);
  ASSERT_NE(said, nullptr);
  EXPECT_EQ(said->role(), QAccessible::Notification);
  EXPECT_EQ(said->text(QAccessible::Name).toStdString(), "静かだ。");
  EXPECT_TRUE(announcers[0]->isVisible());
  EXPECT_LE(announcers[0]->width() * announcers[0]->height(), 1);
  read.clear();
  front->press_control(game->f.walk_b);  // a walk through the front reads its message
  ASSERT_FALSE(read.empty());
  EXPECT_EQ(read.back(), to_utf8(game->f.moji_l.caption).substr(to_utf8(game->f.moji_l.caption).rfind('\r') + 1));

  read.clear();
  front->press_control(game->f.Button41);  // chapter 0's first page
  ASSERT_TRUE(front->story_window()->isVisible());
  const std::string page = to_utf8(game->story.moji.caption);
  ASSERT_FALSE(page.empty());
  EXPECT_EQ(std::count(read.begin(), read.end(), page), 1) << ::testing::PrintToString(read);
  EXPECT_LE(read.size(), 2u);  // the page, not its characters one by one
}

TEST_F(GuiFixture, TheSKeyReadsTheStatusAndRTheLastMessage) {
  front->start();
  start_new_game();
  QTest::qWait(50);  // the status timer fills the panel
  click("walk_b");
  std::vector<QString> read;
  front->set_on_announce([&](const QString& t) { read.push_back(t); });
  QWidget* win = front->main_window();
  QTest::keyClick(win, Qt::Key_S);
  ASSERT_EQ(read.size(), 1u);
  for (const char* part : {"HP> 50/50", "ARK:", "GOLD:", "MP > ", "WALK>1"}) {
    EXPECT_TRUE(read[0].contains(QString::fromUtf8(part))) << part << " in " << read[0].toStdString();
  }
  QTest::keyClick(win, Qt::Key_R);
  ASSERT_EQ(read.size(), 2u);
  std::string line = to_utf8(game->f.moji_l.caption);
  std::replace(line.begin(), line.end(), '\r', '\n');
  EXPECT_EQ(read[1].toStdString(), line);
  // Their tooltips tell the keys.
  EXPECT_TRUE(w("moji_l")->toolTip().contains(QStringLiteral("R "))) << w("moji_l")->toolTip().toStdString();
  EXPECT_TRUE(w("my_l")->toolTip().contains(QStringLiteral("S "))) << w("my_l")->toolTip().toStdString();
}

// The picture reads as what it shows on the road: a chest, an odd chest, the stranger by name;
// scenery has no name, so the name goes with the next step.
TEST_F(GuiFixture, ThePictureReadsAsTheChestOrStrangerItShows) {
  front->start();
  start_new_game();
  struct Case {
    int32_t roll;
    const char* name;  // "" for the stranger: the partner's own name
  };
  for (const Case& c : {Case{26, "宝箱"}, Case{39, "変わった宝箱"}, Case{33, ""}}) {
    SCOPED_TRACE(c.roll);
    static int32_t roll;
    roll = c.roll;
    run_handler(*game, [](Game& g) { road_event(g, roll); });
    front->sync();
    const std::string name = QAccessible::queryAccessibleInterface(w("cg"))->text(QAccessible::Name).toStdString();
    if (*c.name) {
      EXPECT_EQ(name, c.name);
    } else if (w("sasou_b")->isVisible()) {  // a partner was there to meet
      EXPECT_EQ(name, to_utf8(game->s.item_name[game->s.guest_item]));
      EXPECT_FALSE(name.empty());
    }
    click("walk_b");  // 無視する
    click("walk_b");  // on: the picture is the road again
    if (!w("main_com")->isVisible() || w("e_state_box")->isVisible()) break;  // the walk met something
    EXPECT_EQ(QAccessible::queryAccessibleInterface(w("cg"))->text(QAccessible::Name), QString());
  }
}

// The staff roll, drawn into a picture, is read a line at a time as each is written, and the
// picture reads as the last line.
TEST_F(GuiFixture, TheStaffRollIsReadLineByLine) {
  std::vector<std::string> chapter = {"", "さいご", "roll", ""};
  chapter.resize(202);
  write_bytes(dir / "dat" / "story11.dat", crlf(chapter));
  std::vector<std::string> staff = {"STAFF", "しあげ", "おわり", "end"};
  staff.resize(101);
  write_bytes(dir / "dat" / "staff.dat", crlf(staff));
  front->start();
  start_new_game();
  front->press_control(game->f.Button2);  // DEBUG MODE shows the story buttons
  click("Button53");
  ASSERT_TRUE(front->story_window()->isVisible());
  std::vector<std::string> read;
  front->set_on_announce([&](const QString& t) { read.push_back(t.toStdString()); });
  game->story.Timer1.interval = 1;
  QTest::mouseClick(front->widget(game->story.ok_b), Qt::LeftButton);  // NEXT: the roll starts
  ASSERT_TRUE(QTest::qWaitFor([&] { return !game->story.Timer1.enabled; }, 10000));
  EXPECT_EQ(read, (std::vector<std::string>{"しあげ", "おわり"}));
  EXPECT_EQ(QAccessible::queryAccessibleInterface(front->widget(game->story.staff_cg))->text(QAccessible::Name),
            QStringLiteral("おわり"));
}

}  // namespace
}  // namespace holon::test
