// The window's settings: the file (round trip, broken or missing files), and the right-click
// menu and the M key that change the music's loudness and nothing else.
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <fstream>
#include <iterator>

#include <unistd.h>

#include "gui_fixture.h"
#include "qt/settings.h"

namespace holon::test {
namespace {

namespace fs = std::filesystem;
using qt::Settings;

TEST(SettingsFile, RoundTripsAndFallsBackToDefaultsOnAnythingBroken) {
  const fs::path dir = fs::temp_directory_path() / ("holon-settings-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  const fs::path file = dir / "holon" / "settings.conf";
  EXPECT_EQ(qt::load_settings(file), Settings{});  // missing: the defaults

  const Settings quiet{40, true};
  ASSERT_TRUE(qt::save_settings(file, quiet));
  EXPECT_EQ(qt::load_settings(file), quiet);
  const Settings own_font{100, false, 2, "/opt/sf/my font.sf2"};
  ASSERT_TRUE(qt::save_settings(file, own_font));
  EXPECT_EQ(qt::load_settings(file), own_font);
  const Settings fast_and_full{75, false, 1, "", true, 3};
  ASSERT_TRUE(qt::save_settings(file, fast_and_full));
  EXPECT_EQ(qt::load_settings(file), fast_and_full);
  ASSERT_TRUE(qt::save_settings(file, quiet));
  // Nothing but the file itself is left beside it (no temporary file).
  EXPECT_EQ(std::distance(fs::directory_iterator(file.parent_path()), fs::directory_iterator()), 1);

  const struct {
    const char* name;
    std::string bytes;
    Settings expected;
  } kCases[] = {
      {"empty", "", Settings{}},
      {"garbage", "\x01\x02\xff\n====\nvolume\n", Settings{}},
      {"out of range", "volume=150\nmuted=2\nfull_screen=2\nmessage_speed=4\n", Settings{}},
      {"not numbers", "volume=loud\nmuted=yes\n", Settings{}},
      {"one good value", "volume=-1\nvolume=30\nunknown=5\n", Settings{30, false}},
      {"CR LF", "volume=70\r\nmuted=1\r\n", Settings{70, true}},
      {"a huge line", std::string(1 << 20, 'x') + "\nvolume=20\n", Settings{20, false}},
      {"a soundfont as it stands", "soundfont=/home/ひかり/My Fonts/gm=1.sf3\r\n",
       Settings{100, false, 0, "/home/ひかり/My Fonts/gm=1.sf3"}},
  };
  for (const auto& c : kCases) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << c.bytes;
    EXPECT_EQ(qt::load_settings(file), c.expected) << c.name;
  }
  fs::remove(file);
  fs::create_directories(file);  // a folder where the file should be
  EXPECT_EQ(qt::load_settings(file), Settings{});
  EXPECT_FALSE(qt::save_settings(file, quiet));
  std::ofstream(dir / "plain") << "x";
  EXPECT_FALSE(qt::save_settings(dir / "plain" / "settings.conf", quiet));  // its folder is a file
  fs::remove_all(dir);
}

// Chooses the menu entry `path` ("音楽の音量/50%") of the settings menu opened by a right click.
void choose_from_menu(QWidget* win, const QStringList& path) {
  QTimer::singleShot(0, [path] {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr) << "no menu";
    QMenu* at = menu;
    for (int i = 0; i < path.size(); ++i) {
      QAction* found = nullptr;
      for (QAction* a : at->actions()) {
        if (a->text() == path[i]) found = a;
      }
      ASSERT_NE(found, nullptr) << path[i].toStdString();
      if (i + 1 < path.size()) {
        at = found->menu();
        ASSERT_NE(at, nullptr);
      } else {
        found->trigger();
      }
    }
    menu->close();
  });
  emit win->customContextMenuRequested(QPoint(10, 10));
}

// The texts of the entries of the submenu at `path` of the settings menu.
QStringList menu_entries(QWidget* win, const QStringList& path) {
  QStringList out;
  QTimer::singleShot(0, [path, &out] {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr) << "no menu";
    QMenu* at = menu;
    for (const QString& step : path) {
      QMenu* next = nullptr;
      for (QAction* a : at->actions()) {
        if (a->text() == step) next = a->menu();
      }
      ASSERT_NE(next, nullptr) << step.toStdString();
      at = next;
    }
    for (QAction* a : at->actions()) {
      if (!a->isSeparator()) out << a->text();
    }
    menu->close();
  });
  emit win->customContextMenuRequested(QPoint(10, 10));
  return out;
}

TEST_F(GuiFixture, TheMenuAndTheMKeySetTheMusicsLoudnessAndRememberIt) {
  const fs::path file = dir / "config" / "settings.conf";
  ASSERT_TRUE(qt::save_settings(file, Settings{75, false}));
  front->use_settings(file);
  front->start();
  EXPECT_DOUBLE_EQ(host.music().level(), 0.75);

  QWidget* win = front->main_window();
  choose_from_menu(win, {"音楽の音量", "50%"});
  EXPECT_DOUBLE_EQ(host.music().level(), 0.5);
  EXPECT_EQ(qt::load_settings(file), (Settings{50, false}));

  QTest::keyClick(win, Qt::Key_M);
  EXPECT_DOUBLE_EQ(host.music().level(), 0.0);
  EXPECT_EQ(qt::load_settings(file), (Settings{50, true}));
  EXPECT_TRUE(front->notice().contains(QStringLiteral("M キー"))) << front->notice().toStdString();
  choose_from_menu(win, {"音楽を消す"});  // unticks it
  EXPECT_DOUBLE_EQ(host.music().level(), 0.5);
  EXPECT_EQ(qt::load_settings(file), (Settings{50, false}));

  // M typed into a name field is a letter of the name, not the mute key.
  host.answers = {true};
  click("Button40");
  type_into("name_box2", QStringLiteral("M"));
  EXPECT_DOUBLE_EQ(host.music().level(), 0.5);
}

// A notice (here the mute's) passes over the foot of the side picture, at every scale: never
// over the status panel, the message line or the command buttons.
TEST_F(GuiFixture, NoticesLeaveTheStatusPanelClear) {
  front->start();
  start_new_game();
  QWidget* win = front->main_window();
  for (int scale : {1, 2}) {
    SCOPED_TRACE(scale);
    front->set_scale(scale);
    QTest::keyClick(win, Qt::Key_M);
    const QLabel* notice = nullptr;
    for (const QLabel* l : win->findChildren<QLabel*>()) {
      if (l->isVisible() && l->text() == front->notice()) notice = l;
    }
    ASSERT_NE(notice, nullptr);
    const QRect at(notice->mapTo(win, QPoint(0, 0)), notice->size());
    QWidget* pic = w("side_cg");
    EXPECT_TRUE(QRect(pic->mapTo(win, QPoint(0, 0)), pic->size()).contains(at)) << at.x() << "," << at.y();
    for (const char* name : {"Label7", "walk_b", "tanken_l"}) {
      QWidget* other = w(name);
      EXPECT_FALSE(QRect(other->mapTo(win, QPoint(0, 0)), other->size()).intersects(at)) << name;
    }
    QTest::keyClick(win, Qt::Key_M);  // the music back on for the next round
  }
}

// The window at ×2 and ×3: the same layout at a whole multiple, the model's coordinates unchanged,
// pixel art enlarged pixel by pixel, text drawn at the larger size; chosen from the menu or with
// Ctrl+number and remembered.
TEST_F(GuiFixture, TheWindowScalesByWholeNumbersAndRemembersIt) {
  const fs::path file = dir / "config" / "settings.conf";
  ASSERT_TRUE(qt::save_settings(file, Settings{100, false, 1}));
  front->use_settings(file);
  front->start();
  QWidget* win = front->main_window();
  ASSERT_EQ(win->size(), QSize(580, 443));
  const QRect one = w("Button40")->geometry();
  const QImage at_one = win->grab().toImage();

  choose_from_menu(win, {"画面の大きさ", "×2"});
  EXPECT_EQ(front->scale(), 2);
  EXPECT_EQ(win->size(), QSize(1160, 886));
  EXPECT_EQ(win->minimumSize(), win->maximumSize());  // still fixed
  EXPECT_EQ(w("Button40")->geometry(), QRect(one.topLeft() * 2, one.size() * 2));
  EXPECT_EQ(game->f.Button40.left, one.left());  // the game's own coordinates
  EXPECT_EQ(qt::load_settings(file).scale, 2);
  // The title picture: every game pixel is a 2 x 2 block of the same colour.
  const QImage at_two = win->grab().toImage();
  const QRect title = w("title_cg")->geometry();
  for (int y = title.top() / 2 + 10; y < title.top() / 2 + 40; ++y) {
    for (int x = title.left() / 2 + 10; x < title.left() / 2 + 40; ++x) {
      const QRgb c = at_one.pixel(x, y);
      for (QPoint d : {QPoint(0, 0), QPoint(1, 0), QPoint(0, 1), QPoint(1, 1)}) {
        ASSERT_EQ(at_two.pixel(QPoint(x, y) * 2 + d), c) << x << "," << y;
      }
    }
  }
  // Text is drawn at the larger size, not enlarged: its font is twice as large.
  EXPECT_EQ(w("Button40")->font().pixelSize(), 2 * game->f.Button40.font.px);

  // x3 (1 740 x 1 329) does not fit the test's 1 920 x 1 080 screen: not offered, and Ctrl+3
  // leaves the window as it is.
  ASSERT_EQ(win->screen()->availableGeometry().size(), QSize(1920, 1080));
  EXPECT_EQ(menu_entries(win, {"画面の大きさ"}), (QStringList{"×1", "×2", "全画面"}));
  QTest::keyClick(win, Qt::Key_3, Qt::ControlModifier);
  EXPECT_EQ(win->size(), QSize(1160, 886));
  EXPECT_EQ(qt::load_settings(file).scale, 2);
  QTest::keyClick(win, Qt::Key_1, Qt::ControlModifier);
  EXPECT_EQ(win->size(), QSize(580, 443));
  EXPECT_EQ(qt::load_settings(file).scale, 1);
  EXPECT_TRUE(host.errors.empty()) << host.errors.front();
}

// F11: the screen filled, the game in the middle at the largest whole scale, black around; kept
// across a restart; F11 again gives the window back at its chosen scale.
TEST_F(GuiFixture, FullScreenCentresTheGameAtTheLargestScale) {
  const fs::path file = dir / "config" / "settings.conf";
  ASSERT_TRUE(qt::save_settings(file, Settings{100, false, 1}));
  front->use_settings(file);
  front->start();
  QWidget* win = front->main_window();
  auto in_window = [&](const char* name) { return QRect(w(name)->mapTo(win, QPoint(0, 0)), w(name)->size()); };
  const QRect one = in_window("Button40");
  QTest::keyClick(win, Qt::Key_F11);
  ASSERT_TRUE(front->full_screen());
  ASSERT_TRUE(QTest::qWaitFor([&] { return win->isFullScreen(); }, 2000));
  const QSize screen = win->screen()->geometry().size();
  ASSERT_TRUE(QTest::qWaitFor([&] { return win->size() == screen; }, 2000));
  const int k = std::min(screen.width() / 580, screen.height() / 443);
  ASSERT_GE(k, 1);
  EXPECT_EQ(front->scale(), k);
  const QPoint origin((screen.width() - 580 * k) / 2, (screen.height() - 443 * k) / 2);
  EXPECT_EQ(in_window("Button40"), QRect(one.topLeft() * k + origin, one.size() * k));
  if (origin.x() > 0) {
    const QImage shot = win->grab().toImage();
    EXPECT_EQ(shot.pixel(origin.x() / 2, screen.height() / 2), qRgb(0, 0, 0));  // black around
  }
  // What lies beyond the game's edge stays out of sight in the black, and out of Tab.
  EXPECT_FALSE(w("story_group")->isVisible());
  EXPECT_FALSE(w("Button2")->isVisible());
  EXPECT_EQ(w("Button53")->focusPolicy(), Qt::NoFocus);
  EXPECT_TRUE(qt::load_settings(file).full_screen);

  // The next start opens in full screen, as the player left it.
  front = std::make_unique<qt::QtFront>(*game, host);
  front->use_settings(file);
  front->start();
  win = front->main_window();
  EXPECT_TRUE(front->full_screen());
  ASSERT_TRUE(QTest::qWaitFor([&] { return win->isFullScreen() && win->size() == screen; }, 2000));
  EXPECT_EQ(front->scale(), k);

  QTest::keyClick(win, Qt::Key_F11);
  EXPECT_FALSE(front->full_screen());
  EXPECT_TRUE(QTest::qWaitFor([&] { return !win->isFullScreen(); }, 2000));
  EXPECT_EQ(front->scale(), 1);
  EXPECT_EQ(in_window("Button40"), one);
  EXPECT_EQ(win->minimumSize(), win->maximumSize());
  EXPECT_FALSE(w("Button2")->isVisible());  // beyond the edge again: out of sight in the window too
  EXPECT_FALSE(qt::load_settings(file).full_screen);
  EXPECT_TRUE(host.errors.empty()) << host.errors.front();
}

}  // namespace
}  // namespace holon::test
