#include "tools/ColorPickerTool.h"

#include <algorithm>

#include "capture/CaptureOverlay.h"
#include "capture/MagnifierWindow.h"
#include "core/ColorModels.h"
#include "core/ColorText.h"
#include "core/Settings.h"
#include "core/SettingsKeys.h"
#include "ui/Cursors.h"
#include "ui/UiText.h"

namespace snapzel {

ColorPickerTool::ColorPickerTool(std::function<void(ColorValue)> picked,
                                 std::function<void(Qt::MouseButton, ColorValue)> released)
    : picked_(std::move(picked)), released_(std::move(released)) {}

void ColorPickerTool::Setup(CaptureOverlay& overlay) {
  overlay_ = &overlay;
  overlay.setCursor(ui::ProgramCursor(ui::CursorId::Spuit));
  MagnifierWindow& magnifier = overlay.magnifier();
  magnifier.SetTitle(ui::Translate("Dialogs", "DLG_COLORPICKER_TITLE", "Snapzel - Color Picker"));
  magnifier.SetMagnifierMode(MagnifierMode::ColorPicker);
  Pick(overlay.PointerInView());
}

void ColorPickerTool::Pick(Point p) {
  const Bitmap32& frozen = overlay_->frozen();
  if (frozen.empty()) return;
  const int x = std::clamp(p.x, 0, frozen.width() - 1), y = std::clamp(p.y, 0, frozen.height() - 1);
  colour_ = FromBitmapPixel(frozen.row(y)[x]);
  if (picked_) picked_(colour_);
  const std::string text = FormatColorText(colour_, ReadSetting(key::ColorPickerMode));
  overlay_->magnifier().ShowPickedColor(colour_, QString::fromStdString(text));
}

void ColorPickerTool::MouseDown(Qt::MouseButton, Qt::KeyboardModifiers, Point p) { Pick(p); }

void ColorPickerTool::MouseMove(Qt::MouseButtons, Qt::KeyboardModifiers, Point p) {
  if (overlay_->magnifier().mode() == MagnifierMode::ColorPicker) Pick(p);
}

void ColorPickerTool::MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers, Point p) {
  // The colour where the button went up, also when no move came between press and release.
  Pick(p);
  const ColorValue colour = colour_;
  auto released = released_;
  overlay_->HideForHandOver(0);
  overlay_->CloseOverlay();
  if (released) released(button, colour);
}

}  // namespace snapzel
