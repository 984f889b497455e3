#pragma once
// Stitching a scrolling capture from successive views of one screen area. After each scroll
// step the caller hands over the settled view; the step is measured from the pixels alone:
// rows are hashed over the content columns (in a few column blocks, so a caret or a changing
// corner costs a few cells, not whole rows), and the offset that makes the whole overlap of the
// old and the new view agree is searched, the previous step first. The new rows are kept as
// bands and the image is assembled once at the end.
//
// Rows that do not move (a widget border, a sticky header or footer) are found on the first
// moving step as the runs at the top and bottom that are equal before and after; they are left
// out of the matching, and appear once in the result: the top ones with the first view, the
// bottom ones after the last rows.

#include <cstdint>
#include <vector>

#include "core/Geometry.h"
#include "imaging/Bitmap32.h"
#include "imaging/PixelBuffer.h"

namespace snapzel {

// Row and cell hashes of one view.
struct ViewHashes {
  int rows = 0;
  int blocks = 0;
  std::vector<uint64_t> row;    // one per row, over all content columns
  std::vector<uint64_t> cells;  // rows x blocks, row by row
};

// Hashes rows of `view` over the columns [left, right) (clamped to the view).
ViewHashes HashView(const Bitmap32& view, int left, int right);

// The bounding box of the pixels that differ between two views of one size; empty when none.
Rect ChangedBounds(const Bitmap32& a, const Bitmap32& b);

struct OffsetMatch {
  enum class Kind { Found, Ambiguous, None };
  Kind kind = Kind::None;
  int offset = 0;  // rows the content moved up (Found)
};

// The offset d > 0 for which after's rows [top, bottom - d) equal before's rows [top + d,
// bottom) with at most `tolerance` of the compared cells differing. Every offset that leaves at
// least a quarter of [top, bottom) overlapping is searched, `previous` first. The best offset
// must be unique; among equally good offsets the previous step wins, else Ambiguous.
OffsetMatch FindScrollOffset(const ViewHashes& before, const ViewHashes& after, int top, int bottom, int previous,
                             double tolerance);

struct StitchOptions {
  int contentLeft = 0;
  int contentRight = -1;  // -1: the view's width
  double tolerance = 0.01;
  // The result never grows beyond these (the JPEG side limit, the codecs' pixel limit).
  int maxRows = 65500;
  uint64_t maxPixels = uint64_t{1} << 28;
};

enum class StitchStep {
  Appended,   // the content moved; its new rows were taken
  End,        // the whole view is unchanged: the content's end
  Unmatched,  // the view changed but no unique step explains it (or it moved a whole view)
  Capped,     // the size limit is reached; what fits was taken
};

class ScrollStitcher {
 public:
  // `firstView` is copied; every later view must have its size.
  ScrollStitcher(const Bitmap32& firstView, const StitchOptions& options);
  ~ScrollStitcher();
  ScrollStitcher(const ScrollStitcher&) = delete;
  ScrollStitcher& operator=(const ScrollStitcher&) = delete;

  // The settled view after one scroll step. `movedHint`: the target itself reports that it
  // scrolled (its scroll bar moved), so an unchanged or uniform view is blank content that went
  // by at the previous step's pace rather than the end.
  StitchStep AddView(const Bitmap32& view, bool movedHint = false);

  int lastStep() const { return lastStep_; }
  int steps() const { return steps_; }
  // The rows the result has now.
  int rows() const;
  int maxRows() const { return maxRows_; }
  int topBand() const { return topBand_; }
  int bottomBand() const { return bottomBand_; }

  // The stitched image; the stitcher is empty afterwards.
  Bitmap32 Assemble();

 private:
  void AppendRows(const Bitmap32& view, int first, int count);
  void TakeFirstView();
  void KeepBottomBand(const Bitmap32& view);

  int width_ = 0;
  int height_ = 0;
  StitchOptions options_;
  int maxRows_ = 0;
  Bitmap32 firstView_;  // kept whole until the bottom band is known
  bool bandsKnown_ = false;
  int topBand_ = 0;
  int bottomBand_ = 0;
  Bitmap32 bottomRows_;  // the bottom band of the last matched view
  ViewHashes last_;
  int lastStep_ = 0;
  int steps_ = 0;
  // The taken rows, in chunks of chunkRows_ rows.
  std::vector<PixelBuffer> chunks_;
  int chunkRows_ = 0;
  int storedRows_ = 0;
};

}  // namespace snapzel
