#pragma once
// The colour dialog's work on a document (brightness/contrast, hue/saturation, pixelate),
// without its window: a saved copy of the target to restore, a 256 x 192 thumbnail for the
// live preview, the full-size result shown in the document on request, and OK or Cancel.
//
// The undo snapshot is taken on OK, after the target is restored, so it holds the picture as
// it was; Cancel restores the target and leaves the undo and redo history as they were.

#include "editor/model/ImageDocument.h"

namespace snapzel {

enum class ColorEffectMode { BrightnessContrast, HueSaturation, Pixelate };

// The settings of the dialog's track bars (brightness and contrast, hue and saturation, or the
// mosaic in `first`).
struct ColorEffectValues {
  int first = 0;
  int second = 0;
  friend bool operator==(const ColorEffectValues&, const ColorEffectValues&) = default;
};

struct TrackRange {
  int min = 0;
  int max = 0;
  int initial = 0;
  int Clamp(int v) const { return v < min ? min : (v > max ? max : v); }
};

// Brightness, contrast, hue and saturation run from -100 to 100 (0 at first); the mosaic from 1
// to 100 (1 at first).
TrackRange ColorEffectRange(ColorEffectMode mode);
ColorEffectValues InitialColorEffectValues(ColorEffectMode mode);

// The effect with the values (clamped to the ranges) from `source` into `target`, which takes
// the source's size and may be the source.
void ApplyColorEffect(ColorEffectMode mode, ColorEffectValues values, Bitmap32& target, const Bitmap32& source);

class ColorEffectSession {
 public:
  static constexpr int kThumbnailWidth = 256;
  static constexpr int kThumbnailHeight = 192;

  ColorEffectSession(ImageDocument& doc, ColorEffectMode mode);
  ColorEffectSession(const ColorEffectSession&) = delete;
  ColorEffectSession& operator=(const ColorEffectSession&) = delete;

  ColorEffectMode mode() const { return mode_; }
  // The target stretched to 256 x 192, unchanged.
  const Bitmap32& thumbnail() const { return thumbnail_; }
  // The thumbnail with the effect (the same buffer every time).
  const Bitmap32& Preview(ColorEffectValues values);
  // The document shows the full-size result.
  void ShowInDocument(ColorEffectValues values);
  bool previewed() const { return previewed_; }
  // OK: the target restored, a snapshot taken, the effect applied, the document modified.
  void Accept(ColorEffectValues values);
  // Cancel: the target as it was when the dialog opened.
  void Cancel();

 private:
  Bitmap32& Target();
  void TargetChanged();

  ImageDocument& doc_;
  ColorEffectMode mode_;
  Bitmap32 saved_;
  Bitmap32 thumbnail_;
  Bitmap32 preview_;
  bool previewed_ = false;
};

}  // namespace snapzel
