#pragma once
// What every capture hands to the router: the image, and whether the capture was started from
// the editor's own commands (then the image goes to the editor whatever the output type).

#include "imaging/Bitmap32.h"

namespace snapzel {

struct CaptureResult {
  Bitmap32 image;
  bool captureFromEditor = false;
};

}  // namespace snapzel
