#include "qt/accessible.h"

#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QAccessibleWidget>

#include "qt/views.h"

namespace holon::qt {
namespace {

class LabelAccessible : public QAccessibleWidget {
 public:
  explicit LabelAccessible(LabelView* w) : QAccessibleWidget(w, QAccessible::StaticText) {}
  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Name) return static_cast<LabelView*>(widget())->text();
    return QAccessibleWidget::text(t);
  }
};

class PanelAccessible : public QAccessibleWidget {
 public:
  explicit PanelAccessible(PanelView* w) : QAccessibleWidget(w, QAccessible::Grouping) {}
  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Name) return static_cast<PanelView*>(widget())->caption();
    return QAccessibleWidget::text(t);
  }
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

class WindowAccessible : public QAccessibleWidget {
 public:
  explicit WindowAccessible(FormWindow* w) : QAccessibleWidget(w, QAccessible::Window) {}
  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Name) return widget()->windowTitle();
    return QAccessibleWidget::text(t);
  }
};

class AnnouncerAccessible : public QAccessibleWidget {
 public:
  explicit AnnouncerAccessible(Announcer* w) : QAccessibleWidget(w, QAccessible::Notification) {}
  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Name) return static_cast<Announcer*>(widget())->text();
    return QAccessibleWidget::text(t);
  }
};

// Our widget classes have no meta-object of their own: they are told apart by their type.
QAccessibleInterface* factory(const QString& class_name, QObject* object) {
  (void)class_name;
  if (auto* a = dynamic_cast<Announcer*>(object)) return new AnnouncerAccessible(a);
  if (auto* l = dynamic_cast<LabelView*>(object)) return new LabelAccessible(l);
  if (auto* p = dynamic_cast<PanelView*>(object)) return new PanelAccessible(p);
  if (auto* g = dynamic_cast<GaugeView*>(object)) return new GaugeAccessible(g);
  if (auto* w = dynamic_cast<FormWindow*>(object)) return new WindowAccessible(w);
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

}  // namespace holon::qt
