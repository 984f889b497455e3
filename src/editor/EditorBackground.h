#pragma once
// The background the editor paints behind and around images: a chequer of 8 x 8 squares in
// white and RGB(204,204,204) when "BackgroundGrid" is 1, else the colour "BackgroundColor".

#include <QColor>
#include <QRect>

class QPainter;

namespace snapzel {

struct EditorBackground {
  bool grid = true;
  QColor colour;
};

// Read from the settings.
EditorBackground ReadEditorBackground();
// A stored colour value (0x00BBGGRR, or a system colour with top byte 0xFF) as a QColor.
QColor ColourFromSetting(int value);
// Paints `area`; the chequer starts at `origin`.
void PaintEditorBackground(QPainter& p, const QRect& area, const EditorBackground& background, QPoint origin = {});

}  // namespace snapzel
