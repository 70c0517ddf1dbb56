// A box takes the keyboard when it opens, even where the window manager leaves the focus with
// the window that had it, and it is drawn as large as the window it opens over.
#include <QAbstractButton>
#include <QApplication>
#include <QFontInfo>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include "gui_fixture.h"
#include "qt/dialogs.h"
#include "text/sjis.h"

namespace holon::test {
namespace {

using qt::BoxKind;

// Answers the box still open (never leaves a test waiting).
void close_if_open(QMessageBox* box) {
  if (box && box->isVisible()) box->reject();
}

TEST(BoxKeyboard, TheOpeningBoxTakesTheKeyboardFromTheWindowThatHadIt) {
  // The window that has the keyboard when the box opens: the game's own, or another program's.
  QWidget other;
  other.resize(200, 100);
  other.show();
  other.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&other));

  const BoxKind kKinds[] = {BoxKind::Question, BoxKind::Message, BoxKind::Error, BoxKind::Warning,
                            BoxKind::Information};
  for (const BoxKind kind : kKinds) {
    SCOPED_TRACE(static_cast<int>(kind));
    bool active = false, default_focused = false;
    QTimer::singleShot(0, [&] {
      QPointer<QMessageBox> box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      ASSERT_NE(box, nullptr) << "no box shown";
      // As a window manager that does not focus a new window: the keyboard goes back to `other`.
      other.windowHandle()->requestActivate();
      QTimer::singleShot(0, [&, box] {
        QCoreApplication::processEvents();  // every activation asked so far has arrived
        if (!box) return;
        active = QApplication::activeWindow() == box;
        default_focused = QApplication::focusWidget() && QApplication::focusWidget() == box->defaultButton();
        // Enter where the keyboard is answers the box.
        if (default_focused) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        close_if_open(box);
      });
    });
    const bool answer = qt::show_box(nullptr, kind, QStringLiteral("よろしいですか？"));
    EXPECT_TRUE(active) << "the box is not the active window";
    EXPECT_TRUE(default_focused) << "the default button has not the keyboard";
    EXPECT_TRUE(answer) << "Enter did not answer the default";
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
  }
}

// A box the game opens through its host, over the main window at a scale.
struct Seen {
  int text_px = 0, button_px = 0, height = 0;
};

class BoxScale : public GuiFixture {
 protected:
  Seen box_at(int scale) {
    front->set_scale(scale);
    Seen seen;
    QTimer::singleShot(0, [&] {
      QPointer<QMessageBox> box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      ASSERT_NE(box, nullptr) << "no box shown";
      if (const auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))) {
        seen.text_px = QFontInfo(label->font()).pixelSize();
      }
      if (QAbstractButton* b = box->defaultButton()) seen.button_px = QFontInfo(b->font()).pixelSize();
      seen.height = box->height();
      close_if_open(box);
    });
    host.qt::QtHost::message_box(SJ("名前を入力せよ"));
    return seen;
  }
};

TEST_F(BoxScale, ABoxIsAsLargeAsTheWindowItOpensOver) {
  front->start();
  const Seen one = box_at(1);
  ASSERT_GT(one.text_px, 0);
  EXPECT_EQ(one.text_px, QFontInfo(QApplication::font()).pixelSize());
  for (const int k : {2, 3}) {
    SCOPED_TRACE(k);
    const Seen big = box_at(k);
    EXPECT_EQ(big.text_px, one.text_px * k);
    EXPECT_EQ(big.button_px, one.button_px * k);
    EXPECT_GT(big.height, one.height);
  }
}

}  // namespace
}  // namespace holon::test
