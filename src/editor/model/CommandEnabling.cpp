#include "editor/model/CommandEnabling.h"

namespace snapzel {

bool WorksWithoutDocument(EditorCommand c) {
  using C = EditorCommand;
  switch (c) {
    case C::FileNew:
    case C::FileOpen:
    case C::FileOpenClipboard:
    case C::FileOption:
    case C::FileExit:
    case C::HelpWeb:
    case C::HelpAbout:
    case C::PreviewPopup:
      return true;
    default:
      return false;
  }
}

bool CommandEnabled(EditorCommand c, const EditorSituation& s) {
  using C = EditorCommand;
  if (c == C::PreviewPopup) return !s.classicMenu;
  if (WorksWithoutDocument(c)) return true;
  if (!s.document) return false;
  // Text input takes the edit commands over, whatever the image state.
  const bool textInput = s.textFieldFocused || s.textDialogOpen;
  switch (c) {
    case C::FileSaveSelect: return s.floatingBitmapSelection && !s.textDialogOpen;
    case C::EditUndo: return s.undoAvailable || textInput;
    case C::EditRedo: return s.redoAvailable;
    case C::EditCut:
    case C::EditDelete: return s.floatingSelection || textInput;
    case C::EditCrop:
    case C::EditSelectNone: return s.floatingSelection;
    default: return true;
  }
}

}  // namespace snapzel
