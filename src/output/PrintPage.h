#pragma once
// The printed page of the print dialog: the document's image inside the margins, optional
// header and footer lines. The same painting serves the preview and the printer, so both show
// the same page; the preview adds the margin lines.

#include <QFont>
#include <QImage>
#include <QString>
#include <map>
#include <utility>

#include "core/PrintLayout.h"
#include "imaging/Bitmap32.h"

class QPainter;

namespace snapzel {

// A header or footer line.
struct PrintLine {
  bool add = false;
  QString text;
  QFont font;
  PrintTextAlign align = PrintTextAlign::Left;
  int distance = 0;  // millimetres from the margin
};

class PrintPage {
 public:
  // Copies the image as paper shows it (transparent parts over white).
  explicit PrintPage(const Bitmap32& image);

  PrintSetup setup;
  bool grayscale = false;
  PrintLine header;
  PrintLine footer;
  // The screen's pixels per inch: the image's natural size on paper.
  double pixelsPerInch = 96;

  PrintLayout Layout() const;
  QSize imageSize() const { return colour_.size(); }
  // The pixels printed: the colour copy, or our own gray conversion of it.
  const QImage& PaperImage() const;

  // Paints the page on `painter`, whose coordinates are tenths of a millimetre from the paper's
  // top-left corner. `preview`: also the dotted margin lines, a note when the margins leave no
  // room, and the image from a reduced copy where the preview is small.
  void Paint(QPainter& painter, bool preview) const;

 private:
  void PaintLine(QPainter& painter, const PrintLine& line, bool isHeader) const;
  const QImage& PreviewImage(QSize target) const;

  QImage colour_;
  mutable QImage gray_;
  // Reduced copies for the preview, each half the size of the one before, per colour mode.
  mutable std::map<std::pair<bool, int>, QImage> reduced_;
};

// A font of `pointSize` points as it must be set on a painter whose units are tenths of a
// millimetre, on a device of `deviceDpi` logical dots per inch.
QFont FontInTenthMm(const QFont& font, double deviceDpi);

}  // namespace snapzel
