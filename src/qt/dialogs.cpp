#include "qt/dialogs.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QStringList>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <climits>

#include "qt/program_icon.h"
#include "qt/qt_front.h"

namespace holon::qt {
namespace {

// The widest text line a box holds: a little less than the game's window.
constexpr int kMaxTextWidth = 460;

QMessageBox::Icon icon_of(BoxKind kind) {
  switch (kind) {
    case BoxKind::Question: return QMessageBox::Question;
    case BoxKind::Error: return QMessageBox::Critical;
    case BoxKind::Warning: return QMessageBox::Warning;
    case BoxKind::Information: return QMessageBox::Information;
    case BoxKind::Message: break;
  }
  return QMessageBox::NoIcon;
}

}  // namespace

QString balance_lines(const QString& text, const QFontMetrics& fm, int max_width) {
  // Characters a line never starts with (closing marks and small kana of Japanese line breaking).
  static const QString kNoLineStart =
      QStringLiteral("、。，．・：；？！ー…‥」』）】〉》”’ぁぃぅぇぉっゃゅょゎァィゥェォッャュョヮ?!,.)");
  QStringList out;
  for (const QString& paragraph : text.split('\n')) {
    const int w = fm.horizontalAdvance(paragraph);
    if (w <= max_width) {
      out << paragraph;
      continue;
    }
    const int lines = (w + max_width - 1) / max_width;
    // Break where the k-th share of the paragraph's width ends, so there are exactly `lines`
    // lines of about equal width (a closing mark moves a break one character on).
    QString line;
    int done = 0, k = 1;
    for (const QChar c : paragraph) {
      const int cw = fm.horizontalAdvance(c);
      const int share = k < lines ? static_cast<int>(static_cast<long long>(w) * k / lines) : INT_MAX;
      if (done + cw > share && !line.isEmpty() && !kNoLineStart.contains(c)) {
        out << line;
        line.clear();
        ++k;
      }
      line += c;
      done += cw;
    }
    out << line;
  }
  return out.join('\n');
}

int box_text_limit(const QWidget* parent, int scale) {
  // Qt never makes a box wider than its screen less 480 pixels (at most 1000); the icon and the
  // margins take about 100 of that.
  int widest = kMaxTextWidth * scale;
  if (const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen()) {
    widest = std::min(widest, std::min(screen->availableGeometry().width() - 480, 1000) - 100);
  }
  return std::max(widest, 200);
}

bool show_box(QWidget* parent, BoxKind kind, const QString& text, int scale) {
  QMessageBox box(icon_of(kind), QString::fromUtf8(kAppTitle), text, QMessageBox::NoButton, parent);
  // A box before the first frame (the save folder in use) comes before the program's icon.
  if (QGuiApplication::windowIcon().isNull()) box.setWindowIcon(program_icon());
  // As large as the window it stands for.
  scale = std::max(scale, 1);
  if (scale > 1) {
    const QFont app = QApplication::font();
    QFont f = box.font();
    if (app.pixelSize() > 0) {
      f.setPixelSize(app.pixelSize() * scale);
    } else {
      f.setPointSizeF(app.pointSizeF() * scale);
    }
    box.setFont(f);
  }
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
  // The lines are broken here, balanced and never leaving a character alone, measured in the font
  // the box's text is drawn with; the box then only has to be as wide as the longest line.
  const auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
  const QFontMetrics fm(label ? label->font() : box.font());
  const QString lines = balance_lines(text, fm, box_text_limit(parent, scale));
  box.setText(lines);
  int longest = 0;
  for (const QString& line : lines.split('\n')) longest = std::max(longest, fm.horizontalAdvance(line));
  // Never narrower than the longest line, so the box does not break the lines again.
  box.setStyleSheet(QStringLiteral("QLabel#qt_msgbox_label { min-width: %1px; }").arg(longest + 4));
  // The keyboard goes to the box as soon as it is up: a window manager may leave a new window
  // without the focus (the first window of the program, shown before any other, or one that
  // opens while another has the focus), and Enter would then do nothing until a click.
  QTimer::singleShot(0, &box, [&box, yes] {
    if (!box.isVisible()) return;  // already answered
    box.raise();
    // Asked even when Qt counts the box active already: the window manager may have handed the
    // focus back since.
    if (QWindow* win = box.windowHandle()) win->requestActivate();
    yes->setFocus(Qt::ActiveWindowFocusReason);
  });
  box.exec();
  return box.clickedButton() == yes;
}

}  // namespace holon::qt
