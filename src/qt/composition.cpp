#include "qt/composition.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QInputMethod>
#include <QInputMethodEvent>
#include <QLineEdit>

namespace holon::qt {

void Compositions::watch(QLineEdit* field) {
  field->installEventFilter(this);
  fields_.push_back({field, QString()});
}

bool Compositions::eventFilter(QObject* o, QEvent* e) {
  if (e->type() == QEvent::InputMethod) {
    for (Field& f : fields_) {
      if (f.edit == o) f.preedit = static_cast<QInputMethodEvent*>(e)->preeditString();
    }
  }
  return QObject::eventFilter(o, e);
}

bool Compositions::composing() const {
  for (const Field& f : fields_) {
    if (f.edit && !f.preedit.isEmpty()) return true;
  }
  return false;
}

bool Compositions::finish() {
  if (!composing()) return false;
  // The input method's own commit: its event reaches the field at once and clears the preedit.
  QGuiApplication::inputMethod()->commit();
  for (Field& f : fields_) {
    if (!f.edit || f.preedit.isEmpty()) continue;
    // No input method answered for it: the text as it is shown is what the player typed.
    QInputMethodEvent commit;
    commit.setCommitString(f.preedit);
    f.preedit.clear();
    QCoreApplication::sendEvent(f.edit, &commit);
  }
  QGuiApplication::inputMethod()->reset();
  return true;
}

}  // namespace holon::qt
