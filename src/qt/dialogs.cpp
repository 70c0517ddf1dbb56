#include "qt/dialogs.h"

#include <QFontMetrics>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QStringList>
#include <algorithm>

#include "qt/qt_front.h"

namespace holon::qt {
namespace {

// The widest text line a box holds: a little less than the game's window.
constexpr int kMaxTextWidth = 460;

QMessageBox::Icon icon_of(BoxKind kind) {
  switch (kind) {
    case BoxKind::Question:
      return QMessageBox::Question;
    case BoxKind::Error:
      return QMessageBox::Critical;
    case BoxKind::Warning:
      return QMessageBox::Warning;
    case BoxKind::Information:
      return QMessageBox::Information;
    case BoxKind::Message:
      break;
  }
  return QMessageBox::NoIcon;
}

}  // namespace

int balanced_text_width(const QString& text, const QFontMetrics& fm, int max_width) {
  int width = 0;
  for (const QString& paragraph : text.split('\n')) {
    const int w = fm.horizontalAdvance(paragraph);
    const int lines = std::max(1, (w + max_width - 1) / max_width);
    // Japanese wraps between any two characters: one more character's room keeps the last
    // one from falling onto a line of its own.
    const int per_line = lines == 1 ? w : (w + lines - 1) / lines + fm.horizontalAdvance(QChar(0x3042));
    width = std::max(width, std::min(per_line, max_width));
  }
  return width;
}

bool show_box(QWidget* parent, BoxKind kind, const QString& text) {
  QMessageBox box(icon_of(kind), QString::fromUtf8(kAppTitle), text, QMessageBox::NoButton, parent);
  QPushButton* yes = nullptr;
  QPushButton* no = nullptr;
  if (kind == BoxKind::Question) {
    // The letter alone answers too, as the mnemonic shown says.
    yes = box.addButton(QStringLiteral("はい(&Y)"), QMessageBox::YesRole);
    no = box.addButton(QStringLiteral("いいえ(&N)"), QMessageBox::NoRole);
    box.setEscapeButton(no);
  } else {
    yes = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    box.setEscapeButton(yes);
  }
  box.setDefaultButton(yes);
  // Measured in the font the box's text label is drawn with, a few pixels to spare for rounding.
  const auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
  const QFontMetrics fm(label ? label->font() : box.font());
  const int width = balanced_text_width(text, fm, kMaxTextWidth) + 4;
  // Fixed, so the box neither stretches the text into one long line and a stray character nor
  // squeezes it.
  box.setStyleSheet(QStringLiteral("QLabel#qt_msgbox_label { min-width: %1px; max-width: %1px; }").arg(width));
  box.exec();
  return box.clickedButton() == yes;
}

}  // namespace holon::qt
