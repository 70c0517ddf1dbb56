// The program carries its own icon: both windows and the boxes show it without an installed menu
// entry or icon theme.
#include <QApplication>
#include <QIcon>
#include <QImage>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include "gui_fixture.h"
#include "qt/dialogs.h"
#include "qt/program_icon.h"

namespace holon::test {
namespace {

// True when the picture has some opaque pixels (the face), not only the transparent ground.
bool drawn(const QIcon& icon, int size) {
  const QImage img = icon.pixmap(size, size).toImage();
  if (img.isNull()) return false;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x)
      if (qAlpha(img.pixel(x, y)) == 255) return true;
  return false;
}

// The icon of a box as it opens (the box is then closed).
QIcon icon_of_box(qt::BoxKind kind, const QString& text) {
  QIcon icon;
  QTimer::singleShot(0, [&] {
    QPointer<QMessageBox> box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    icon = box->windowIcon();
    box->reject();
  });
  qt::show_box(nullptr, kind, text);
  return icon;
}

TEST(ProgramIcon, HasEveryDesktopSize) {
  const QIcon icon = qt::program_icon();
  ASSERT_FALSE(icon.isNull()) << "the icon is not built into the program";
  for (const int size : {16, 24, 32, 48, 64, 128, 256}) {
    SCOPED_TRACE(size);
    EXPECT_TRUE(icon.availableSizes().contains(QSize(size, size)));
    EXPECT_TRUE(drawn(icon, size));
  }
}

TEST_F(GuiFixture, BothWindowsAndTheBoxesCarryTheProgramIcon) {
  qt::install_program_icon();
  front->start();
  const QIcon box_icon = icon_of_box(qt::BoxKind::Information, QStringLiteral("お知らせ"));
  for (const QIcon& icon : {front->main_window()->windowIcon(), front->story_window()->windowIcon(), box_icon}) {
    EXPECT_FALSE(icon.isNull());
    EXPECT_TRUE(drawn(icon, 32));
  }
  EXPECT_EQ(front->main_window()->windowTitle(), QStringLiteral("ホロン・ワークス ver1.0"));
  EXPECT_EQ(front->story_window()->windowTitle(), QStringLiteral("STORY"));
  QApplication::setWindowIcon(QIcon());  // as the other tests expect
}

// As the program starts: a box before the first frame carries the icon itself; the windows get
// it once the first frame is painted.
TEST_F(GuiFixture, TheIconComesAfterTheFirstFrameAndABoxBeforeItHasItsOwn) {
  QApplication::setWindowIcon(QIcon());
  qt::install_program_icon_after_first_frame();
  const QIcon box_icon = icon_of_box(qt::BoxKind::Warning, QStringLiteral("セーブフォルダは使われています"));
  EXPECT_TRUE(drawn(box_icon, 32));
  front->start();
  ASSERT_TRUE(QTest::qWaitFor([] { return !QApplication::windowIcon().isNull(); }, 5000));
  EXPECT_TRUE(drawn(front->main_window()->windowIcon(), 32));
  QApplication::setWindowIcon(QIcon());  // as the other tests expect
}

}  // namespace
}  // namespace holon::test
