#include "ui/ColorDialog.h"

#include <QColorDialog>

#include "ui/SystemColors.h"

namespace snapzel::ui {
namespace {

ColorDialogFunction& Installed() {
  static ColorDialogFunction dialog;
  return dialog;
}

}  // namespace

void SetColorDialog(ColorDialogFunction dialog) { Installed() = std::move(dialog); }

std::optional<ColorValue> ChooseColor(QWidget* parent, ColorValue start) {
  if (Installed()) return Installed()(parent, start);
  const QColor c = QColorDialog::getColor(ToQColor(start), parent);
  if (!c.isValid()) return std::nullopt;
  return FromQColor(c);
}

}  // namespace snapzel::ui
