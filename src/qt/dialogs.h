// The game's message, confirmation and error boxes, in Japanese: はい(Y) / いいえ(N) / OK, Enter
// answers the default (はい, OK), Esc answers いいえ, and a long text wraps into balanced lines.
#pragma once

#include <QString>

class QFontMetrics;
class QWidget;

namespace holon::qt {

enum class BoxKind { Message, Question, Error, Warning, Information };

// Shows a modal box over `parent` (or on its own) and waits for the answer: true for はい or OK.
bool show_box(QWidget* parent, BoxKind kind, const QString& text);

// The width the text of a box is given: each paragraph on one line when it fits `max_width`
// pixels, else wrapped into lines of about equal length.
int balanced_text_width(const QString& text, const QFontMetrics& fm, int max_width);

}  // namespace holon::qt
