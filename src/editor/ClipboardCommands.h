#pragma once
// The Edit commands that move pixels between the active document, its floating selection and
// the clipboard (Copy, Cut, Delete, Paste, Paste from File, Select All, Deselect, Crop to
// Selection). When a text field has the keyboard focus, Cut, Copy, Paste, Delete and Select
// All act on its text instead.

namespace snapzel {

class EditorWindow;

// Gives the commands their handlers.
void WireClipboardCommands(EditorWindow& editor);

}  // namespace snapzel
