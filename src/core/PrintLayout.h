#pragma once
// Where things go on a printed page. Lengths on the page are tenths of a millimetre from the
// paper's top-left corner; margins and text distances are given in whole millimetres, as the
// print dialog shows them. Every position is rounded, never truncated.

#include "core/Geometry.h"

namespace snapzel {

struct PrintSetup {
  int paperWidth = 2100;  // tenths of a millimetre, in the chosen orientation (A4 portrait)
  int paperHeight = 2970;
  int marginLeft = 10;  // millimetres, 0 ... 999
  int marginTop = 15;
  int marginRight = 10;
  int marginBottom = 15;
  bool center = true;      // centre the image inside the margins
  bool fit = false;        // enlarge or shrink the image to the area
  bool keepAspect = true;  // keep the image's proportions when its size changes
};

struct PrintLayout {
  // The area inside the margins; empty (all zero) when the margins leave no room.
  Rect area;
  // Where the image goes; empty when there is no area.
  Rect image;
  bool HasRoom() const { return !area.IsEmpty(); }
};

enum class PrintTextAlign { Left, Center, Right };

// A length in pixels as tenths of a millimetre at `pixelsPerInch` (rounded).
int PixelsToTenthMm(int pixels, double pixelsPerInch);

// The image's place: its natural size is its pixel size at `pixelsPerInch`; it is scaled to the
// area when "fit" is on or it would not fit otherwise (by the smaller ratio with "keepAspect"),
// then centred in the area or put at its top-left corner.
PrintLayout LayoutPrintPage(const PrintSetup& setup, int imageWidth, int imageHeight, double pixelsPerInch);

// The top-left corner of a header text box `textWidth` x `textHeight` (tenths of a millimetre):
// its bottom edge `distance` mm above the top margin; left-aligned at the left margin, centred
// on the paper's middle, right-aligned at the right margin.
Point HeaderTextOrigin(const PrintSetup& setup, PrintTextAlign align, int textWidth, int textHeight, int distance);
// The same for the footer: its top edge `distance` mm below the bottom margin.
Point FooterTextOrigin(const PrintSetup& setup, PrintTextAlign align, int textWidth, int distance);

}  // namespace snapzel
