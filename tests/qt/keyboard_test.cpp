// Keyboard play: a key presses exactly what the mouse would, is refused where the mouse is
// refused, moves the list as a click does, and a held key never stacks presses.
#include <QApplication>
#include <QKeyEvent>
#include <QListWidget>
#include <QTest>

#include "core/game.h"
#include "explore/road.h"
#include "gui_fixture.h"
#include "text/sjis.h"

namespace holon::test {
namespace {

// A key press or release sent to the window as the system sends it (auto-repeat marked).
void send_key(QWidget* win, QEvent::Type type, int key, bool repeat = false) {
  QKeyEvent e(type, key, Qt::NoModifier, key == Qt::Key_Space ? QStringLiteral(" ") : QString(), repeat);
  QApplication::sendEvent(win, &e);
}

class KeyboardTest : public GuiFixture {
 protected:
  void SetUp() override {
    front->start();
    start_new_game();
    win = front->main_window();
    win->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(win));
    ASSERT_TRUE(game->f.main_com.visible);
  }
  QWidget* win = nullptr;
};

TEST_F(KeyboardTest, NumberKeysAndSpacePressThePanelsButtonsAsClicksDo) {
  auto& s = game->s;
  const int walks = s.walk_count;
  // Each shown button of the panel says its key.
  EXPECT_TRUE(w("walk_b")->toolTip().contains(QStringLiteral("キー: 1 / Space")))
      << w("walk_b")->toolTip().toStdString();
  int store_key = 0;
  for (int k = 2; k <= 9; ++k) {
    if (w("store_b")->toolTip().contains(QStringLiteral("キー: %1").arg(k))) store_key = k;
  }
  ASSERT_GT(store_key, 0) << w("store_b")->toolTip().toStdString();

  // Refused where a click is refused: a disabled button, a handler running.
  game->f.walk_b.enabled = false;
  front->sync();
  QTest::keyClick(win, Qt::Key_1);
  QTest::keyClick(win, Qt::Key_Space);
  EXPECT_EQ(s.walk_count, walks);
  game->f.walk_b.enabled = true;
  front->sync();
  game->busy = true;
  QTest::keyClick(win, Qt::Key_Space);
  game->busy = false;
  EXPECT_EQ(s.walk_count, walks);

  // The buildings by their number; Esc there presses 戻る.
  QTest::keyClick(win, Qt::Key(Qt::Key_0 + store_key));
  EXPECT_TRUE(game->f.system_com.visible);
  EXPECT_FALSE(game->f.main_com.visible);
  QTest::keyClick(win, Qt::Key_Escape);
  EXPECT_TRUE(game->f.main_com.visible);

  QTest::keyClick(win, Qt::Key_Space);  // the panel's first button: 歩く
  EXPECT_EQ(s.walk_count, walks + 1);
  EXPECT_TRUE(host.errors.empty()) << host.errors.front();
}

// Keys go where the system sends them, the focused widget: the name field typed into before the
// start is gone from sight, so it must not keep the keys.
TEST_F(KeyboardTest, AKeyAfterTheNamesAreTypedReachesThePanel) {
  const int walks = game->s.walk_count;
  QWidget* focus = QApplication::focusWidget();
  ASSERT_NE(focus, nullptr);
  EXPECT_TRUE(focus->isVisible()) << focus->objectName().toStdString() << " keeps the focus while hidden";
  QTest::keyClick(focus, Qt::Key_Space);
  EXPECT_EQ(game->s.walk_count, walks + 1);
}

TEST_F(KeyboardTest, ArrowKeysMoveTheListAsAClickAndEnterAndEscAreOkAndCancel) {
  game->s.my_item[1] = 3;
  game->s.my_item[2] = 2;
  click("item_b");
  click("Button11");  // 消費ITEM
  ASSERT_TRUE(game->f.list_box.visible);
  auto* list = as<QListWidget>("list");
  ASSERT_GE(list->count(), 2);

  // What a click on row 1 shows ...
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(1)).center());
  const std::string by_click = game->f.list_l.caption;
  // ... the arrow keys show too.
  QTest::keyClick(win, Qt::Key_Up);
  EXPECT_EQ(game->f.list.selected, 0);
  EXPECT_NE(game->f.list_l.caption, by_click);
  QTest::keyClick(win, Qt::Key_Down);
  EXPECT_EQ(game->f.list.selected, 1);
  EXPECT_EQ(list->currentRow(), 1);
  EXPECT_EQ(game->f.list_l.caption, by_click);

  QTest::keyClick(win, Qt::Key_Escape);  // CANCEL
  EXPECT_FALSE(game->f.list_box.visible);
  EXPECT_TRUE(host.errors.empty()) << host.errors.front();
}

TEST_F(KeyboardTest, AHeldKeyRepeatsAtTheGamesPaceAndNeverStacks) {
  auto& s = game->s;
  const int walks = s.walk_count;
  send_key(win, QEvent::KeyPress, Qt::Key_Space);
  EXPECT_EQ(s.walk_count, walks + 1);
  // The system's repeats that pile up while a handler runs are not presses ...
  game->busy = true;
  for (int i = 0; i < 5; ++i) send_key(win, QEvent::KeyPress, Qt::Key_Space, true);
  QTest::qWait(600);  // ... nor does the held key repeat while the game is busy
  EXPECT_EQ(s.walk_count, walks + 1);
  send_key(win, QEvent::KeyRelease, Qt::Key_Space);
  game->busy = false;
  QTest::qWait(300);
  EXPECT_EQ(s.walk_count, walks + 1);  // let go during the handler: nothing left over

  // Held while the game is free, it repeats, one press after the other.
  send_key(win, QEvent::KeyPress, Qt::Key_Space);
  ASSERT_TRUE(QTest::qWaitFor([&] { return s.walk_count >= walks + 4; }, 3000));
  send_key(win, QEvent::KeyRelease, Qt::Key_Space);
  const int after = s.walk_count;
  QTest::qWait(300);
  EXPECT_EQ(s.walk_count, after);
}

// Each command keeps its number whatever else the panel shows: ボス appearing moves nothing.
TEST_F(KeyboardTest, ACommandKeepsItsNumberWhateverElseShows) {
  const struct {
    const char* name;
    int key;
  } kKeys[] = {{"walk_b", 1}, {"boss_b", 6}, {"item_b", 7}, {"move_b", 8}, {"store_b", 9}};
  for (bool boss : {false, true}) {
    SCOPED_TRACE(boss ? "with ボス" : "without ボス");
    game->f.boss_b.visible = boss;
    front->sync();
    for (const auto& k : kKeys) {
      if (!boss && std::string(k.name) == "boss_b") continue;
      EXPECT_TRUE(w(k.name)->toolTip().contains(QStringLiteral("キー: %1").arg(k.key))) << k.name;
    }
    QTest::keyClick(win, Qt::Key_9);  // たてもの, either way
    EXPECT_TRUE(game->f.system_com.visible);
    QTest::keyClick(win, Qt::Key_Escape);
    ASSERT_TRUE(game->f.main_com.visible);
  }
  // The battle's にげる and the buildings' 戻る likewise keep theirs.
  click("store_b");
  EXPECT_TRUE(w("BitBtn11")->toolTip().contains(QStringLiteral("キー: 6"))) << w("BitBtn11")->toolTip().toStdString();
}

// A chest or a stranger waiting: Space and Enter pass nothing by, a line says which numbers
// choose; the numbers press 無視する (1) and しらべる (2).
TEST_F(KeyboardTest, SpaceAndEnterNeverPassAWaitingChest) {
  static int32_t roll;
  for (int32_t r : {26, 33}) {  // a chest, a stranger
    SCOPED_TRACE(r);
    roll = r;
    run_handler(*game, [](Game& g) { road_event(g, roll); });
    front->sync();
    if (!game->f.walk_b.visible || game->f.walk_b.caption != SJ("無視する")) continue;  // nobody there
    const int walks = game->s.walk_count;
    const std::string message = game->f.moji_l.caption;
    for (Qt::Key k : {Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter}) QTest::keyClick(win, k);
    EXPECT_EQ(game->s.walk_count, walks);
    EXPECT_EQ(game->f.moji_l.caption, message);  // nothing happened
    EXPECT_TRUE(front->notice().contains(QStringLiteral("1 無視する"))) << front->notice().toStdString();
    EXPECT_FALSE(w("walk_b")->toolTip().contains(QStringLiteral("Space")));
    if (r == 26) {
      EXPECT_TRUE(front->notice().contains(QStringLiteral("2 しらべる"))) << front->notice().toStdString();
      QTest::keyClick(win, Qt::Key_2);
      EXPECT_FALSE(game->f.check_b.visible);  // opened
    } else {
      QTest::keyClick(win, Qt::Key_1);  // 無視する
    }
    EXPECT_EQ(game->f.walk_b.caption, SJ("歩く"));
    EXPECT_TRUE(w("walk_b")->toolTip().contains(QStringLiteral("Space")));
  }
}

// Shift is fast forward: held with a number key, the key still presses its command (its sign
// with Shift, e.g. "!", is read by the key's place).
TEST_F(KeyboardTest, ShiftHeldWithAKeyStillPressesIt) {
  const int walks = game->s.walk_count;
  QKeyEvent shifted_one(QEvent::KeyPress, Qt::Key_Exclam, Qt::ShiftModifier, 10, 0x21, 0, QStringLiteral("!"));
  QApplication::sendEvent(win, &shifted_one);
  QKeyEvent up(QEvent::KeyRelease, Qt::Key_Exclam, Qt::ShiftModifier, 10, 0x21, 0, QStringLiteral("!"));
  QApplication::sendEvent(win, &up);
  EXPECT_EQ(game->s.walk_count, walks + 1);
  QTest::keyClick(win, Qt::Key_Space, Qt::ShiftModifier);
  EXPECT_EQ(game->s.walk_count, walks + 2);
}

}  // namespace
}  // namespace holon::test
