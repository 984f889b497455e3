#include "tools/ColorTools.h"

#include <QApplication>

#include "capture/CaptureCommands.h"
#include "tools/ColorPickerTool.h"
#include "tools/PaletteWindow.h"

namespace snapzel {

ColorTools::ColorTools(ColorToolsHost host, CaptureCommands& capture, QObject* parent)
    : QObject(parent), host_(std::move(host)), capture_(capture) {
  capture_.AddFloatingTool([this] { ClosePalette(); });
}

ColorTools::~ColorTools() { delete palette_.data(); }

void ColorTools::StartColorPicker(bool forEditor) {
  pickForEditor_ = forEditor;
  capture_.PrepareCapture(true);
  capture_.OpenOverlay(std::make_unique<ColorPickerTool>([this](ColorValue c) { pickedColor_ = c; },
                                                         [this](Qt::MouseButton b, ColorValue c) { PickerReleased(b, c); }));
}

void ColorTools::PickerReleased(Qt::MouseButton button, ColorValue colour) {
  const bool forEditor = pickForEditor_;
  pickForEditor_ = false;
  const bool secondary = button == Qt::RightButton;
  if (button != Qt::LeftButton && !(secondary && forEditor)) return;
  QApplication::processEvents();
  if (host_.playCaptureSound) host_.playCaptureSound();
  if (host_.setEditorColor) host_.setEditorColor(secondary, colour);
  if (!secondary && !forEditor) ShowPalette(colour);
}

void ColorTools::Connect(PaletteWindow& window) {
  connect(&window, &PaletteWindow::copied, this, [this](ColorValue c, const QString& text) {
    if (host_.addColorHistory) host_.addColorHistory(c, text);
  });
  connect(&window, &PaletteWindow::colorPickerWanted, this, [this] { StartColorPicker(false); });
  connect(&window, &PaletteWindow::notationStored, this, [this](int n) {
    if (host_.notationStored) host_.notationStored(n);
  });
}

void ColorTools::ShowPalette(std::optional<ColorValue> colour) {
  if (!palette_) {
    palette_ = new PaletteWindow(host_.setBusy);
    palette_->setAttribute(Qt::WA_DeleteOnClose);
    Connect(*palette_);
    // Closed by any way: forgotten at once (it is deleted later) and unticked.
    connect(palette_, &QDialog::finished, this, [this] {
      palette_.clear();
      if (host_.setPaletteChecked) host_.setPaletteChecked(false);
    });
  }
  if (host_.setPaletteChecked) host_.setPaletteChecked(true);
  palette_->SetDialogMode(false);
  if (colour) palette_->SetColor(*colour);
  palette_->show();
  palette_->raise();
  palette_->activateWindow();
}

void ColorTools::ClosePalette() {
  if (palette_) palette_->close();
}

std::optional<ColorValue> ColorTools::ChooseColor(QWidget* parent, ColorValue start) {
  PaletteWindow dialog(host_.setBusy, parent);
  Connect(dialog);
  dialog.SetColor(start);
  dialog.SetDialogMode(true);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.GetColor();
}

}  // namespace snapzel
