#include "qt/program_icon.h"

#include <QDirIterator>
#include <QGuiApplication>

namespace holon::qt {

QIcon program_icon() {
  // One picture a size (NxN/apps/holon.png), as in an icon theme.
  QIcon icon;
  QDirIterator it(QStringLiteral(":/holon/icon"), {QStringLiteral("holon.png")}, QDir::Files,
                  QDirIterator::Subdirectories);
  while (it.hasNext()) icon.addFile(it.next());
  return icon;
}

void install_program_icon() { QGuiApplication::setWindowIcon(program_icon()); }

}  // namespace holon::qt
