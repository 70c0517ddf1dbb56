// The game's boxes as the player meets them: Japanese buttons, the keys that answer them, and
// texts that wrap into balanced lines.
#include <QAbstractButton>
#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <functional>

#include "gui_fixture.h"
#include "qt/dialogs.h"

namespace holon::test {
namespace {

using qt::BoxKind;

// Shows a box and, once it is up, hands it to `act` (which must answer it).
bool answer_box(BoxKind kind, const QString& text, std::function<void(QMessageBox&)> act) {
  QTimer::singleShot(0, [act] {
    QPointer<QMessageBox> box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr) << "no box shown";
    act(*box);
    // A mnemonic answers after the button's short press animation.
    const bool answered = QTest::qWaitFor([&] { return !box || !box->isVisible(); }, 1000);
    EXPECT_TRUE(answered) << "the box was not answered";
    if (box && box->isVisible()) box->reject();  // never leave the test waiting
  });
  return qt::show_box(nullptr, kind, text);
}

QStringList button_texts(const QMessageBox& box) {
  QStringList out;
  for (QAbstractButton* b : box.buttons()) out << b->text();
  out.sort();
  return out;
}

TEST(Dialogs, SpeakJapaneseAndAnswerToTheKeysTheyShow) {
  const struct {
    const char* name;
    BoxKind kind;
    std::function<void(QMessageBox&)> press;
    bool answer;
  } kCases[] = {
      {"Enter answers yes", BoxKind::Question, [](QMessageBox& b) { QTest::keyClick(&b, Qt::Key_Return); }, true},
      {"Esc answers no", BoxKind::Question, [](QMessageBox& b) { QTest::keyClick(&b, Qt::Key_Escape); }, false},
      {"Y answers yes", BoxKind::Question, [](QMessageBox& b) { QTest::keyClick(&b, Qt::Key_Y); }, true},
      {"N answers no", BoxKind::Question, [](QMessageBox& b) { QTest::keyClick(&b, Qt::Key_N); }, false},
      {"the close box answers no", BoxKind::Question, [](QMessageBox& b) { b.close(); }, false},
      {"Enter closes a message", BoxKind::Message, [](QMessageBox& b) { QTest::keyClick(&b, Qt::Key_Return); }, true},
      {"Esc closes an error", BoxKind::Error, [](QMessageBox& b) { QTest::keyClick(&b, Qt::Key_Escape); }, true},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    QStringList shown;
    const bool answer = answer_box(c.kind, QStringLiteral("よろしいですか？"), [&](QMessageBox& b) {
      shown = button_texts(b);
      EXPECT_EQ(b.windowTitle(), QStringLiteral("ホロン・ワークス"));
      c.press(b);
    });
    EXPECT_EQ(answer, c.answer);
    EXPECT_EQ(shown, c.kind == BoxKind::Question ? QStringList({"いいえ(&N)", "はい(&Y)"}) : QStringList({"OK"}));
  }
}

TEST(Dialogs, LongTextsWrapIntoBalancedLines) {
  const QString question = QStringLiteral("新しくゲームをはじめます。もし過去のデータがある場合は消去されます。はじめますか？");
  for (const QString& text : {question, question + question, question + question + question}) {
    SCOPED_TRACE(text.size());
    answer_box(BoxKind::Question, text, [&](QMessageBox& b) {
      auto* label = b.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
      ASSERT_NE(label, nullptr);
      const QFontMetrics fm(label->font());
      const int full = fm.horizontalAdvance(text);
      const int expected_lines = (full + 459) / 460;
      const int lines = (label->heightForWidth(label->width()) + fm.lineSpacing() / 2) / fm.lineSpacing();
      EXPECT_EQ(lines, expected_lines) << "width " << label->width() << " of " << full;
      // Lines of about equal length: none is left with a character or two.
      EXPECT_LE(label->width(), full / expected_lines + 2 * fm.horizontalAdvance(QChar(0x3042)) + 4);
      QTest::keyClick(&b, Qt::Key_Escape);
    });
  }

  // The width: one line when it fits, else lines of about equal length.
  const QFontMetrics fm(QApplication::font());
  const int w = fm.horizontalAdvance(question);
  EXPECT_EQ(qt::balanced_text_width(QStringLiteral("はい"), fm, 400), fm.horizontalAdvance(QStringLiteral("はい")));
  const int two = qt::balanced_text_width(question, fm, w - 1);
  EXPECT_GE(two, (w + 1) / 2);
  EXPECT_LT(two, (w + 1) / 2 + 2 * fm.horizontalAdvance(QChar(0x3042)));
  // Each paragraph is measured apart; the widest decides.
  EXPECT_EQ(qt::balanced_text_width(QStringLiteral("あ\nはい"), fm, 400), fm.horizontalAdvance(QStringLiteral("はい")));
}

}  // namespace
}  // namespace holon::test
