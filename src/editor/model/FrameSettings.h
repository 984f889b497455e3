#pragma once
// The frame dialog's stored choices (section "Frame") and the automatic frame that captures
// opened in the editor get.

#include <string>

#include "core/ColorValue.h"
#include "imaging/Bitmap32.h"

namespace snapzel {

inline constexpr int kMinBorderWidth = 1;
inline constexpr int kMaxBorderWidth = 20;

struct FrameChoices {
  bool borderUse = false;
  bool frameUse = true;
  bool frameAuto = false;
  std::string frameAutoFile;
  ColorValue borderColor = 8421504;  // grey
  int borderWidth = 2;               // kMinBorderWidth..kMaxBorderWidth
  int frameIndex = 0;                // in the sorted frame list; clamped by the list's user
  friend bool operator==(const FrameChoices&, const FrameChoices&) = default;
};

// As the dialog reads them: "FrameUse" 1 and a grey border when missing; the width clamped to
// the dialog's range, a negative index read as 0.
FrameChoices LoadFrameChoices();
// Everything in one write; "FrameAutoFile" only while "FrameAuto" is on, empty otherwise.
void SaveFrameChoices(const FrameChoices& choices);

// When "FrameAuto" is 1: the border ("BorderUse", "BorderWidth", "BorderColor" — red when
// missing), then the frame of "FrameAutoFile" ("FrameUse"). A missing or empty frame file
// leaves the capture unframed without complaint; a frame that cannot be applied leaves the
// capture as the border made it and its reason is returned (empty when all went well).
std::string ApplyAutoFrame(Bitmap32& capture);

}  // namespace snapzel
