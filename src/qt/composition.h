// What an input method is composing in the game's text fields. The game's buttons take the
// focus by Tab only, so a click never moves the focus and an input method would leave its
// composition open: a name being composed would be lost to the click. finish() ends it before
// a click, a key or a close acts: committed or cancelled as the input method decides, and
// taken as it is shown when no input method answers for it.
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <vector>

class QLineEdit;

namespace holon::qt {

class Compositions : public QObject {
 public:
  void watch(QLineEdit* field);
  // Ends every composition still open; true when one was.
  bool finish();
  bool composing() const;

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  struct Field {
    QPointer<QLineEdit> edit;
    QString preedit;
  };
  std::vector<Field> fields_;
};

}  // namespace holon::qt
