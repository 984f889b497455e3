#pragma once
// The canvas dialog `TfrmCanvasSet`: a width and height and a background colour, in two
// modes: New Image, and Canvas Resize, which also places the old picture on a 3 x 3 grid
// (top-left at first).

#include <QDialog>
#include <array>

#include "editor/model/SizeChoices.h"
#include "imaging/Bitmap32.h"

class QButtonGroup;
class QSpinBox;
class QToolButton;

namespace snapzel {

class CanvasSizeDialog : public QDialog {
  Q_OBJECT
 public:
  enum class Mode { NewImage, CanvasResize };

  CanvasSizeDialog(Mode mode, ImageSize size, QWidget* parent = nullptr);

  ImageSize result() const;
  Pixel backColour() const { return backColour_; }
  void SetBackColour(Pixel colour);
  // 0 top-left ... 8 bottom-right (Canvas Resize only).
  int place() const;

  QSpinBox* width() const { return updWidth_; }
  QSpinBox* height() const { return updHeight_; }
  QToolButton* backColourButton() const { return clrBack_; }
  QToolButton* placeButton(int place) const { return places_.at(static_cast<size_t>(place)); }

 private:
  void ChooseBackColour();

  QSpinBox* updWidth_ = nullptr;
  QSpinBox* updHeight_ = nullptr;
  QToolButton* clrBack_ = nullptr;
  QButtonGroup* placeGroup_ = nullptr;
  std::array<QToolButton*, 9> places_{};
  Pixel backColour_ = kOpaqueWhite;
};

}  // namespace snapzel
