#pragma once
// The arithmetic of the Image Resize and canvas dialogs, without their windows.

namespace snapzel {

struct ImageSize {
  int width = 0;
  int height = 0;
  friend bool operator==(const ImageSize&, const ImageSize&) = default;
};

// Image Resize: by percentage (each side round(side x percent / 100), halves to even) or to
// the two fields; a side that would be 0 pixels is 1.
ImageSize ImageResizeResult(bool byPercent, int percent, int width, int height, ImageSize old);

// "Keep aspect ratio": the other field for an edited one, round(edited x ratio), where the
// ratio is the other side over the edited side of the image when the dialog opened.
int KeptAspectSide(int edited, double ratio);

// Whether an image of the size can be made (at most 65535 a side and 2^28 pixels).
bool NewSizeAllowed(ImageSize size);

}  // namespace snapzel
