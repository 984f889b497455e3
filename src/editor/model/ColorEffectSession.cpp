#include "editor/model/ColorEffectSession.h"

#include <cstring>

#include "editor/model/DocumentEffects.h"
#include "imaging/ColorEffects.h"
#include "imaging/Pixelate.h"
#include "imaging/ResizeImage.h"

namespace snapzel {

TrackRange ColorEffectRange(ColorEffectMode mode) {
  return mode == ColorEffectMode::Pixelate ? TrackRange{1, 100, 1} : TrackRange{-100, 100, 0};
}

ColorEffectValues InitialColorEffectValues(ColorEffectMode mode) {
  const int v = ColorEffectRange(mode).initial;
  return {v, mode == ColorEffectMode::Pixelate ? 0 : v};
}

void ApplyColorEffect(ColorEffectMode mode, ColorEffectValues values, Bitmap32& target, const Bitmap32& source) {
  const TrackRange range = ColorEffectRange(mode);
  const int first = range.Clamp(values.first), second = range.Clamp(values.second);
  switch (mode) {
    case ColorEffectMode::BrightnessContrast:
      if (&target != &source) {
        if (target.width() != source.width() || target.height() != source.height())
          target = Bitmap32(source.width(), source.height());
        std::memcpy(target.bits(), source.bits(), source.byteCount());
      }
      AdjustBrightnessContrast(target, first, second);
      return;
    case ColorEffectMode::HueSaturation: return AdjustHueSaturation(target, source, first, second);
    case ColorEffectMode::Pixelate: return Pixelate(target, source, first);
  }
}

ColorEffectSession::ColorEffectSession(ImageDocument& doc, ColorEffectMode mode)
    : doc_(doc), mode_(mode), saved_(EffectTarget(doc).Clone()) {
  ResampleInto(thumbnail_, saved_, kThumbnailWidth, kThumbnailHeight);
}

Bitmap32& ColorEffectSession::Target() { return EffectTarget(doc_); }

void ColorEffectSession::TargetChanged() {
  const Layer* s = doc_.floatingSelection();
  doc_.host().AreaChanged(s && s->kind == LayerKind::Bitmap ? s->location
                                                             : FloatRect{0, 0, double(doc_.width()), double(doc_.height())});
}

const Bitmap32& ColorEffectSession::Preview(ColorEffectValues values) {
  ApplyColorEffect(mode_, values, preview_, thumbnail_);
  return preview_;
}

void ColorEffectSession::ShowInDocument(ColorEffectValues values) {
  ApplyColorEffect(mode_, values, Target(), saved_);
  previewed_ = true;
  TargetChanged();
}

void ColorEffectSession::Accept(ColorEffectValues values) {
  Bitmap32& target = Target();
  if (previewed_) {
    std::memcpy(target.bits(), saved_.bits(), saved_.byteCount());
    previewed_ = false;
  }
  doc_.TakeSnapshot();
  ApplyColorEffect(mode_, values, target, saved_);
  doc_.host().MarkModified();
  TargetChanged();
}

void ColorEffectSession::Cancel() {
  if (!previewed_) return;
  std::memcpy(Target().bits(), saved_.bits(), saved_.byteCount());
  previewed_ = false;
  TargetChanged();
}

}  // namespace snapzel
