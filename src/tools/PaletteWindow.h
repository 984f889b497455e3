#pragma once
// The colour palette TfrmPalette: the colour-map panel with R/G/B boxes, H/S/V read-outs and
// the colour as text in a chosen notation. As a tool window (stay-on-top, no owner) it copies
// the text; as a modal dialog it returns the chosen colour to a colour button.

#include <QDialog>
#include <functional>

#include "core/ColorValue.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QToolButton;

namespace snapzel {

class ColorPanel;
namespace ui {
class TitleBar;
}

// A plain swatch; clicking it emits clicked (pnlFirst goes back to its colour).
class ColorSwatch : public QWidget {
  Q_OBJECT
 public:
  explicit ColorSwatch(QWidget* parent);
  void SetColor(ColorValue colour);
  ColorValue color() const { return colour_; }

 signals:
  void clicked();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  ColorValue colour_ = 0;
};

class PaletteWindow : public QDialog {
  Q_OBJECT
 public:
  static constexpr int kClientWidth = 437;
  static constexpr int kClientHeight = 361;

  // `setBusy` switches the program's busy state (the tray menu), which dialog mode holds.
  explicit PaletteWindow(std::function<void(bool)> setBusy, QWidget* parent = nullptr);
  ~PaletteWindow() override;

  // The colour of pnlCurrent; SetColor also makes it the colour to go back to in tool mode.
  void SetColor(ColorValue colour);
  ColorValue GetColor() const;
  // On: OK and Cancel instead of the notation row, Copy and the picker button; the colour on
  // entry is kept in pnlFirst; the program is busy until the window closes.
  void SetDialogMode(bool on);
  bool dialogMode() const { return dialogMode_; }

  void ApplyTexts();

  ColorPanel* panel() const { return panel_; }
  QComboBox* cboStyle() const { return cboStyle_; }
  QLineEdit* edtStyle() const { return edtStyle_; }
  QLineEdit* edtH() const { return edtH_; }
  QLineEdit* edtS() const { return edtS_; }
  QLineEdit* edtV() const { return edtV_; }
  QSpinBox* edtR() const { return edtR_; }
  QSpinBox* edtG() const { return edtG_; }
  QSpinBox* edtB() const { return edtB_; }
  QRadioButton* rdoS() const { return rdoS_; }
  ColorSwatch* pnlFirst() const { return pnlFirst_; }
  QPushButton* btnCopy() const { return btnCopy_; }

  void done(int result) override;

 signals:
  // Copy: the text went to the clipboard; the colour history takes it.
  void copied(ColorValue colour, const QString& text);
  // The picker button: start the screen colour picker.
  void colorPickerWanted();
  // The notation was stored in "ColorPickerMode" on closing.
  void notationStored(int notation);

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void BuildControls();
  void RefreshDisplays();
  void StyleChanged(int index);
  void StyleEdited(const QString& text);
  void RgbChanged();
  void Copy();

  std::function<void(bool)> setBusy_;
  bool dialogMode_ = false;
  bool busyBefore_ = false;
  bool finished_ = false;

  ui::TitleBar* titleBar_;
  ColorPanel* panel_;
  ColorSwatch* pnlCurrent_;
  ColorSwatch* pnlFirst_;
  QRadioButton* rdoH_;
  QRadioButton* rdoS_;
  QLabel* lblV_;
  QLineEdit* edtH_;
  QLineEdit* edtS_;
  QLineEdit* edtV_;
  QLabel* lblR_;
  QLabel* lblG_;
  QLabel* lblB_;
  QSpinBox* edtR_;
  QSpinBox* edtG_;
  QSpinBox* edtB_;
  QComboBox* cboStyle_;
  QLineEdit* edtStyle_;
  QPushButton* btnCopy_;
  QToolButton* btnColorPicker_;
  QPushButton* btnOK_;
  QPushButton* btnCancel_;
};

}  // namespace snapzel
