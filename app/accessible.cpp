#include "app/accessible.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

namespace velmora {
namespace {

QAccessibleInterface* RoleOf(const QString& className, QObject* object) {
  if (object == nullptr || !object->isWidgetType()) return nullptr;
  auto* widget = static_cast<QWidget*>(object);
  if (className == "velmora::TMForm" || className == "velmora::HelpWindow") {
    return new QAccessibleWidget(widget, QAccessible::Window);
  }
  if (className == "velmora::GradientPanel")
    return new QAccessibleWidget(widget, QAccessible::Pane);
  return nullptr;
}

}  // namespace

QString WithoutKeyMark(const QString& text) {
  QString read;
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (text[i] == '&' && i + 1 < text.size()) ++i;  // "&&" reads as one '&'
    read += text[i];
  }
  return read;
}

void NameByLabel(QLabel* label, QWidget* control) {
  label->setBuddy(control);
  // An arrow drawn with dashes ("en: ------->") points at the box; it is
  // not read.
  QString name = WithoutKeyMark(label->text());
  while (!name.isEmpty() && QString("-> ").contains(name.back())) name.chop(1);
  control->setAccessibleName(name);
  // An editable box's text is read on its own too.
  if (auto* box = qobject_cast<QComboBox*>(control); box != nullptr && box->lineEdit() != nullptr)
    box->lineEdit()->setAccessibleName(name);
}

void InstallAccessibleRoles() {
  static const bool installed = [] {
    QAccessible::installFactory(&RoleOf);
    return true;
  }();
  (void)installed;
}

}  // namespace velmora
