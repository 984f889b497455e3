#pragma once
// Program-wide run-time values of the one running instance. They live on the user-interface
// thread; nothing else touches them.

#include "core/Geometry.h"

namespace snapzel {

// The version stored as the first-run marker and compared with the update server's number.
inline constexpr int ProgramVersionNumber = 2110;

struct ProgramState {
  // The rectangle of the most recent capture in virtual-screen coordinates; all zero before
  // the first capture.
  Rect lastCaptureRect;
  // The session is ending: closing the main window ends the program.
  bool shutdownPending = false;
  // Documents close without the save question while this is set.
  bool skipSavePrompts = false;
  // The running capture was started from the editor's own commands.
  bool captureFromEditor = false;
  // A capture or screen tool is running: the tray menu is detached and hotkeys start nothing.
  bool busy = false;
  // Numbers the "Image %d" names of new documents.
  int documentCounter = 0;
};

ProgramState& State();

// Keeps the program busy (tray menu detached) for a scope, e.g. while a dialog of the editor
// is open, and restores the previous state afterwards.
class BusyScope {
 public:
  BusyScope() : was_(State().busy) { State().busy = true; }
  ~BusyScope() { State().busy = was_; }
  BusyScope(const BusyScope&) = delete;
  BusyScope& operator=(const BusyScope&) = delete;

 private:
  bool was_;
};

}  // namespace snapzel
