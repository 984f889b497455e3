#pragma once
// The size dialog of the fixed-size region capture: a small stay-on-top window without a
// caption of its own, centred on the monitor that holds the pointer.

#include <QDialog>

class QGroupBox;
class QLabel;
class QPushButton;
class QSpinBox;

namespace snapzel {

namespace ui {
class TitleBar;
}

class FixedSizeDialog : public QDialog {
  Q_OBJECT
 public:
  static constexpr int kClientWidth = 262;
  static constexpr int kClientHeight = 167;

  // `maxWidth` and `maxHeight`: the primary screen's size.
  FixedSizeDialog(int maxWidth, int maxHeight, QWidget* parent = nullptr);

  void ApplyTexts();
  // OK: stores the size in "FixedRectWidth" and "FixedRectHeight".
  void accept() override;

  QSpinBox* edWidth() const { return edWidth_; }
  QSpinBox* edHeight() const { return edHeight_; }

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;

 private:
  ui::TitleBar* titleBar_;
  QGroupBox* grpPixedCapture_;
  QLabel* lblWidth_;
  QLabel* lblHeight_;
  QSpinBox* edWidth_;
  QSpinBox* edHeight_;
  QPushButton* btnOK_;
  QPushButton* btnCancel_;
  QPoint dragOffset_;
};

}  // namespace snapzel
