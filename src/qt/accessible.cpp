#include "qt/accessible.h"

#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QAccessibleWidget>

#include "qt/views.h"

namespace holon::qt {
namespace {

// A widget with a role, named by what it shows (its text, caption or title).
class NamedAccessible : public QAccessibleWidget {
 public:
  using Name = QString (*)(const QWidget*);
  NamedAccessible(QWidget* w, QAccessible::Role role, Name name) : QAccessibleWidget(w, role), name_(name) {}
  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Name) return name_(widget());
    return QAccessibleWidget::text(t);
  }

 private:
  Name name_;
};

class GaugeAccessible : public QAccessibleWidget, public QAccessibleValueInterface {
 public:
  explicit GaugeAccessible(GaugeView* w) : QAccessibleWidget(w, QAccessible::ProgressBar) {}
  void* interface_cast(QAccessible::InterfaceType t) override {
    if (t == QAccessible::ValueInterface) return static_cast<QAccessibleValueInterface*>(this);
    return QAccessibleWidget::interface_cast(t);
  }
  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Value) return QStringLiteral("%1 / %2").arg(gauge()->value()).arg(gauge()->max());
    return QAccessibleWidget::text(t);
  }
  QVariant currentValue() const override { return gauge()->value(); }
  void setCurrentValue(const QVariant&) override {}  // the game sets it, never the reader
  QVariant maximumValue() const override { return gauge()->max(); }
  QVariant minimumValue() const override { return 0; }
  QVariant minimumStepSize() const override { return 1; }

 private:
  GaugeView* gauge() const { return static_cast<GaugeView*>(widget()); }
};

// Our widget classes have no meta-object of their own: they are told apart by their type.
QAccessibleInterface* factory(const QString& class_name, QObject* object) {
  (void)class_name;
  using A = QAccessible;
  if (auto* a = dynamic_cast<Announcer*>(object)) {
    return new NamedAccessible(a, A::Notification,
                               [](const QWidget* w) { return static_cast<const Announcer*>(w)->text(); });
  }
  if (auto* l = dynamic_cast<LabelView*>(object)) {
    return new NamedAccessible(l, A::StaticText,
                               [](const QWidget* w) { return static_cast<const LabelView*>(w)->text(); });
  }
  if (auto* p = dynamic_cast<PanelView*>(object)) {
    return new NamedAccessible(p, A::Grouping,
                               [](const QWidget* w) { return static_cast<const PanelView*>(w)->caption(); });
  }
  if (auto* g = dynamic_cast<GaugeView*>(object)) return new GaugeAccessible(g);
  if (auto* w = dynamic_cast<FormWindow*>(object)) {
    return new NamedAccessible(w, A::Window, [](const QWidget* f) { return f->windowTitle(); });
  }
  if (auto* p = dynamic_cast<PictureView*>(object)) return new QAccessibleWidget(p, QAccessible::Graphic);
  return nullptr;
}

}  // namespace

Announcer::Announcer(QWidget* window) : QWidget(window) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setFocusPolicy(Qt::NoFocus);
  setGeometry(0, 0, 1, 1);  // a pixel, never painted: a reader counts nothing smaller as showing
  hide();
}

void Announcer::say(const QString& text) {
  text_ = text;
  hide();
  show();  // shown again: the reader is told of a notification with this text
  QAccessibleEvent e(this, QAccessible::NameChanged);
  QAccessible::updateAccessibility(&e);
}

void install_accessibility() {
  static bool installed = false;  // Qt keeps its factories for the process
  if (installed) return;
  installed = true;
  QAccessible::installFactory(factory);
}

void connect_screen_reader() {
  install_accessibility();
  (void)QAccessible::isActive();
}

}  // namespace holon::qt
