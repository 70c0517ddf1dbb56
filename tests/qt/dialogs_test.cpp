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
  const QString question =
      QStringLiteral("新しくゲームをはじめます。もし過去のデータがある場合は消去されます。はじめますか？");
  for (const QString& text : {question, question + question, question + question + question}) {
    SCOPED_TRACE(text.size());
    answer_box(BoxKind::Question, text, [&](QMessageBox& b) {
      auto* label = b.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
      ASSERT_NE(label, nullptr);
      const QFontMetrics fm(label->font());
      const int full = fm.horizontalAdvance(text);
      const int limit = qt::box_text_limit(nullptr, 1);
      const QStringList lines = label->text().split('\n');
      EXPECT_EQ(lines.size(), (full + limit - 1) / limit);
      EXPECT_EQ(lines.join(QString()), text);  // only line breaks were added
      for (const QString& line : lines) {
        // Lines of about equal length: none is left with a character or two, none is cut.
        EXPECT_GE(fm.horizontalAdvance(line), full / lines.size() - 2 * fm.horizontalAdvance(QChar(0x3042)));
        EXPECT_LE(fm.horizontalAdvance(line), label->width());
      }
      QTest::keyClick(&b, Qt::Key_Escape);
    });
  }

  // Each paragraph is balanced apart; a line never starts with a closing mark.
  const QFontMetrics fm(QApplication::font());
  EXPECT_EQ(qt::balance_lines(QStringLiteral("はい"), fm, 400), QStringLiteral("はい"));
  const QString wide = QStringLiteral("あいうえおかきくけこ。さしすせそ");
  const QString broken = qt::balance_lines(wide + QStringLiteral("\nみじかい"), fm, fm.horizontalAdvance(wide) - 1);
  const QStringList parts = broken.split('\n');
  ASSERT_EQ(parts.size(), 3);
  EXPECT_EQ(parts[2], QStringLiteral("みじかい"));
  EXPECT_FALSE(parts[1].startsWith(QChar(0x3002)));  // not "。"
}

}  // namespace
}  // namespace holon::test
