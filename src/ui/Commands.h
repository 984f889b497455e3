#pragma once
// The controller's commands as one registry: switches, tray items and hotkeys all run a
// command by its name. A command whose feature is not built is simply not wired: running
// it does nothing and menus show it disabled.

#include <array>
#include <functional>
#include <string>

#include "core/CommandLine.h"

namespace snapzel {

enum class Command {
  OpenFromClipboard,
  CaptureFullScreen,
  CaptureActiveWindow,
  CaptureControl,
  CaptureRegion,
  CaptureFixedRect,
  CaptureFreeHand,
  CaptureRepeat,
  ColorPicker,
  ColorPalette,
  Magnifier,
  PixelRuler,
  Protractor,
  CrossHair,
  WhiteBoard,
  ShowEditor,
  HideEditor,
  Exit,
  About,
  Options,
  Count
};

// The command a dispatcher switch runs; Count for Switch::None.
Command CommandForSwitch(Switch s);

class CommandRegistry {
 public:
  void Wire(Command c, std::function<void()> action);
  bool IsWired(Command c) const;
  // Runs the command; false when it is not wired.
  bool Run(Command c) const;

  // Opening a file as a new editor document.
  void WireOpenFile(std::function<void(const std::string&)> action);
  bool OpenFile(const std::string& path) const;

 private:
  std::array<std::function<void()>, static_cast<size_t>(Command::Count)> actions_;
  std::function<void(const std::string&)> openFile_;
};

}  // namespace snapzel
