#pragma once
// A ruler along the document view: ticks and numbers in image pixels for the view's scale and
// scroll offset, and a red line at the pointer. Each document view has a horizontal one above
// it and a vertical one at its left.

#include <QWidget>

namespace snapzel {

class CanvasRuler : public QWidget {
  Q_OBJECT
 public:
  explicit CanvasRuler(bool horizontal, QWidget* parent = nullptr);

  bool horizontal() const { return horizontal_; }
  double scale() const { return scale_; }
  int offset() const { return offset_; }
  int mousePos() const { return mousePos_; }
  // Each repaints the ruler when the value changes.
  void SetScale(double scale);
  void SetOffset(int offset);
  void SetMousePos(int mousePos);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  bool horizontal_;
  double scale_ = 1;
  int offset_ = 0;
  int mousePos_ = 0;
};

}  // namespace snapzel
