#include "editor/EditorBackground.h"

#include <QApplication>
#include <QPainter>
#include <QPalette>

#include "core/Settings.h"
#include "core/SettingsKeys.h"

namespace snapzel {

QColor ColourFromSetting(int value) {
  const auto v = static_cast<uint32_t>(value);
  if ((v >> 24) == 0xFF) {
    // System colours of the desktop; the editor's default is the application work space.
    return QApplication::palette().color(QPalette::Dark);
  }
  return QColor(static_cast<int>(v & 0xFF), static_cast<int>((v >> 8) & 0xFF), static_cast<int>((v >> 16) & 0xFF));
}

EditorBackground ReadEditorBackground() {
  return {ReadSettingBool(key::BackgroundGrid), ColourFromSetting(ReadSetting(key::BackgroundColor))};
}

void PaintEditorBackground(QPainter& p, const QRect& area, const EditorBackground& background, QPoint origin) {
  if (!background.grid) {
    p.fillRect(area, background.colour);
    return;
  }
  constexpr int kSquare = 8;
  p.fillRect(area, Qt::white);
  const QColor grey(204, 204, 204);
  auto floorDiv = [](int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); };
  const int col0 = floorDiv(area.left() - origin.x(), kSquare);
  const int row0 = floorDiv(area.top() - origin.y(), kSquare);
  const int col1 = floorDiv(area.right() - origin.x(), kSquare);
  const int row1 = floorDiv(area.bottom() - origin.y(), kSquare);
  for (int row = row0; row <= row1; ++row)
    for (int col = col0; col <= col1; ++col)
      if ((row + col) & 1)
        p.fillRect(QRect(origin.x() + col * kSquare, origin.y() + row * kSquare, kSquare, kSquare) & area, grey);
}

}  // namespace snapzel
