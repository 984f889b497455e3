#pragma once
// The drop-down colour button (TColorPickerButton): a swatch of its colour and an arrow. A
// click on the swatch (or Space) opens the colour dialog; the arrow (or Alt+Down) drops down a
// grid of the basic and custom colours with "More Colors..." below.

#include <QFrame>
#include <QWidget>

#include "core/ColorValue.h"

namespace snapzel::ui {

class ColorButton : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kArrowWidth = 14;

  explicit ColorButton(QWidget* parent = nullptr);

  ColorValue color() const { return colour_; }
  // Sets the colour shown; no signal (only the user's choices emit colorPicked).
  void SetColor(ColorValue colour);

  // Opens the colour dialog / the drop-down grid, as the mouse and the keys do.
  void OpenDialog();
  void DropDown();

  QSize sizeHint() const override;

 signals:
  // The user chose a colour in the dialog or the grid; the button shows it already.
  void colorPicked(ColorValue colour);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void Pick(ColorValue colour);

  ColorValue colour_ = 0;
};

// The drop-down of a colour button: one cell per colour, then "More Colors...".
class ColorGridPopup : public QFrame {
  Q_OBJECT
 public:
  explicit ColorGridPopup(ColorValue current, QWidget* parent = nullptr);

 signals:
  void colorChosen(ColorValue colour);
  void moreColorsWanted();
};

}  // namespace snapzel::ui
