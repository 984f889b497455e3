#include "editor/model/EditCommands.h"

#include <algorithm>
#include <cmath>

#include "imaging/ResizeCanvas.h"

namespace snapzel {

void DeleteSelection(ImageDocument& doc) {
  Layer* s = doc.floatingSelection();
  if (!s) return;
  if (s->textBox) {
    // A text box has no pixels of the image under it to lift: it is cancelled.
    s->bitmap = Bitmap32();
    doc.CommitSelection();
    return;
  }
  doc.LiftSelection();
  s->bitmap = Bitmap32();
  doc.CommitSelection();
  doc.host().MarkModified();
}

Point PastePosition(PointF p) {
  return {p.x < 1 ? 0 : static_cast<int>(std::floor(p.x)), p.y < 1 ? 0 : static_cast<int>(std::floor(p.y))};
}

void PasteBitmap(ImageDocument& doc, Bitmap32 bitmap, Point at, bool growCanvas) {
  if (bitmap.empty()) return;
  doc.CommitSelection();
  doc.TakeSnapshot();
  if (growCanvas && (bitmap.width() > doc.width() || bitmap.height() > doc.height())) {
    // The old image stays at the top-left.
    ResizeCanvas(doc.image(), doc.host().SecondaryColour(), std::max(doc.width(), bitmap.width()),
                 CanvasAnchor::BottomRight, std::max(doc.height(), bitmap.height()));
    doc.SetupCanvasHandles();
    doc.host().ImageReplaced();
  }
  const FloatRect location{double(at.x), double(at.y), double(at.x + bitmap.width()), double(at.y + bitmap.height())};
  Layer* layer = doc.AddBitmapLayer(std::move(bitmap), location);
  doc.SetLifted(true);
  doc.SetSelection(layer);
  doc.host().MarkModified();
}

void SelectAll(ImageDocument& doc) {
  doc.CommitSelection();
  const Rect all{0, 0, doc.width(), doc.height()};
  Layer* layer = doc.AddBitmapLayer(CopyRect(doc.image(), all), FloatRect::FromRect(all));
  layer->marksModifiedOnChange = true;
  doc.SetLifted(false);
  doc.SetSelection(layer);
  doc.host().ChooseTool(EditorTool::Select);
}

void Deselect(ImageDocument& doc) {
  const Layer* s = doc.floatingSelection();
  if (s && s->kind == LayerKind::Bitmap && !s->textBox) doc.CommitSelection();
}

std::optional<Bitmap32> CropToSelection(ImageDocument& doc, bool asNewImage) {
  Layer* s = doc.floatingSelection();
  if (!s || s->kind != LayerKind::Bitmap || s->bitmap.empty()) return std::nullopt;
  // The selection as it shows: stretched to its rectangle.
  const Rect r = RoundRect(s->location);
  Bitmap32 copy(std::max(1, r.Width()), std::max(1, r.Height()), 0);
  DrawBitmapStretched(copy, s->bitmap, {0, 0, copy.width(), copy.height()}, DrawMode::Opaque, 255);
  if (asNewImage) return copy;
  doc.TakeSnapshot();
  s->bitmap = Bitmap32();
  doc.CommitSelection();
  doc.ReplaceImage(std::move(copy));
  // Unlike an unsaved crop that closes silently, the crop counts as a change.
  doc.host().MarkModified();
  return std::nullopt;
}

void ApplySelectionOpacity(ImageDocument& doc, int opacity) {
  Layer* s = doc.floatingSelection();
  if (!s || s->kind != LayerKind::Bitmap || s->textBox) return;
  doc.LiftSelection();
  s->masterAlpha = static_cast<uint8_t>(std::clamp(opacity, 0, 255));
  doc.host().AreaChanged(s->location);
}

}  // namespace snapzel
