#pragma once
// Colour-picker mode (7) of the overlay: the pointer is an eyedropper, the magnifier shows the
// zoom with a swatch and the text of the frozen screen's pixel under the pointer, and a
// release hands that pixel's colour on.

#include <functional>

#include "capture/OverlayTool.h"
#include "core/ColorValue.h"

namespace snapzel {

class ColorPickerTool final : public OverlayTool {
 public:
  // `picked`: every colour read (PickedColor); `released`: the button and the colour at the
  // release, called once the overlay has closed.
  ColorPickerTool(std::function<void(ColorValue)> picked, std::function<void(Qt::MouseButton, ColorValue)> released);

  OverlayMode Mode() const override { return OverlayMode::ColorPicker; }
  void Setup(CaptureOverlay& overlay) override;
  void MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, Point p) override;
  void MouseMove(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers, Point p) override;
  void MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, Point p) override;

  ColorValue color() const { return colour_; }

 private:
  // Reads the frozen picture's pixel at p (clamped to the picture: moves during the mouse
  // grab may lie beyond it) and shows it in the magnifier.
  void Pick(Point p);

  std::function<void(ColorValue)> picked_;
  std::function<void(Qt::MouseButton, ColorValue)> released_;
  CaptureOverlay* overlay_ = nullptr;
  ColorValue colour_ = 0;
};

}  // namespace snapzel
