#pragma once
// The colour tools of the controller: the screen colour picker (overlay mode 7) and the colour
// palette, as the one tool window (tray, hotkey, colour history, the picker's hand-over) and as
// the modal colour dialog every colour button opens.

#include <QObject>
#include <QPointer>
#include <functional>
#include <optional>

#include "core/ColorValue.h"
#include "tools/PaletteWindow.h"

class QWidget;

namespace snapzel {

class CaptureCommands;

// What the colour tools need of the rest of the program.
struct ColorToolsHost {
  // The program-wide busy state (the tray menu is detached, hotkeys start nothing).
  std::function<void(bool)> setBusy;
  // A copied colour text goes on top of the tray's colour history.
  std::function<void(ColorValue, const QString&)> addColorHistory;
  // The editor's drawing colours: primary (clrLeft) or secondary (clrRight).
  std::function<void(bool secondary, ColorValue)> setEditorColor;
  std::function<void()> playCaptureSound;
  // "ColorPickerMode" was stored by the palette: the notation ticks follow.
  std::function<void(int)> notationStored;
  // The tray item of the palette shows whether the tool window is open.
  std::function<void(bool)> setPaletteChecked;
};

class ColorTools : public QObject {
  Q_OBJECT
 public:
  ColorTools(ColorToolsHost host, CaptureCommands& capture, QObject* parent = nullptr);
  ~ColorTools() override;

  // Opens the picker over the frozen screen; `forEditor` (PickForEditor) when the editor's
  // colour button started it: the left button then sets only the primary colour, the right
  // only the secondary, and the palette does not open.
  void StartColorPicker(bool forEditor);
  ColorValue pickedColor() const { return pickedColor_; }

  // The palette as a tool window, brought forward, with `colour` as its current colour.
  void ShowPalette(std::optional<ColorValue> colour = std::nullopt);
  PaletteWindow* palette() const { return palette_; }
  bool paletteOpen() const { return palette_ != nullptr; }
  void ClosePalette();

  // The palette as a modal colour dialog starting at `start`; the chosen colour on OK.
  std::optional<ColorValue> ChooseColor(QWidget* parent, ColorValue start);

 private:
  void PickerReleased(Qt::MouseButton button, ColorValue colour);
  void Connect(PaletteWindow& window);

  ColorToolsHost host_;
  CaptureCommands& capture_;
  QPointer<PaletteWindow> palette_;
  ColorValue pickedColor_ = 0;
  bool pickForEditor_ = false;
};

}  // namespace snapzel
