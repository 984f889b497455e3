#pragma once
// The Effects commands and the size dialogs of the editor: invert, grayscale, blur, sharpen,
// rotations and flips on the active document's floating selection or image; the colour
// dialog (pixelate, brightness/contrast, hue/saturation); Image Resize, Canvas Resize and New
// Image.

namespace snapzel {

class EditorWindow;

// Gives the commands their handlers.
void WireEffectCommands(EditorWindow& editor);

}  // namespace snapzel
