#pragma once
// Window fonts. Every Linux desktop counts as the modern system: windows take the desktop's
// UI font, the language file's font keys are left alone, and tool window titles are regular.

class QWidget;

namespace snapzel::ui {

// Gives the window the desktop's UI font, and every part of it that has a font of its own
// (a bold label, a pop-up menu) the same face and size, keeping its style. Every window calls
// it when it is created, and the long-lived windows again when they re-apply their texts.
void ApplySystemFont(QWidget* window);

// Whether a tool window's title bar text is bold.
bool ToolWindowTitleBold();

}  // namespace snapzel::ui
