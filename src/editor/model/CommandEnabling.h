#pragma once
// Which editor commands are enabled, from what the active document and the editor are doing.

#include "editor/model/EditorCommand.h"

namespace snapzel {

struct EditorSituation {
  // An active document exists and the caller did not ask for the no-document state.
  bool document = false;
  // A floating selection of any kind (a text box is one too) / one holding a bitmap.
  bool floatingSelection = false;
  bool floatingBitmapSelection = false;
  // The text dialog of the text tool is open.
  bool textDialogOpen = false;
  // Keyboard focus is in a single- or multi-line text field of the active window.
  bool textFieldFocused = false;
  bool undoAvailable = false;
  bool redoAvailable = false;
  // The classic menu bar is shown (it owns Alt+F then).
  bool classicMenu = false;
};

// Whether the command is enabled in the situation. Commands that do not depend on a document
// (New, Open, Exit, ...) are always enabled; every other command needs a document.
bool CommandEnabled(EditorCommand c, const EditorSituation& s);

// Commands enabled without any document.
bool WorksWithoutDocument(EditorCommand c);

}  // namespace snapzel
