#include "editor/EditorBackground.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPalette>

#include "core/Settings.h"
#include "core/SettingsKeys.h"

namespace snapzel {
namespace {

// The chequer as a brush: a tile of four squares, laid from the painter's brush origin.
const QBrush& ChequerBrush() {
  static const QBrush brush = [] {
    constexpr int kSquare = 8;
    QImage tile(2 * kSquare, 2 * kSquare, QImage::Format_RGB32);
    tile.fill(Qt::white);
    const QColor grey(204, 204, 204);
    for (int y = 0; y < tile.height(); ++y)
      for (int x = 0; x < tile.width(); ++x)
        if ((x / kSquare + y / kSquare) & 1) tile.setPixelColor(x, y, grey);
    return QBrush(tile);
  }();
  return brush;
}

}  // namespace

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
  const QPoint before = p.brushOrigin();
  p.setBrushOrigin(origin);
  p.fillRect(area, ChequerBrush());
  p.setBrushOrigin(before);
}

}  // namespace snapzel
