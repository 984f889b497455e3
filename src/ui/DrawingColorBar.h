#pragma once
// The editor's colour bar: the primary (clrLeft) and secondary (clrRight) drawing colours, the
// screen colour picker's button (btnColorPicker), the 20 basic colours and the 10 custom ones.
// A left press on a grid cell sets the primary colour, a right press the secondary; the button
// under the primary colour chooses the basic set, "Pastel Colors" or "Primary Colors".

#include <QWidget>

#include "core/ColorValue.h"

class QAction;
class QToolButton;

namespace snapzel::ui {

class ColorButton;
class ColorPaletteGrid;

class DrawingColorBar : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kWidth = 304;
  static constexpr int kMinimumWidth = 88;
  static constexpr int kHeight = 73;

  explicit DrawingColorBar(QWidget* parent = nullptr);
  QSize sizeHint() const override;

  // Shows a colour without a signal (the program sets it).
  void SetColor(bool secondary, ColorValue colour);
  ColorValue color(bool secondary) const;
  // The basic grid's set follows "EditorColorPaletteType".
  void ReloadBasicColors();
  void ApplyTexts();

  ColorButton* clrLeft() const { return clrLeft_; }
  ColorButton* clrRight() const { return clrRight_; }
  QToolButton* btnColorPicker() const { return btnColorPicker_; }
  // "EditorColorPaletteType" 1 (pastel) and 2 (primary): written and shown when chosen.
  QAction* pastelColors() const { return pastel_; }
  QAction* primaryColors() const { return primary_; }
  ColorPaletteGrid* basicColors() const { return basic_; }
  ColorPaletteGrid* customColors() const { return custom_; }

 signals:
  // The user chose a drawing colour (button, dialog or grid).
  void colorChanged(bool secondary, ColorValue colour);
  // btnColorPicker: the picker for the editor's colours.
  void colorPickerWanted();

 private:
  void Choose(bool secondary, ColorValue colour);
  void ChoosePaletteType(int type);

  ColorButton* clrLeft_;
  ColorButton* clrRight_;
  QToolButton* btnColorPicker_;
  QToolButton* btnPaletteType_;
  QAction* pastel_;
  QAction* primary_;
  ColorPaletteGrid* basic_;
  ColorPaletteGrid* custom_;
};

}  // namespace snapzel::ui
