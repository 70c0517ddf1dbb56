// The real widgets clicked as a player would: title, new game, names, start, close.
#include <QAbstractButton>
#include <QApplication>
#include <QFontInfo>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <fstream>

#include <gmock/gmock.h>

#include "core/core.h"
#include "gui_fixture.h"
#include "qt/views.h"
#include "text/sjis.h"
#include "title/title.h"

namespace holon::test {
namespace {

using ::testing::HasSubstr;

constexpr const char* kNewGameAsk =
    "新しくゲームをはじめます。もし過去のデータがある場合は消去されます。はじめますか？";

TEST_F(GuiFixture, TitleScreenShowsInAFixedWindow) {
  front->start();
  QWidget* win = front->main_window();
  ASSERT_TRUE(win->isVisible());
  EXPECT_EQ(win->size(), QSize(580, 443));
  EXPECT_EQ(win->minimumSize(), win->maximumSize());  // not resizable
  EXPECT_EQ(win->windowTitle().toStdString(), u8(game->f.caption));
  EXPECT_TRUE(w("start_box")->isVisible());
  EXPECT_TRUE(w("title_cg")->isVisible());
  EXPECT_EQ(as<QAbstractButton>("Button40")->text(), "NEW GAME");
  EXPECT_EQ(as<QAbstractButton>("Button9")->text(), "COUNTINUE");
  EXPECT_FALSE(w("cus_box")->isVisible());
  EXPECT_FALSE(front->story_window()->isVisible());
  EXPECT_EQ(win->focusWidget(), w("Button9"));  // Enter goes on with the saved game
  EXPECT_TRUE(host.errors.empty()) << host.errors.front();
}

TEST_F(GuiFixture, NewGameAsksFirst) {
  front->start();
  host.answers = {false};
  click("Button40");
  ASSERT_EQ(host.confirms.size(), 1u);
  EXPECT_EQ(host.confirms[0], kNewGameAsk);
  EXPECT_FALSE(w("cus_box")->isVisible());

  host.answers = {true};
  click("Button40");
  EXPECT_TRUE(w("cus_box")->isVisible());
  EXPECT_EQ(as<QLineEdit>("name_box")->text(), "ソルベア");
  EXPECT_TRUE(as<QAbstractButton>("cus1")->isChecked());
}

// The names of the main window's controls that Tab visits, once round from the first.
std::vector<std::string> tab_round(QWidget* win) {
  win->activateWindow();
  EXPECT_TRUE(QTest::qWaitForWindowActive(win));
  std::vector<std::string> seen;
  QWidget* first = nullptr;
  for (int i = 0; i < 300; ++i) {
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : win, Qt::Key_Tab);
    QWidget* now = QApplication::focusWidget();
    if (!now || now == first) break;
    if (!first) first = now;
    seen.push_back(now->objectName().toStdString());
  }
  return seen;
}

TEST_F(GuiFixture, TabVisitsOnlyWhatThePlayerSeesAndEnterPressesIt) {
  front->start();
  QWidget* win = front->main_window();
  const auto seen = tab_round(win);
  EXPECT_THAT(seen, ::testing::Contains("Button40"));
  EXPECT_THAT(seen, ::testing::Contains("Button9"));
  for (const std::string& name : seen) {
    const QRect at(w(name.c_str())->mapTo(win, QPoint(0, 0)), w(name.c_str())->size());
    EXPECT_TRUE(win->rect().contains(at)) << name << " takes the focus outside the window";
    EXPECT_TRUE(w(name.c_str())->isVisible()) << name;
  }
  EXPECT_THAT(seen, ::testing::Not(::testing::Contains("Button53")));  // a story button
  EXPECT_THAT(seen, ::testing::Not(::testing::Contains("Button2")));  // DEBUG MODE

  // Enter and Space press the focused button, as a click does.
  w("Button40")->setFocus();
  host.answers = {false};
  QTest::keyClick(w("Button40"), Qt::Key_Return);
  EXPECT_EQ(host.confirms.size(), 1u);
  QTest::keyClick(w("Button40"), Qt::Key_Space);
  EXPECT_EQ(host.confirms.size(), 2u);

  // Once the window is widened to show them, the story buttons take the focus too.
  run_handler(*game, Button2Click);
  front->sync();
  EXPECT_THAT(tab_round(win), ::testing::Contains("Button53"));
}

TEST_F(GuiFixture, TypedNamesGoThroughTheModel) {
  front->start();
  host.answers = {true};
  click("Button40");

  type_into("name_box2", QStringLiteral("ミナト"));
  EXPECT_EQ(u8(game->f.name_box2.text), "ミナト");

  // A character CP932 lacks is refused: the text stays, a hint says why.
  commit_text(as<QLineEdit>("name_box2"), QStringLiteral("😀"));
  EXPECT_EQ(u8(game->f.name_box2.text), "ミナト");
  EXPECT_EQ(as<QLineEdit>("name_box2")->text(), "ミナト");
  EXPECT_EQ(host.hints.size(), 1u);

  // At most 8 characters, counted as characters, not bytes.
  type_into("name_box", QStringLiteral("あいうえおかきくけこ"));
  EXPECT_EQ(u8(game->f.name_box.text), "あいうえおかきく");
  EXPECT_EQ(as<QLineEdit>("name_box")->text(), "あいうえおかきく");
}

// An input method's composition (here sent as the input method would) is ended before a click
// or a key acts: a name still being composed is the name, never lost, never half-taken. A commit
// past the field's length is cut at a whole character, and the player is told.
TEST_F(GuiFixture, ANameBeingComposedIsTakenBeforeAClickActs) {
  front->start();
  host.answers = {true, true};
  click("Button40");
  auto* field = as<QLineEdit>("name_box2");
  field->setFocus();
  QInputMethodEvent composing(QStringLiteral("ひかり"), {});
  QCoreApplication::sendEvent(field, &composing);
  EXPECT_EQ(u8(game->f.name_box2.text), "");  // only composed so far
  click("Button1");
  EXPECT_TRUE(host.boxes.empty()) << host.boxes.front();  // not 「あなたの好きな人の名前を入力せよ」
  EXPECT_EQ(u8(game->f.name_box2.text), "ひかり");
  ASSERT_EQ(host.confirms.size(), 2u);
  EXPECT_EQ(host.confirms[1], "アーユーレディ？");
}

TEST_F(GuiFixture, ACommitPastTheLimitIsCutAndTold) {
  front->start();
  host.answers = {true};
  click("Button40");
  auto* field = as<QLineEdit>("name_box");
  field->setFocus();
  // The candidate window goes beside the field: the cursor's rectangle is inside it.
  const QRect cursor = field->inputMethodQuery(Qt::ImCursorRectangle).toRect();
  EXPECT_TRUE(field->rect().contains(cursor.center())) << cursor.x() << "," << cursor.y();
  field->selectAll();  // in place of the name given
  QInputMethodEvent commit;
  commit.setCommitString(QStringLiteral("あいうえおかきくけこ"));
  QCoreApplication::sendEvent(field, &commit);
  EXPECT_EQ(u8(game->f.name_box.text), "あいうえおかきく");
  EXPECT_EQ(field->text(), "あいうえおかきく");
  ASSERT_EQ(host.hints.size(), 1u);
  EXPECT_EQ(host.hints[0], "名前は8文字までです");
  QInputMethodEvent more;
  more.setCommitString(QStringLiteral("ん"));
  QCoreApplication::sendEvent(field, &more);  // full: refused the same way
  EXPECT_EQ(u8(game->f.name_box.text), "あいうえおかきく");
  EXPECT_EQ(host.hints.size(), 2u);
}

TEST_F(GuiFixture, StartToWonderShowsTheExplorationPanel) {
  front->start();
  host.answers = {true, true};
  click("Button40");
  click("cus3");  // 体力重視
  EXPECT_TRUE(as<QAbstractButton>("cus3")->isChecked());
  EXPECT_FALSE(as<QAbstractButton>("cus1")->isChecked());
  EXPECT_TRUE(game->f.cus3.down);

  // Without the second name it says so and stays.
  click("Button1");
  ASSERT_EQ(host.boxes.size(), 1u);
  EXPECT_EQ(host.boxes[0], "あなたの好きな人の名前を入力せよ");
  EXPECT_TRUE(w("start_box")->isVisible());

  type_into("name_box2", QStringLiteral("ミナト"));
  click("Button1");
  QTest::qWait(50);  // the status timer fills the panel
  ASSERT_EQ(host.confirms.size(), 2u);
  EXPECT_EQ(host.confirms[1], "アーユーレディ？");
  EXPECT_TRUE(host.errors.empty()) << host.errors.front();
  EXPECT_FALSE(w("start_box")->isVisible());
  EXPECT_TRUE(w("main_com")->isVisible());
  EXPECT_TRUE(w("walk_b")->isVisible());
  EXPECT_EQ(as<QAbstractButton>("walk_b")->text(), "歩く");
  EXPECT_THAT(label("my_l"), HasSubstr("ソルベア"));
  EXPECT_THAT(label("my_l"), HasSubstr("HP> 50/60"));
  EXPECT_THAT(label("tanken_l"), HasSubstr("WALK>0 DIE>0 TIME>0"));
  EXPECT_THAT(label("tanken_l"), HasSubstr("\n"));  // CR in the caption breaks the line
}

TEST_F(GuiFixture, CloseWithAutosaveWritesTheSaveAndTheReport) {
  const auto my_dat = dir / "dat" / "my.dat";
  const std::string before = read_bytes(my_dat);
  start_new_game();
  ASSERT_TRUE(w("main_com")->isVisible());
  EXPECT_EQ(read_bytes(my_dat), before);  // nothing written before the close

  EXPECT_TRUE(front->main_window()->close());
  EXPECT_TRUE(front->finished());
  EXPECT_TRUE(game->closed);
  EXPECT_FALSE(front->main_window()->isVisible());
  ASSERT_EQ(host.boxes.size(), 1u);
  EXPECT_EQ(host.boxes[0], "オートセーブ完了。また遊んでね♪");
  EXPECT_NE(read_bytes(my_dat), before);
  EXPECT_THAT(u8(read_bytes(my_dat)), HasSubstr("ミナト\r\n"));
  const std::string report = u8(read_bytes(dir / "投稿.txt"));
  EXPECT_THAT(report, HasSubstr("名前:ソルベアLV:1\r\n"));
}

TEST_F(GuiFixture, ASaveThatCannotBeWrittenIsOfferedAgainBeforeTheWindowCloses) {
  const auto my_dat = dir / "dat" / "my.dat";
  const std::string before = read_bytes(my_dat);
  start_new_game();
  // Something in the way of one save file: nothing of the save may be replaced.
  const auto blocked = dir / "dat" / "my_waza.dat";
  const std::string waza = read_bytes(blocked);
  std::filesystem::remove(blocked);
  std::filesystem::create_directories(blocked / "x");
  int asked = 0;
  host.on_dialog = [&](const std::string& text) {
    if (text.find("セーブできませんでした") == std::string::npos) return;
    ++asked;
    EXPECT_EQ(read_bytes(my_dat), before);  // the old save is whole while the player decides
    EXPECT_TRUE(front->main_window()->isVisible());
    if (asked == 2) {  // the player makes room, then tries again
      std::filesystem::remove_all(blocked);
      std::ofstream(blocked, std::ios::binary) << waza;
    }
  };
  host.answers = {true, true};
  host.confirms.clear();
  EXPECT_TRUE(front->main_window()->close());
  EXPECT_EQ(asked, 2);
  ASSERT_EQ(host.confirms.size(), 2u);
  EXPECT_THAT(host.confirms[0], HasSubstr("ファイル " + blocked.string() + " を作成できません\n"));
  EXPECT_THAT(host.confirms[0], HasSubstr("前回のセーブはそのまま残っています"));
  EXPECT_TRUE(game->closed);
  EXPECT_EQ(host.boxes, (std::vector<std::string>{"オートセーブ完了。また遊んでね♪"}));
  EXPECT_THAT(u8(read_bytes(my_dat)), HasSubstr("ミナト\r\n"));
}

TEST_F(GuiFixture, CloseOnTheTitleWritesNothing) {
  front->start();
  bool finished = false;
  front->set_on_finished([&] { finished = true; });
  EXPECT_TRUE(front->main_window()->close());
  EXPECT_TRUE(finished);
  EXPECT_TRUE(host.boxes.empty());
  EXPECT_FALSE(std::filesystem::exists(dir / "投稿.txt"));
}

TEST_F(GuiFixture, CloseDuringAHandlerIsCarriedOutAfterIt) {
  front->start();
  host.answers = {true, true};
  click("Button40");
  type_into("name_box2", QStringLiteral("ミナト"));
  bool closed_at_once = true;
  host.on_dialog = [&](const std::string& text) {
    if (text != "アーユーレディ？") return;
    front->main_window()->close();  // the player closes the window while the handler runs
    closed_at_once = game->closed;
    EXPECT_TRUE(front->main_window()->isVisible());
  };
  click("Button1");
  EXPECT_FALSE(closed_at_once);
  // The handler went on to its end, then the close ran: a started game was saved.
  EXPECT_TRUE(game->closed);
  EXPECT_TRUE(front->finished());
  EXPECT_FALSE(front->main_window()->isVisible());
  EXPECT_THAT(host.boxes, ::testing::Contains("オートセーブ完了。また遊んでね♪"));
  EXPECT_TRUE(std::filesystem::exists(dir / "投稿.txt"));
}

TEST_F(GuiFixture, PausesKeepTimersAndInputOut) {
  front->start();
  host.real_waits = true;
  // Timer1 clamps the maximum MP into range when it runs; during a pause it must not.
  game->s.my_maxmp = 500;
  int32_t during = 0;
  host.after_wait = [&] { during = game->s.my_maxmp; };
  run_handler(*game, [](Game& g) { g.host.pause(60); });
  host.after_wait = nullptr;
  EXPECT_EQ(during, 500);
  EXPECT_EQ(host.waits.back(), 60);
  // Idle, the timer runs.
  EXPECT_TRUE(QTest::qWaitFor([&] { return game->s.my_maxmp == 99; }, 5000));
}

// Idle, the window's 10 ms status timer stops running its handler once a run could change
// nothing; the score timer (every 500 ms) and any click let it run again.
TEST_F(GuiFixture, TheIdleWindowDoesNoWorkAtItsBeat) {
  start_new_game();
  QTest::qWait(100);
  const uint64_t before = game->runs;
  QTest::qWait(400);
  EXPECT_LE(game->runs - before, 3u);  // at most the score timer and two status ticks, not 40
  game->s.my_gold = 1234;  // left by a rule: the next handler's run shows it
  click("BitBtn7");  // the score
  EXPECT_TRUE(QTest::qWaitFor([&] { return label("my_l2").find("1234") != std::string::npos; }, 2000));
}

// A message is on screen during its pause; a picture's zoom is shown frame by frame.
TEST_F(GuiFixture, MessagesAndPicturesAreShownBeforeTheyWait) {
  front->start();
  std::vector<std::string> shown;
  host.after_wait = [&] { shown.push_back(label("moji_l")); };
  run_handler(*game, [](Game& g) {
    show_msg(g, SJ("トコトコ"));
    add_msg(g, SJ("何かがいる!!"));
  });
  EXPECT_EQ(shown, (std::vector<std::string>{"トコトコ", "トコトコ\n何かがいる!!"}));
  EXPECT_EQ(host.waits, (std::vector<int>{kMsgWait, kMsgWait}));

  host.waits.clear();
  std::vector<QRgb> centre;
  auto* cg = front->widget(game->f.cg);
  host.after_wait = [&] { centre.push_back(cg->grab().toImage().pixel(100, 100)); };
  run_handler(*game, [](Game& g) { show_cg(g, "rain.bmp"); });
  EXPECT_TRUE(host.errors.empty()) << host.errors.front();
  EXPECT_GE(host.waits.size(), 7u);
  for (int ms : host.waits) EXPECT_EQ(ms, qt::QtHost::kFrameMs);
  // Each frame shows the canvas as it was at that frame.
  ASSERT_FALSE(centre.empty());
  EXPECT_EQ(centre.back() & 0xFFFFFF, game->f.cg.canvas.pixel(100, 100));
}

TEST_F(GuiFixture, SyncMirrorsModelChanges) {
  front->start();
  auto& f = game->f;
  f.walk_b.caption = from_utf8("無視する");
  f.main_com.visible = true;
  f.start_box.visible = false;
  f.move_b.enabled = false;
  f.moji_l.caption = from_utf8("一\r二\n三");
  f.hp_l.value = 25;
  f.hp_l.max = 50;
  host.repaint();
  EXPECT_EQ(as<QAbstractButton>("walk_b")->text(), "無視する");
  EXPECT_TRUE(w("walk_b")->isVisible());
  EXPECT_FALSE(w("move_b")->isEnabled());
  EXPECT_EQ(label("moji_l"), "一\n二\n三");

  // Moving a panel moves its widget, relative to its parent.
  f.main_com.place(10, 20);
  host.repaint();
  EXPECT_EQ(w("main_com")->geometry(), QRect(10, 20, 77, 233));
  EXPECT_EQ(w("walk_b")->pos(), QPoint(2, 2));

  // Widening the model widens the fixed window.
  f.width = 700;
  host.repaint();
  EXPECT_EQ(front->main_window()->size(), QSize(695, 443));
  EXPECT_EQ(front->main_window()->minimumSize(), front->main_window()->maximumSize());
}

TEST_F(GuiFixture, ListRowClickSelectsTheRow) {
  front->start();
  auto& f = game->f;
  f.start_box.visible = false;
  f.list_box.visible = true;
  f.list.rows = {from_utf8("やくそう"), from_utf8("どくけし"), from_utf8("つえ")};
  host.repaint();
  auto* list = as<QListWidget>("list");
  ASSERT_EQ(list->count(), 3);
  EXPECT_EQ(list->item(1)->text(), "どくけし");
  const QPoint at = list->visualItemRect(list->item(1)).center();
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
  EXPECT_EQ(f.list.selected, 1);
  EXPECT_EQ(list->currentRow(), 1);
  // The model's selection is what the list shows.
  f.list.selected = -1;
  host.repaint();
  EXPECT_EQ(list->currentRow(), -1);
  // A list under a hidden panel takes no click, and has no rows a screen reader could find.
  f.list_box.visible = false;
  host.repaint();
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
  EXPECT_EQ(f.list.selected, -1);
  EXPECT_EQ(list->count(), 0);
  // Shown again: its rows again, as the model has them.
  f.list.selected = 2;
  f.list_box.visible = true;
  host.repaint();
  ASSERT_EQ(list->count(), 3);
  EXPECT_EQ(list->currentRow(), 2);
}

// The list, out of sight at the title, is made only when it is shown or asked for (or once the
// first frame is painted); then it lies in its place among the panel's children, as if made in
// turn (what is drawn over what, and the order a screen reader finds them in), and shows what the
// model holds.
TEST_F(GuiFixture, AListMadeLaterLiesInItsPlaceAndShowsTheModel) {
  for (const bool asked : {false, true}) {
    SCOPED_TRACE(asked ? "asked for while hidden" : "shown");
    auto& f = game->f;
    if (asked) {  // a new front on the title again
      f.list_box.visible = false;
      f.start_box.visible = true;
      front.reset();
      front = std::make_unique<qt::QtFront>(*game, host);
    }
    front->start();
    ASSERT_FALSE(f.list_box.visible);
    QWidget* panel = w("list_box");
    EXPECT_EQ(panel->findChild<QListWidget*>(), nullptr) << "made before it was needed";
    f.list.rows = {from_utf8("やくそう"), from_utf8("どくけし")};
    f.list.selected = 1;
    if (asked) {
      ASSERT_NE(front->widget(f.list), nullptr);
      EXPECT_FALSE(front->widget(f.list)->isVisible());
    }
    f.start_box.visible = false;
    f.list_box.visible = true;
    host.repaint();
    std::vector<QObject*> made_in_turn;
    for (Control* c : f.controls) {
      if (c->parent == &f.list_box) made_in_turn.push_back(front->widget(*c));
    }
    std::vector<QObject*> children;
    for (QObject* o : panel->children()) {
      if (o->isWidgetType()) children.push_back(o);
    }
    EXPECT_EQ(children, made_in_turn);
    auto* list = as<QListWidget>("list");
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->isVisible());
    EXPECT_EQ(list->geometry(), QRect(f.list.left, f.list.top, f.list.width, f.list.height));
    ASSERT_EQ(list->count(), 2);
    EXPECT_EQ(list->item(0)->text(), "やくそう");
    EXPECT_EQ(list->currentRow(), 1);
  }
}

// The detail pane shows all of a long text, and a portrait shown over it pushes the words beside
// it aside instead of covering them.
TEST_F(GuiFixture, TheDetailPaneShowsEveryLineAndNoPictureOverText) {
  front->start();
  auto& f = game->f;
  f.start_box.visible = false;
  f.list_box.visible = true;
  std::string long_text = "○やくそう\r\n\r\n○持ち数 > 3\r\n---------------------\r\n";
  for (int i = 0; i < 3; ++i) long_text += "むかしむかし、森のおくにすむ薬師が、旅人のためにつんだという、ふしぎな草。";
  long_text += "\r\n\r\n最後の行";
  f.list_l.caption = from_utf8(long_text);
  auto* pane = as<qt::LabelView>("list_l");
  const QRect portrait = w("nakama_cg")->geometry().translated(-pane->pos());
  for (bool with_portrait : {false, true}) {
    SCOPED_TRACE(with_portrait ? "with a portrait" : "text alone");
    f.nakama_cg.visible = with_portrait;
    host.repaint();
    const auto lines = pane->line_rects();
    ASSERT_GT(lines.size(), 8u);
    EXPECT_LE(lines.back().bottom(), pane->height()) << "the last line is cut off";
    for (const QRectF& line : lines) {
      EXPECT_LE(line.right(), pane->width() + 1);
      if (with_portrait && line.width() > 0) {
        EXPECT_FALSE(line.intersects(QRectF(portrait))) << "a line under the portrait";
      }
    }
  }
}

TEST_F(GuiFixture, StoryWindowFollowsTheModel) {
  front->start();
  EXPECT_FALSE(front->story_window()->isVisible());
  game->story.visible = true;
  game->f.visible = false;
  host.repaint();
  EXPECT_TRUE(front->story_window()->isVisible());
  EXPECT_FALSE(front->main_window()->isVisible());
  EXPECT_EQ(front->story_window()->size(), QSize(462, 131));
  game->story.visible = false;
  game->f.visible = true;
  host.repaint();
  EXPECT_FALSE(front->story_window()->isVisible());
  EXPECT_TRUE(front->main_window()->isVisible());
}

// The game's faces map to installed Japanese fonts that have the glyphs (a control takes its
// font when it is first on the screen).
TEST_F(GuiFixture, JapaneseFacesHaveGlyphs) {
  start_new_game();
  game->story.visible = true;
  host.repaint();
  struct Case {
    const Control* control;
    const char* family;
  };
  const Case cases[] = {{&game->f.moji_l, "IPAPGothic"}, {&game->story.moji, "IPAMincho"}};
  for (const Case& c : cases) {
    QWidget* wd = front->widget(*c.control);
    ASSERT_NE(wd, nullptr);
    EXPECT_EQ(QFontInfo(wd->font()).family(), c.family) << c.control->name;
    QFontMetrics fm(wd->font());
    for (char32_t ch : {U'ホ', U'冒', U'ｱ', U'★'}) EXPECT_TRUE(fm.inFontUcs4(ch)) << c.control->name;
  }
  EXPECT_TRUE(QFontInfo(front->widget(game->f.walk_b)->font()).bold());
  EXPECT_TRUE(QFontInfo(front->widget(game->f.walk_b)->font()).italic());
}

TEST(GaugeView, FilledWidth) {
  struct Case {
    int width;
    int32_t value, max;
    int filled;
  };
  const Case cases[] = {
      {100, 50, 100, 50},      {100, 0, 100, 0},
      {100, 100, 100, 100},    {100, 150, 100, 100},  // over max: full
      {100, -5, 100, 0},       {100, 10, 0, 0},
      {100, 10, -3, 0},  // no max: empty
      {181, 1, 3, 60},         {237, 2147483647, 2147483647, 237},
      {237, 1, 2147483647, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(qt::GaugeView::filled(c.width, c.value, c.max), c.filled) << c.width << " " << c.value << "/" << c.max;
  }
}

// Pictures scale with nearest neighbour: a stretched 2 x 2 checker stays two colours on HiDPI.
TEST(PictureView, StretchesWithoutBlur) {
  Canvas canvas(2, 2, 0xFF0000);
  canvas.fill({1, 0, 2, 1}, 0x0000FF);
  canvas.fill({0, 1, 1, 2}, 0x0000FF);
  qt::PictureView view(nullptr, canvas);
  view.set_look(QColor(Qt::black), true);
  view.resize(8, 8);
  QImage img(16, 16, QImage::Format_RGB32);
  img.setDevicePixelRatio(2.0);
  img.fill(Qt::white);
  view.render(&img);
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 16; ++x) {
      const QRgb want = ((x < 8) == (y < 8)) ? qRgb(255, 0, 0) : qRgb(0, 0, 255);
      ASSERT_EQ(img.pixel(x, y) & 0xFFFFFF, want & 0xFFFFFF) << x << "," << y;
    }
  }
}

}  // namespace
}  // namespace holon::test
