#include "ui/ThemeIcons.h"

#include <QFile>
#include <QString>

namespace snapzel::ui {

QIcon ThemeIcon(const char* name) {
  const QString n = QString::fromLatin1(name);
  if (QIcon::hasThemeIcon(n)) return QIcon::fromTheme(n);
  const QString bundled = QStringLiteral(":/snapzel/icons/") + n + QStringLiteral(".svg");
  return QFile::exists(bundled) ? QIcon(bundled) : QIcon();
}

}  // namespace snapzel::ui
