#include "ui/SystemFont.h"

#include <QFontDatabase>
#include <QWidget>

#include "core/WindowFont.h"

namespace snapzel::ui {
namespace {

constexpr bool kModernDesktop = true;

}  // namespace

void ApplySystemFont(QWidget* window) {
  QFont desktop = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
  WindowFont chosen = ChooseWindowFont(kModernDesktop, {desktop.family().toStdString(), desktop.pointSizeF()});
  QString face = QString::fromStdString(chosen.face);
  auto restyle = [&](QFont f) {
    f.setFamilies({face});
    if (chosen.pointSize > 0) f.setPointSizeF(chosen.pointSize);
    return f;
  };
  window->setFont(restyle(window->font()));
  // Children without a font of their own inherit the window's; pop-up windows do not.
  for (QWidget* child : window->findChildren<QWidget*>()) {
    if (child->isWindow() || child->testAttribute(Qt::WA_SetFont)) child->setFont(restyle(child->font()));
  }
}

bool ToolWindowTitleBold() { return snapzel::ToolWindowTitleBold(kModernDesktop); }

}  // namespace snapzel::ui
