#include "editor/model/DocumentEffects.h"

#include "editor/model/StatusText.h"
#include "imaging/FlipRotate.h"
#include "imaging/ResizeCanvas.h"
#include "imaging/ResizeImage.h"

namespace snapzel {
namespace {

Layer* FloatingBitmap(ImageDocument& doc) {
  Layer* s = doc.floatingSelection();
  return s && s->kind == LayerKind::Bitmap ? s : nullptr;
}

void ImageSizeChanged(ImageDocument& doc) {
  doc.host().MarkModified();
  doc.SetupCanvasHandles();
  doc.host().ImageReplaced();
  doc.host().SetStatusText(2, ImageStatusText(doc.width(), doc.height(), doc.viewScale()));
}

}  // namespace

Bitmap32& EffectTarget(ImageDocument& doc) {
  Layer* s = FloatingBitmap(doc);
  return s ? s->bitmap : doc.image();
}

void ApplyEffect(ImageDocument& doc, const std::function<void(Bitmap32&)>& effect) {
  doc.TakeSnapshot();
  effect(EffectTarget(doc));
  doc.host().MarkModified();
  if (Layer* s = FloatingBitmap(doc))
    doc.host().AreaChanged(s->location);
  else
    doc.host().AreaChanged({0, 0, double(doc.width()), double(doc.height())});
}

void TurnDocument(ImageDocument& doc, bool clockwise) {
  doc.TakeSnapshot();
  auto turn = [clockwise](Bitmap32& b) { clockwise ? Rotate90(b) : Rotate270(b); };
  if (Layer* old = FloatingBitmap(doc)) {
    Bitmap32 turned = std::move(old->bitmap);
    turn(turned);
    old->bitmap = Bitmap32();
    const double left = old->location.left, top = old->location.top;
    const FloatRect location{left, top, left + turned.width(), top + turned.height()};
    Layer* layer = doc.AddBitmapLayer(std::move(turned), location);
    doc.SetSelection(layer);
    doc.host().MarkModified();
    doc.host().AreaChanged(old->location);
    doc.host().AreaChanged(location);
    return;
  }
  turn(doc.image());
  ImageSizeChanged(doc);
}

void ResizeDocumentImage(ImageDocument& doc, int width, int height) {
  doc.CommitSelection();
  doc.TakeSnapshot();
  ResizeImage(doc.image(), width, height);
  ImageSizeChanged(doc);
}

void ResizeDocumentCanvas(ImageDocument& doc, int width, int height, Pixel fill, Point offset) {
  doc.CommitSelection();
  doc.TakeSnapshot();
  ResizeCanvasAt(doc.image(), fill, width, height, offset);
  ImageSizeChanged(doc);
}

void ReplaceDocumentImage(ImageDocument& doc, Bitmap32 image) {
  doc.TakeSnapshot();
  doc.image() = std::move(image);
  ImageSizeChanged(doc);
}

}  // namespace snapzel
