// The game's message, confirmation and error boxes, in Japanese: はい(Y) / いいえ(N) / OK, Enter
// answers the default (はい, OK), Esc answers いいえ, and a long text wraps into balanced lines.
#pragma once

#include <QString>

class QFontMetrics;
class QWidget;

namespace holon::qt {

enum class BoxKind { Message, Question, Error, Warning, Information };

// Shows a modal box over `parent` (or on its own) and waits for the answer: true for はい or OK.
// The box's text is drawn `scale` times the application's font, as large as a window at that
// scale. It takes the keyboard when it opens, its default button focused.
bool show_box(QWidget* parent, BoxKind kind, const QString& text, int scale = 1);

// The widest line of text a box over `parent` (a window at `scale`) can hold.
int box_text_limit(const QWidget* parent, int scale);

// The text with line breaks added: each paragraph wider than `max_width` is broken into lines of
// about equal width, never starting a line with a closing mark.
QString balance_lines(const QString& text, const QFontMetrics& fm, int max_width);

}  // namespace holon::qt
