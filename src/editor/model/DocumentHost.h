#pragma once
// What a document asks of the editor and of the window around it. The editor window is the
// EditorContext of every document; each document window is its document's host. Tests
// implement both to watch the editing rules without a display.

#include <memory>
#include <string>

#include "editor/model/EditorTool.h"
#include "editor/model/ToolSettings.h"
#include "editor/model/ViewGeometry.h"
#include "imaging/Bitmap32.h"
#include "imaging/ShapePainter.h"

namespace snapzel {

class EditorContext {
 public:
  virtual ~EditorContext() = default;
  virtual EditorTool CurrentTool() const = 0;
  // Makes a tool current and presses its button (a new selection chooses Select).
  virtual void ChooseTool(EditorTool tool) = 0;
  // The secondary colour (holes left by lifted selections, new canvas areas).
  virtual Pixel SecondaryColour() const = 0;
  virtual void UpdateCommandStates() = 0;
  virtual void Beep() = 0;
  // The drawing tools' parameters as the ribbon shows them now.
  virtual ToolSettings CurrentToolSettings() const { return {}; }
  // A painter on `target` for the drawing tools; without one they draw nothing.
  virtual std::unique_ptr<ShapePainter> MakePainter(Bitmap32& /*target*/) const { return nullptr; }
  // A new floating selection puts the opacity bar back to 255 (without applying it).
  virtual void ResetOpacity() {}
  // An open text dialog merges its text into its document and closes (nothing without one).
  virtual void FinishTextInsertion() {}
};

class DocumentHost : public EditorContext {
 public:
  // Status bar panels: 0 the size being dragged, 1 the pointer, 2 the image size and scale.
  virtual void SetStatusText(int panel, const std::string& text) = 0;
  virtual void MarkModified() = 0;
  // The image was replaced (its size may differ).
  virtual void ImageReplaced() = 0;
  // Pixels of the image or of a layer inside `area` (image pixels) changed.
  virtual void AreaChanged(const FloatRect& area) = 0;
  // Layers, frames or handles changed; everything is redrawn.
  virtual void LayersChanged() = 0;
  // The text tool made a text box, now the floating selection: the text dialog opens for it.
  virtual void TextBoxCreated() {}
  // The text box was moved or resized with the selection frame: its text is drawn anew.
  virtual void TextBoxChanged() {}
};

}  // namespace snapzel
