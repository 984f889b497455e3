#include "ui/Commands.h"

namespace snapzel {

Command CommandForSwitch(Switch s) {
  switch (s) {
    case Switch::Clipboard: return Command::OpenFromClipboard;
    case Switch::CaptureFull: return Command::CaptureFullScreen;
    case Switch::CaptureActive: return Command::CaptureActiveWindow;
    case Switch::CaptureWindow: return Command::CaptureControl;
    case Switch::CaptureRegion: return Command::CaptureRegion;
    case Switch::CaptureFixed: return Command::CaptureFixedRect;
    case Switch::CaptureFree: return Command::CaptureFreeHand;
    case Switch::ColorPicker: return Command::ColorPicker;
    case Switch::ColorPalette: return Command::ColorPalette;
    case Switch::Magnifier: return Command::Magnifier;
    case Switch::PixelRuler: return Command::PixelRuler;
    case Switch::Protractor: return Command::Protractor;
    case Switch::CrossHair: return Command::CrossHair;
    case Switch::WhiteBoard: return Command::WhiteBoard;
    case Switch::Hide: return Command::HideEditor;
    case Switch::Show: return Command::ShowEditor;
    case Switch::Exit: return Command::Exit;
    case Switch::None: break;
  }
  return Command::Count;
}

void CommandRegistry::Wire(Command c, std::function<void()> action) {
  actions_.at(static_cast<size_t>(c)) = std::move(action);
}

bool CommandRegistry::IsWired(Command c) const {
  return c != Command::Count && static_cast<bool>(actions_.at(static_cast<size_t>(c)));
}

bool CommandRegistry::Run(Command c) const {
  if (!IsWired(c)) return false;
  actions_[static_cast<size_t>(c)]();
  return true;
}

void CommandRegistry::WireOpenFile(std::function<void(const std::string&)> action) { openFile_ = std::move(action); }

bool CommandRegistry::OpenFile(const std::string& path) const {
  if (!openFile_) return false;
  openFile_(path);
  return true;
}

}  // namespace snapzel
